#include "brisola/device_install.h"

#include <vector>

#include "brisola/KStrParser.h"
#include "brisola/brisola_settings.h"
#include "brisola/known_devices.h"
#include "brisola/port_entries.h"
#include "brisola/serial_map.h"
#include "opos/device_settings.h"
#include "platform/com/guid.h"
#include "platform/registry/registry.h"
#include "platform/rtl/format.h"

namespace korvel::brisola {

namespace {

namespace value = opos::device_value;

constexpr uint32_t kDefaultBaudRate = 115200;

struct InitialValue {
    std::string name;
    reg::Value value;
};

reg::Value text(std::string_view t) {
    reg::Value v;
    v.text = std::string(t);
    return v;
}

reg::Value dword(uint32_t d) {
    reg::Value v;
    v.type = reg::ValueType::DWord;
    v.dword = d;
    return v;
}

std::string port_value(int number) { return "COM" + std::to_string(number) + ":"; }

// The values a key gets when it lacks them. The service objects read all five connection
// values at every claim, so a serial printer's key also holds the LAN values (the configurator's
// defaults) and a LAN printer's the serial ones (the first port). A key given no connection gets
// no port: its claim then names the missing value.
std::vector<InitialValue> initial_values(const DeviceConnection& c, int com_number) {
    std::vector<InitialValue> values{
        {std::string(value::kCommunicationType), dword(opos::kCommunicationRs232)},
        {std::string(value::kPrinterIP), text("0.0.0.0")},
        {std::string(value::kPrinterIPPort), dword(9000)},
        {std::string(value::kClaimed), dword(0)},
    };
    if (c.host) values.push_back({std::string(value::kRs232Port), text(port_value(1))});
    if (c.host || com_number > 0) values.push_back({std::string(value::kBaudrate), dword(kDefaultBaudRate)});
    const std::string password = default_operator_password();
    for (int n = 1; n <= value::kOperatorCount; ++n) values.push_back({value::operator_password(n), text(password)});
    return values;
}

// The values the connection sets, whatever the key holds.
std::vector<InitialValue> connection_values(const DeviceConnection& c, int com_number) {
    std::vector<InitialValue> values;
    if (com_number > 0) {
        values.push_back({std::string(value::kCommunicationType), dword(opos::kCommunicationRs232)});
        values.push_back({std::string(value::kRs232Port), text(port_value(com_number))});
    }
    if (c.baud_rate) values.push_back({std::string(value::kBaudrate), dword(*c.baud_rate)});
    if (c.host) {
        values.push_back({std::string(value::kCommunicationType), dword(opos::kCommunicationLan)});
        values.push_back({std::string(value::kPrinterIP), text(*c.host)});
    }
    if (c.tcp_port) values.push_back({std::string(value::kPrinterIPPort), dword(*c.tcp_port)});
    return values;
}

// The CLSID of a ProgID's class, read through the registry itself, so that a store it cannot
// read is not taken for a missing class.
std::optional<com::CLSID> registered_class(std::string_view prog_id) {
    if (prog_id.empty() || prog_id.find('\\') != std::string_view::npos) return std::nullopt;
    const auto clsid = reg::read_string(reg::Root::ClassesRoot, std::string(prog_id) + "\\CLSID", "");
    return clsid ? com::guid_from_string(*clsid) : std::nullopt;
}

// A device path without a number takes over the key's own number when the key is a serial one
// on a mapped number that no other key uses: the key's device moved, and its old entries would
// be left pointing at whatever takes its old path next. (A LAN key's port is a placeholder.)
void take_over_own_number(const reg::Hive& machine, std::string_view key_name, const std::string& key,
                          ComNumber& mapping, std::vector<std::string>& replaced) {
    if (machine.read_dword(key, value::kCommunicationType) == uint32_t(opos::kCommunicationLan)) return;
    const auto port = machine.read_string(key, value::kRs232Port);
    const auto own = port ? com_number_of(*port) : std::nullopt;
    if (!own || !keys_on_port(machine, *own, key_name).empty()) return;
    replaced = entries_of(machine, *own);
    if (!replaced.empty()) mapping.number = *own;
}

// The connection the key holds.
void read_connection(const reg::Hive& machine, const std::string& key, InstalledDevice& d) {
    d.lan = machine.read_dword(key, value::kCommunicationType) == uint32_t(opos::kCommunicationLan);
    const std::string digits = decimal_digits(machine.read_string(key, value::kRs232Port).value_or(""));
    d.com_number = rtl::str_to_int(digits).value_or(0);
    d.host = machine.read_string(key, value::kPrinterIP).value_or("");
    d.tcp_port = machine.read_dword(key, value::kPrinterIPPort).value_or(0);
    if (!d.journal_device) return;
    const auto internal = machine.read_dword(key, value::kInternalZReport);
    d.internal_zreport = internal && static_cast<int32_t>(*internal) > 0;
    d.zreports_folder = machine.read_string(key, value::kZReportsFolder).value_or("");
}

// Whether the connection turns the journal download on.
bool turns_journal_on(const DeviceConnection& c) {
    for (const DeviceValue& v : c.values)
        if (v.subkey.empty() && v.name == value::kInternalZReport && static_cast<int32_t>(v.value.dword) > 0)
            return true;
    return false;
}

}  // namespace

bool journal_lacks_folder(bool internal_zreport, std::string_view zreports_folder) {
    return internal_zreport && zreports_folder.empty();
}

InstallResult add_device_key(std::string_view device_name, std::string_view prog_id,
                             const DeviceConnection& connection, InstalledDevice* installed, const std::string& dev) {
    const KnownDevice* device = device_by_key_name(device_name);
    if (!device) return InstallResult::UnknownDevice;
    if (connection.host && !device->takes_lan) return InstallResult::NoLan;
    const auto clsid = registered_class(prog_id);
    if (!clsid) return InstallResult::UnregisteredProgId;
    if (*clsid != device->service().clsid) return InstallResult::ForeignProgId;
    const std::string key = opos::device_key_path(key_name(*device));
    InstallResult result = InstallResult::StoreRefused;
    InstalledDevice done;
    done.key_name = key_name(*device);
    done.journal_device = device->family.served_by == ServiceObject::Kestova;
    reg::transact(reg::Root::LocalMachine, [&](reg::Hive& machine) {
        int com_number = connection.com_number.value_or(0);
        std::optional<ComNumber> mapping;
        if (connection.device) {
            if (const auto entry = malformed_entry(machine, *connection.device)) {
                done.entry = *entry;
                result = InstallResult::MalformedEntry;
                return false;
            }
            mapping = com_number_for_device(machine, *connection.device, dev);
            if (!mapping) {
                result = InstallResult::NoFreePort;
                return false;
            }
            if (mapping->needs_entry) take_over_own_number(machine, done.key_name, key, *mapping, done.replaced);
            com_number = mapping->number;
        }
        bool ok = machine.write_value(key, "", text(prog_id));
        for (const InitialValue& v : connection_values(connection, com_number))
            ok = ok && machine.write_value(key, v.name, v.value);
        for (const InitialValue& v : initial_values(connection, com_number))
            if (!machine.read_value(key, v.name)) ok = ok && machine.write_value(key, v.name, v.value);
        for (const DeviceValue& v : connection.values)
            ok = ok && machine.write_value(v.subkey.empty() ? key : key + "\\" + v.subkey, v.name, v.value);
        for (const std::string& entry : done.replaced) ok = ok && machine.delete_value(kSerialMapKey, entry);
        done.mapped = mapping && mapping->needs_entry;
        if (done.mapped)
            ok = ok && machine.write_value(kSerialMapKey, *connection.device, text("COM" + std::to_string(com_number)));
        read_connection(machine, key, done);
        if (ok && journal_lacks_folder(turns_journal_on(connection), done.zreports_folder)) {
            result = InstallResult::NoJournalFolder;
            return false;
        }
        if (ok) result = InstallResult::Done;
        return ok;
    });
    if (installed) *installed = done;
    return result;
}

}  // namespace korvel::brisola
