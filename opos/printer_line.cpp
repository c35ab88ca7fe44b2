/*
 * Keeps the connection settings noted for each device name and turns them into advice for the
 * person at the printer. unanswered_check looks the device up in this shared map, while the two
 * network functions work from the settings they are handed and so need no noted line.
 */
#include "opos/printer_line.h"

#include <map>
#include <mutex>
#include <optional>

#include "platform/rtl/codepage.h"
#include "platform/serial/serial_port.h"

namespace korvel::opos {

namespace {

std::mutex lines_mutex;
// std::less<> lets find take a string_view without building a string first.
std::map<std::string, ConnectionSettings, std::less<>> lines;  // by device name

// Hands out a copy, so the caller can go on using the settings after the lock is released, even if
// another thread forgets the line.
std::optional<ConnectionSettings> line_of(std::string_view device) {
    std::lock_guard lock(lines_mutex);
    const auto it = lines.find(device);
    if (it == lines.end()) return std::nullopt;
    return it->second;
}

}  // namespace

void note_printer_line(std::string_view device, const ConnectionSettings& settings) {
    std::lock_guard lock(lines_mutex);
    // Noting a name again replaces its settings; a plain insert would keep the old ones.
    lines.insert_or_assign(std::string(device), settings);
}

void forget_printer_line(std::string_view device) {
    std::lock_guard lock(lines_mutex);
    // Forgetting a name that was not noted does nothing.
    if (const auto it = lines.find(device); it != lines.end()) lines.erase(it);
}

std::string unanswered_check(std::string_view device) {
    const std::optional<ConnectionSettings> line = line_of(device);
    if (!line) return "check that it is switched on, its cable and its paper";
    if (line->communicationType == kCommunicationLan)
        return "check that it is switched on, its network connection to " + rtl::utf16_to_utf8(line->printerIP) +
               ":" + std::to_string(line->ipPort) + " and its paper";
    const std::string port = "COM" + std::to_string(line->port);
    const std::string path = serial::resolve_port_name(port);
    // With no path resolved, port 3 is named as plain COM3, without empty brackets.
    return "check that it is switched on, its cable on " + (path.empty() ? port : port + " (" + path + ")") +
           " and its paper, and that it runs at " + std::to_string(line->baudRate) +
           " baud: at another rate it sends bytes that make no answer";
}

std::string network_no_answer(const ConnectionSettings& settings) {
    return "nothing answers at " + rtl::utf16_to_utf8(settings.printerIP) + ":" + std::to_string(settings.ipPort) +
           ": check that the printer is switched on and on the network, and that this is its address and port";
}

std::string network_port_refusal(std::string_view device, const ConnectionSettings& settings) {
    constexpr int32_t kHighestPort = 65535;
    // A device that is not on the LAN passes whatever its ipPort holds. On the LAN 1 and 65535
    // pass, 0 and 65536 are refused.
    if (settings.communicationType != kCommunicationLan || (settings.ipPort >= 1 && settings.ipPort <= kHighestPort))
        return {};
    return std::string(device) + ": the device key gives the TCP port " + std::to_string(settings.ipPort) +
           ", which is not a port (1 to 65535); give the device its address with brisola (--add-device " +
           std::string(device) + " PROGID --lan HOST:PORT)";
}

}  // namespace korvel::opos
