#include "platform/registry/store_locations.h"

#include <cstdlib>

#include "platform/rtl/paths.h"

namespace korvel::reg {

namespace {

constexpr const char* kDirVariable = "KORVEL_REGISTRY_DIR";
constexpr const char* kMachineDir = "/var/lib/korvel/registry";

// The machine file holds the OPOS operator passwords: besides its owner only its group (which the
// users of the service objects join) reads it. A user's file is private.
constexpr mode_t kMachineFileMode = 0640;
constexpr mode_t kUserFileMode = 0600;

// $KORVEL_REGISTRY_DIR with a trailing '/', or empty when it is not set.
std::string private_dir() {
    const char* dir = std::getenv(kDirVariable);
    if (!dir || !*dir) return {};
    std::string path(dir);
    if (path.back() != '/') path += '/';
    return path;
}

}  // namespace

StoreLocation machine_location() {
    const std::string dir = private_dir();
    if (!dir.empty()) return {dir + "HKLM.reg", "HKEY_LOCAL_MACHINE", kMachineFileMode, 0700};
    return {std::string(kMachineDir) + "/HKLM.reg", "HKEY_LOCAL_MACHINE", kMachineFileMode, 0755};
}

StoreLocation user_location() {
    const std::string dir = private_dir();
    return {(dir.empty() ? rtl::config_dir() + "korvel/" : dir) + "HKCU.reg", "HKEY_CURRENT_USER", kUserFileMode, 0700};
}

}  // namespace korvel::reg
