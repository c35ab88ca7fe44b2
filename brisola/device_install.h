#pragma once
// A new device settings key, as an installation makes it: the service object's ProgID as the
// default value and the values the service objects need before the configurator has run.
#include <string>
#include <string_view>

namespace korvel::brisola {

enum class InstallResult { Done, UnknownDevice, UnregisteredProgId, StoreRefused, StoreUnreadable };

// Creates the key of one of the four device names (spelled as the service objects expect it)
// or gives an existing key the ProgID; values that are there already are kept. The ProgID must
// name a class registered in HKEY_CLASSES_ROOT.
InstallResult add_device_key(std::string_view device_name, std::string_view prog_id);

}  // namespace korvel::brisola
