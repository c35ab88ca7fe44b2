#include "brisola/port_entries.h"

#include "brisola/serial_map.h"
#include "platform/com/typeinfo.h"
#include "platform/opos/device_settings.h"
#include "platform/registry/registry.h"

namespace korvel::brisola {

namespace {

std::optional<int> stored_port(const std::string& key) {
    const auto port = reg::read_string(reg::Root::LocalMachine, key, opos::device_value::kRs232Port);
    return port ? com_number_of(*port) : std::nullopt;
}

}  // namespace

std::optional<int> com_number_of(std::string_view text) {
    if (text.ends_with(':')) text.remove_suffix(1);
    return com_of(text);
}

std::vector<std::string> entries_of(int com_number) {
    std::vector<std::string> devices;
    for (const std::string& device : reg::value_names(reg::Root::LocalMachine, kSerialMapKey)) {
        const auto com = reg::read_string(reg::Root::LocalMachine, kSerialMapKey, device);
        if (com && com_number_of(*com) == com_number) devices.push_back(device);
    }
    return devices;
}

std::vector<std::string> keys_on_port(int com_number, std::string_view except) {
    std::vector<std::string> keys;
    for (const std::string& name : reg::subkeys(reg::Root::LocalMachine, opos::kDeviceKeys))
        if (!com::same_name(name, except) && stored_port(opos::device_key_path(name)) == com_number)
            keys.push_back(name);
    return keys;
}

RemovePortResult remove_port_entry(const std::string& device, RemovedPort* removed) {
    RemovedPort found;
    try {
        const auto com = reg::read_string(reg::Root::LocalMachine, kSerialMapKey, device);
        if (!com) return RemovePortResult::NoEntry;
        found.com_number = com_number_of(*com).value_or(0);
        if (found.com_number > 0) found.keys = keys_on_port(found.com_number);
        if (removed) *removed = found;
        if (!found.keys.empty()) return RemovePortResult::InUse;
        if (!reg::transact(reg::Root::LocalMachine, [&](reg::Hive& hive) { return hive.delete_value(kSerialMapKey, device); }))
            return RemovePortResult::StoreRefused;
    } catch (const reg::StoreError&) {
        return RemovePortResult::StoreUnreadable;
    }
    return RemovePortResult::Removed;
}

}  // namespace korvel::brisola
