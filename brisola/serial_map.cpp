/*
 * Chooses the COM number for a device path. com_number_for_device loads the map by number, then
 * tries an existing entry, the device's own ttyS number and the lowest free number, in that order.
 * It writes nothing: when needs_entry is set, the caller has to store the entry in the same
 * transaction, or the number stays free for the next caller.
 */
#include "brisola/serial_map.h"

#include <filesystem>
#include <map>

#include "platform/serial/com_name.h"

namespace korvel::brisola {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLegacyTty = "/dev/ttyS";

std::string canonical_or_same(const std::string& path) {
    std::error_code ec;
    const fs::path resolved = fs::canonical(path, ec);
    // A path that cannot be resolved, such as that of an unplugged adapter, is compared by its
    // text alone.
    return ec ? path : resolved.string();
}

// k of a ttyS device's decimal suffix k; -1 for any other suffix.
int tty_number(std::string_view suffix) {
    // "4" gives 4 and so COM5 in com_number_for_device, while "04" gives -1 and so COM0, which is
    // no valid number. Three digits at most also keep k from overflowing.
    if (suffix.empty() || suffix.size() > 3 || (suffix.size() > 1 && suffix.front() == '0')) return -1;
    int k = 0;
    for (const char c : suffix) {
        if (c < '0' || c > '9') return -1;
        k = k * 10 + (c - '0');
    }
    return k;
}

// The map's entries by COM number: the device paths that name it.
std::multimap<int, std::string> map_entries(const reg::Hive& machine) {
    std::multimap<int, std::string> entries;
    for (const std::string& device : machine.value_names(kSerialMapKey))
        if (const auto com = machine.read_string(kSerialMapKey, device))
            if (const auto n = serial::com_number(*com)) entries.emplace(*n, device);
    return entries;
}

}  // namespace

std::optional<std::string> malformed_entry(const reg::Hive& machine, const std::string& device) {
    const auto com = machine.read_value(kSerialMapKey, device);
    if (!com) return std::nullopt;
    // The empty text reports a value of another type; an empty optional means no entry or a good
    // one.
    if (com->type != reg::ValueType::String) return std::string();
    if (serial::com_number(com->text)) return std::nullopt;
    return com->text;
}

std::optional<ComNumber> com_number_for_device(const reg::Hive& machine, const std::string& device,
                                               const std::string& dev) {
    const std::multimap<int, std::string> entries = map_entries(machine);
    const std::string target = canonical_or_same(device);
    for (const auto& [n, path] : entries)
        if (path == device || canonical_or_same(path) == target) return ComNumber{n, false};
    // Without an entry COMn opens /dev/ttyS<n-1>.
    if (device.starts_with(kLegacyTty))
        if (const auto n = serial::com_number("COM" + std::to_string(tty_number(device.substr(kLegacyTty.size())) + 1));
            n && !entries.contains(*n))
            return ComNumber{*n, false};
    // A ttyS device whose own number an entry gives to another device also ends up here.
    for (int n = 1; n <= serial::kHighestComNumber; ++n) {
        std::error_code ec;
        if (!entries.contains(n) && !fs::exists(dev + "/ttyS" + std::to_string(n - 1), ec)) return ComNumber{n, true};
    }
    return std::nullopt;
}

}  // namespace korvel::brisola
