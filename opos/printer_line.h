#pragma once
// The line over which a claimed device reaches its printer, as the reasons of an unanswered call
// name it: the port and its baud rate, or the printer's network address. A printer that sends
// bytes that never make an answer is told like a silent one, and at another baud rate than the
// device key's a printer does just that, so the reason names the rate. The service object that
// claims a device notes its connection here, and the reasons of that device find it by name.
#include <string>
#include <string_view>

#include "opos/device_settings.h"

namespace korvel::opos {

void note_printer_line(std::string_view device, const ConnectionSettings& settings);
void forget_printer_line(std::string_view device);

// What a person checks when the printer of `device` does not answer: "check that it is switched
// on, its cable on COM1 (/dev/ttyUSB0) and its paper, and that it runs at 9600 baud: ...", or
// without a noted line "check that it is switched on, its cable and its paper".
std::string unanswered_check(std::string_view device);

// Why a claim over the network did not connect: nothing answered at the key's address and port.
std::string network_no_answer(const ConnectionSettings& settings);
// The key's TCP port when it is none (not 1 to 65535): the reason to refuse the claim, else empty.
std::string network_port_refusal(std::string_view device, const ConnectionSettings& settings);

}  // namespace korvel::opos
