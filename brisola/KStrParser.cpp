/*
 * Builds the configurator's port lists and the text that shows them. Entries with a COM number
 * come first, then the USB and ACM nodes that none of those opens, and a last pass over the merged
 * list fills in the by-id names. Devices are matched by resolved path, so a link and its target
 * count as one. Get_COM_EX passes on a failure to read the numbers, while window_port_list
 * swallows it and falls back to fixed entries.
 */
#include "brisola/KStrParser.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <stdexcept>

#include "platform/serial/com_name.h"
#include "platform/serial/open_failure.h"
#include "platform/serial/serial_port.h"

namespace korvel::brisola {

namespace {

namespace fs = std::filesystem;

constexpr int kFallbackPorts = 28;
constexpr std::string_view kUnnumberedPrefixes[] = {"ttyUSB", "ttyACM"};
constexpr std::string_view kSerialPrefixes[] = {"ttyS", "ttyUSB", "ttyACM"};

bool has_prefix(const std::string& name, std::span<const std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view prefix) { return name.starts_with(prefix); });
}

// A path that does not resolve, such as one whose device is gone, comes back unchanged, so it can
// still be compared.
std::string canonical_or_same(const fs::path& path) {
    std::error_code ec;
    const fs::path resolved = fs::canonical(path, ec);
    return ec ? path.string() : resolved.string();
}

// The device each /dev/serial/by-id link leads to, by its resolved path.
std::map<std::string, std::string> by_id_names(const fs::path& dev) {
    std::map<std::string, std::string> names;
    std::error_code ec;
    // A missing by-id folder sets the error code and yields no links, so the map stays empty. When
    // two links lead to one device, emplace keeps the first.
    for (const auto& link : fs::directory_iterator(dev / "serial" / "by-id", ec))
        names.emplace(canonical_or_same(link.path()), link.path().filename().string());
    return names;
}

std::vector<PortEntry> numbered_ports() {
    std::vector<PortEntry> entries;
    for (const std::string& name : serial::list_com_ports()) {
        if (const auto number = serial::com_number(name))
            entries.push_back({*number, serial::device_for_com(*number), {}});
    }
    return entries;
}

// USB and ACM devices of `dev` that none of the entries opens.
std::vector<PortEntry> unnumbered_ports(const fs::path& dev, const std::vector<PortEntry>& numbered) {
    std::vector<std::string> reached;
    for (const PortEntry& entry : numbered) reached.push_back(canonical_or_same(entry.device));
    std::vector<PortEntry> entries;
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(dev, ec)) {
        if (!has_prefix(file.path().filename().string(), kUnnumberedPrefixes)) continue;
        const std::string device = canonical_or_same(file.path());
        if (std::find(reached.begin(), reached.end(), device) == reached.end())
            entries.push_back({0, file.path().string(), {}});
    }
    // Directory order is unspecified, so sorting keeps the list stable. The order is that of text:
    // ttyUSB10 comes before ttyUSB2.
    std::sort(entries.begin(), entries.end(),
              [](const PortEntry& a, const PortEntry& b) { return a.device < b.device; });
    return entries;
}

void name_by_id(const fs::path& dev, std::vector<PortEntry>& entries) {
    const auto names = by_id_names(dev);
    for (PortEntry& entry : entries)
        if (const auto it = names.find(canonical_or_same(entry.device)); it != names.end()) entry.by_id = it->second;
}

}  // namespace

std::vector<PortEntry> Get_COM_EX(const std::string& dev) {
    std::vector<PortEntry> entries;
    try {
        entries = numbered_ports();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Exception in method \"Get_COM_EX\":") + e.what());
    }
    std::vector<PortEntry> others = unnumbered_ports(dev, entries);
    entries.insert(entries.end(), others.begin(), others.end());
    name_by_id(dev, entries);
    return entries;
}

// Leaves the COM numbers unread. The final true sets number_unknown, which stops port_device_text
// from saying that the device has no number.
std::vector<PortEntry> serial_devices(const std::string& dev) {
    std::vector<PortEntry> entries;
    std::error_code ec;
    for (const auto& file : fs::directory_iterator(dev, ec))
        if (has_prefix(file.path().filename().string(), kSerialPrefixes))
            entries.push_back({0, file.path().string(), {}, true});
    std::sort(entries.begin(), entries.end(), [](const PortEntry& a, const PortEntry& b) { return a.device < b.device; });
    name_by_id(dev, entries);
    return entries;
}

std::vector<PortEntry> window_port_list(const std::string& dev) {
    std::vector<PortEntry> entries;
    // After a failure the list is still empty, so the window gets the fixed ports alone, without
    // USB or ACM devices.
    try {
        entries = Get_COM_EX(dev);
    } catch (const std::exception&) {
    }
    return with_fixed_ports(std::move(entries));
}

std::vector<PortEntry> with_fixed_ports(std::vector<PortEntry> found) {
    // One numbered entry is enough to leave the list as it is; devices with number 0 do not count.
    if (std::any_of(found.begin(), found.end(), [](const PortEntry& e) { return e.number > 0; })) return found;
    std::vector<PortEntry> entries;
    for (int n = 1; n <= kFallbackPorts; ++n) entries.push_back({n, {}, {}});
    entries.insert(entries.end(), found.begin(), found.end());
    return entries;
}

std::string port_entry_text(int number) { return "COM " + std::to_string(number); }

std::string port_device_text(const PortEntry& entry) {
    std::string shown = entry.device;
    if (!entry.by_id.empty()) shown += "  (" + entry.by_id + ")";
    if (entry.number == 0 && !entry.number_unknown)
        shown += "  no COM number: brisola --add-device NAME PROGID --port " + entry.device + " gives one";
    return shown;
}

std::string port_access_mark(const std::string& device) {
    // The fixed entries have no device path, so there is nothing to probe and no mark.
    if (device.empty()) return {};
    const std::optional<serial::OpenFailure> why = serial::probe_port(device);
    if (!why) return {};
    switch (why->fault) {
    case serial::OpenFault::PermissionDenied:
        if (!why->group.empty()) return "no access: group " + why->group;
        return why->ownership.empty() ? "no access" : "no access: " + why->ownership;
    case serial::OpenFault::InUse: return "in use";
    case serial::OpenFault::NoSuchDevice: return "not present";
    default: return {};
    }
}

std::string port_list_line(const PortEntry& entry) {
    std::string line = entry.number > 0 ? port_entry_text(entry.number) : std::string();
    // Pads to eight characters but keeps at least two spaces: "COM 3" is 5 long and grows to 8,
    // "COM 100" is 7 and grows to 9. An entry without a number starts with eight spaces, and the
    // loop below trims the padding when no text follows.
    line.resize(std::max<size_t>(line.size() + 2, 8), ' ');
    line += port_device_text(entry);
    if (const std::string mark = port_access_mark(entry.device); !mark.empty()) line += "  " + mark;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string decimal_digits(std::string_view text) {
    std::string digits;
    // Digits from separate places run together, so "COM1:2" gives "12"; a text without digits
    // gives an empty string.
    for (const char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c);
    return digits;
}

}  // namespace korvel::brisola
