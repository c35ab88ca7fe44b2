#include "brisola/device_install.h"

#include <vector>

#include "brisola/brisola_settings.h"
#include "brisola/known_devices.h"
#include "brisola/safe_registry.h"
#include "platform/com/guid.h"
#include "platform/opos/device_settings.h"

namespace korvel::brisola {

namespace {

namespace value = opos::device_value;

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

// The configurator's own defaults for the values that it writes only for the connection type
// shown, so that a serial printer's key also holds the LAN values the service objects read.
std::vector<InitialValue> initial_values() {
    std::vector<InitialValue> values{
        {std::string(value::kCommunicationType), dword(opos::kCommunicationRs232)},
        {std::string(value::kPrinterIP), text("0.0.0.0")},
        {std::string(value::kPrinterIPPort), dword(9000)},
        {std::string(value::kClaimed), dword(0)},
    };
    const std::string password = default_operator_password();
    for (int n = 1; n <= value::kOperatorCount; ++n) values.push_back({value::operator_password(n), text(password)});
    return values;
}

bool registered_prog_id(std::string_view prog_id) {
    if (prog_id.empty() || prog_id.find('\\') != std::string_view::npos) return false;
    const auto clsid = safe_registry::read_string(reg::Root::ClassesRoot, std::string(prog_id) + "\\CLSID", "");
    return clsid && com::guid_from_string(*clsid).has_value();
}

}  // namespace

InstallResult add_device_key(std::string_view device_name, std::string_view prog_id) {
    const KnownDevice* device = device_by_key_name(device_name);
    if (!device) return InstallResult::UnknownDevice;
    if (!registered_prog_id(prog_id)) return InstallResult::UnregisteredProgId;
    const std::string key = opos::device_key_path(device->key_name);
    const std::vector<InitialValue> values = initial_values();
    try {
        const bool stored = reg::transact(reg::Root::LocalMachine, [&](reg::Hive& hive) {
            bool ok = hive.write_value(key, "", text(prog_id));
            for (const InitialValue& v : values)
                if (!hive.read_value(key, v.name)) ok = ok && hive.write_value(key, v.name, v.value);
            return ok;
        });
        return stored ? InstallResult::Done : InstallResult::StoreRefused;
    } catch (const reg::StoreError&) {
        return InstallResult::StoreUnreadable;
    }
}

}  // namespace korvel::brisola
