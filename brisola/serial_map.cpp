#include "brisola/serial_map.h"

#include <filesystem>
#include <map>

#include "brisola/safe_registry.h"
#include "platform/rtl/format.h"

namespace korvel::brisola {

namespace {

namespace fs = std::filesystem;

constexpr int kHighestPort = 255;
constexpr std::string_view kLegacyTty = "/dev/ttyS";

std::string canonical_or_same(const std::string& path) {
    std::error_code ec;
    const fs::path resolved = fs::canonical(path, ec);
    return ec ? path : resolved.string();
}

// The map's entries by COM number: the device paths that name it.
std::multimap<int, std::string> map_entries() {
    std::multimap<int, std::string> entries;
    for (const std::string& device : safe_registry::value_names(reg::Root::LocalMachine, kSerialMapKey))
        if (const auto com = safe_registry::read_string(reg::Root::LocalMachine, kSerialMapKey, device))
            if (const auto n = com_of(*com)) entries.emplace(*n, device);
    return entries;
}

}  // namespace

std::optional<int> com_of(std::string_view name) {
    if (name.size() < 4 || (name[0] | 0x20) != 'c' || (name[1] | 0x20) != 'o' || (name[2] | 0x20) != 'm')
        return std::nullopt;
    const auto n = rtl::str_to_int(name.substr(3));
    if (!n || *n < 1 || *n > kHighestPort) return std::nullopt;
    return *n;
}

std::optional<ComNumber> com_number_for_device(const std::string& device, const std::string& dev) {
    const std::multimap<int, std::string> entries = map_entries();
    const std::string target = canonical_or_same(device);
    for (const auto& [n, path] : entries)
        if (path == device || canonical_or_same(path) == target) return ComNumber{n, false};
    // Without an entry COMn opens /dev/ttyS<n-1>.
    if (device.starts_with(kLegacyTty))
        if (const auto k = rtl::str_to_int(std::string_view(device).substr(kLegacyTty.size())))
            if (*k >= 0 && *k < kHighestPort && !entries.contains(*k + 1)) return ComNumber{*k + 1, false};
    for (int n = 1; n <= kHighestPort; ++n) {
        std::error_code ec;
        if (!entries.contains(n) && !fs::exists(dev + "/ttyS" + std::to_string(n - 1), ec)) return ComNumber{n, true};
    }
    return std::nullopt;
}

}  // namespace korvel::brisola
