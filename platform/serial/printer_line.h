#pragma once
// What the printer links do alike around opening a port: the line settings they give a printer,
// the log lines of settings the port refused, and the line that tells why a port did not open.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/serial/serial_port.h"

namespace korvel::serial {

// Speed and frame of the line; XON/XOFF at 2048 bytes with DC1 and DC3, binary mode, continuing
// to send after XOFF, and no parity check, flow control, modem-line control, error character,
// NUL stripping or abort on error. Flag bits from 15 on stay as the port gave them.
void set_printer_line(DCB& dcb, uint32_t baud_rate, uint8_t byte_size, uint8_t parity, uint8_t stop_bits);

// The lines that tell a refused SetCommState: the port's error code, then every field of the DCB.
std::vector<std::string> refused_line_lines(const DCB& dcb, uint32_t last_error);

// Why the port's last open failed, told once (report_open_failure), as a line for the caller's
// log; nothing when there is nothing new to tell.
std::optional<std::string> open_failure_line(const SerialPort& port);

}  // namespace korvel::serial
