/*
 * Prepares a DCB for a printer and words what went wrong when a port refuses it or does not open.
 * set_printer_line() overwrites the line settings in a DCB the caller supplies, and the other two
 * functions turn failures into text for the caller's log.
 */
#include "platform/serial/printer_line.h"

namespace korvel::serial {
namespace {

constexpr uint32_t kFlagsSet = 0x0001 | 0x0080;   // fBinary, fTXContinueOnXoff
constexpr uint32_t kFlagsOwned = 0x7FFF;          // bits 0 to 14

}  // namespace

void set_printer_line(DCB& dcb, uint32_t baud_rate, uint8_t byte_size, uint8_t parity, uint8_t stop_bits) {
    // The size in bytes of a Win32 DCB.
    dcb.DCBlength = 28;
    dcb.BaudRate = baud_rate;
    dcb.ByteSize = byte_size;
    dcb.Parity = parity;
    dcb.StopBits = stop_bits;
    dcb.XonLim = 2048;
    dcb.XoffLim = 2048;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    // Clears the 15 owned bits, then sets two: 0x18003 keeps 0x18000 and becomes 0x18081. The
    // caller should therefore pass the port's current DCB, not a blank one.
    dcb.Flags = (dcb.Flags & ~kFlagsOwned) | kFlagsSet;
}

std::vector<std::string> refused_line_lines(const DCB& dcb, uint32_t last_error) {
    // Widening to 64 bits makes the one-byte fields print as numbers, so a ByteSize of 8 reads
    // "8".
    const auto number = [](const char* label, uint64_t v) { return label + std::to_string(v); };
    // Puts the character itself in the line, even a control character such as DC1.
    const auto character = [](const char* label, char c) { return label + std::string(1, c); };
    return {"SetCommState[GetLastError] = " + std::to_string(last_error),
            "TBaseCommPort.Open : error setting DCB.",
            number("DCB.DCBlength = ", dcb.DCBlength),
            number("DCB.BaudRate = ", dcb.BaudRate),
            number("DCB.Flags = ", dcb.Flags),
            number("DCB.wReserved = ", dcb.wReserved),
            number("DCB.XonLim = ", dcb.XonLim),
            number("DCB.XoffLim = ", dcb.XoffLim),
            number("DCB.ByteSize = ", dcb.ByteSize),
            number("DCB.Parity = ", dcb.Parity),
            number("DCB.StopBits = ", dcb.StopBits),
            character("DCB.XonChar = ", dcb.XonChar),
            character("DCB.XoffChar = ", dcb.XoffChar),
            character("DCB.ErrorChar = ", dcb.ErrorChar),
            character("DCB.EofChar = ", dcb.EofChar),
            character("DCB.EvtChar = ", dcb.EvtChar),
            number("DCB.wReserved1 = ", dcb.wReserved1)};
}

std::optional<std::string> open_failure_line(const SerialPort& port) {
    // Asking has an effect: a line that is new also goes to standard error and starts its quiet
    // period.
    if (const auto& why = port.open_failure()) return report_open_failure(*why);
    return std::nullopt;
}

}  // namespace korvel::serial
