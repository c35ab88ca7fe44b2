/*
 * Relates the device paths of the serial map to the device keys stored on the same COM number. The
 * queries take the Hive from their caller, so they can run inside a transaction. remove_port_entry
 * opens one itself and asks keys_on_port in it before the delete, so that no key can be put on the
 * port between the two.
 */
#include "brisola/port_entries.h"

#include "brisola/serial_map.h"
#include "opos/device_settings.h"
#include "platform/com/typeinfo.h"
#include "platform/serial/com_name.h"

namespace korvel::brisola {

namespace {

std::optional<int> stored_port(const reg::Hive& machine, const std::string& key) {
    const auto port = machine.read_string(key, opos::device_value::kRs232Port);
    return port ? com_number_of(*port) : std::nullopt;
}

}  // namespace

std::optional<int> com_number_of(std::string_view text) {
    // One colon at most is dropped: "COM3:" is read as "COM3".
    if (text.ends_with(':')) text.remove_suffix(1);
    return serial::com_number(text);
}

std::vector<std::string> entries_of(const reg::Hive& machine, int com_number) {
    std::vector<std::string> devices;
    for (const std::string& device : machine.value_names(kSerialMapKey)) {
        const auto com = machine.read_string(kSerialMapKey, device);
        // Data that is no COM name gives an empty optional, which equals no number, so such
        // entries are passed over.
        if (com && serial::com_number(*com) == com_number) devices.push_back(device);
    }
    return devices;
}

std::vector<std::string> keys_on_port(const reg::Hive& machine, int com_number, std::string_view except) {
    std::vector<std::string> keys;
    for (const std::string& name : machine.subkeys(opos::kDeviceKeys))
        if (!com::same_name(name, except) && stored_port(machine, opos::device_key_path(name)) == com_number)
            keys.push_back(name);
    return keys;
}

RemovePortResult remove_port_entry(const std::string& device, RemovedPort* removed) {
    RemovePortResult result = RemovePortResult::StoreRefused;
    RemovedPort found;
    reg::transact(reg::Root::LocalMachine, [&](reg::Hive& machine) {
        if (!machine.read_value(kSerialMapKey, device)) {
            result = RemovePortResult::NoEntry;
            return false;
        }
        // Malformed data counts as 0, for which no keys are looked up, so such an entry can still
        // be removed.
        found.com_number = serial::com_number(machine.read_string(kSerialMapKey, device).value_or("")).value_or(0);
        if (found.com_number > 0) found.keys = keys_on_port(machine, found.com_number);
        if (!found.keys.empty()) {
            result = RemovePortResult::InUse;
            return false;
        }
        // A refused delete leaves result at the StoreRefused it started with.
        if (!machine.delete_value(kSerialMapKey, device)) return false;
        result = RemovePortResult::Removed;
        return true;
    });
    if (removed) *removed = found;
    return result;
}

}  // namespace korvel::brisola
