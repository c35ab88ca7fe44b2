/*
 * Turns COM names into device paths and lists the ports that exist. Names are parsed strictly by
 * com_number(), and the registry's serial map, read afresh on each call through
 * for_each_mapping(), decides which device a number means. A number the map does not hold falls
 * back to the ttyS device one lower, so COM1 is /dev/ttyS0. A name that is no COM name passes
 * through unchanged as a device path.
 */
#include <charconv>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "platform/registry/registry.h"
#include "platform/serial/com_name.h"
#include "platform/serial/serial_port.h"

namespace korvel::serial {

namespace {

constexpr std::string_view kSerialMap = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
constexpr std::string_view kDevicePrefix = "\\\\.\\";
constexpr std::string_view kTtyPrefix = "ttyS";

bool equal_folded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters by hand, so the result does not depend on the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The number of a decimal text of at most nine digits.
std::optional<int> number_of(std::string_view digits) {
    int n = 0;
    // Nine digits reach 999999999 at most, which fits an int.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops quietly at the first character that is no digit, so "12a" is caught by
    // comparing the end.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

// The map's entries: device path (the value name) and the COM name (its data).
template <typename Visit>
void for_each_mapping(Visit visit) {
    using reg::Root;
    for (const std::string& device : reg::value_names(Root::LocalMachine, kSerialMap)) {
        // Only value names that are absolute paths count as devices.
        if (device.empty() || device.front() != '/') continue;
        if (const auto com = reg::read_string(Root::LocalMachine, kSerialMap, device)) visit(device, *com);
    }
}

}  // namespace

std::optional<int> com_number(std::string_view name) {
    // At least four characters, so that digits below is not empty when front() reads it.
    if (name.size() < 4 || !equal_folded(name.substr(0, 3), "com")) return std::nullopt;
    const std::string_view digits = name.substr(3);
    // The first digit must be 1 to 9, which rules out "COM0", "COM03" and "COM+3" in one test.
    if (digits.front() < '1' || digits.front() > '9') return std::nullopt;
    const auto n = number_of(digits);
    return n && *n <= kHighestComNumber ? n : std::nullopt;
}

std::string not_a_com_name(std::string_view text) {
    return std::string(text) + " is not a COM name (COM1 to COM" + std::to_string(kHighestComNumber) + ")";
}

std::optional<std::string> malformed_com_name(std::string_view port) {
    std::string_view s = port;
    if (s.substr(0, kDevicePrefix.size()) == kDevicePrefix) s.remove_prefix(kDevicePrefix.size());
    // A bare "com" is refused as well, having the prefix but no number; "/dev/ttyUSB0" lacks the
    // prefix and gets no complaint.
    if (s.size() < 3 || !equal_folded(s.substr(0, 3), "com") || com_number(s)) return std::nullopt;
    return not_a_com_name(s);
}

std::string device_for_com(int n) {
    if (n < 1 || n > kHighestComNumber) return {};
    std::string device;
    for_each_mapping([&](const std::string& path, const std::string& name) {
        // The first entry with this number wins if the map names it twice.
        if (device.empty() && com_number(name) == n) device = path;
    });
    return device.empty() ? "/dev/ttyS" + std::to_string(n - 1) : device;
}

std::string resolve_port_name(const std::string& name) {
    std::string_view s = name;
    if (s.substr(0, kDevicePrefix.size()) == kDevicePrefix) s.remove_prefix(kDevicePrefix.size());
    const auto n = com_number(s);
    return n ? device_for_com(*n) : name;
}

std::vector<std::string> list_com_ports() {
    // A set merges a port found both in the map and in /dev, and sorts by number, so COM2 comes
    // before COM10.
    std::set<int> numbers;
    for_each_mapping([&](const std::string&, const std::string& com) {
        if (const auto n = com_number(com)) numbers.insert(*n);
    });
    std::error_code ec;
    // With the error code, a /dev that cannot be read yields no entries instead of an exception,
    // and the mapped ports are still listed.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        const std::string file = entry.path().filename().string();
        // ttyS254 gives COM255, the highest name; ttyS255 and names with other text after the
        // prefix are left out.
        if (file.starts_with(kTtyPrefix))
            if (const auto n = number_of(std::string_view(file).substr(kTtyPrefix.size())); n && *n < kHighestComNumber)
                numbers.insert(*n + 1);
    }
    std::vector<std::string> ports;
    for (const int n : numbers) ports.push_back("COM" + std::to_string(n));
    return ports;
}

}  // namespace korvel::serial
