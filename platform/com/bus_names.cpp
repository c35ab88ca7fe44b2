/*
 * Builds the D-Bus names and object paths that both sides of a call must form alike, and carries
 * an HRESULT through an error name and back. error_name and hresult_from_bus_error share one
 * prefix and the hexadecimal digits after it, so a change to one needs the same change in the
 * other.
 */
#include "platform/com/bus_names.h"

#include <systemd/sd-bus.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace korvel::com {

namespace {
// One element between the dots of a bus name: letters, digits and underscores, not empty and not
// starting with a digit, so "Lib_2" passes and "2Lib" fails.
bool valid_name_element(std::string_view s) {
    if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}
}  // namespace

std::string bus_name_for_library(std::string_view library) { return "com.korvel." + std::string(library); }

std::optional<std::string> bus_name_for_prog_id(std::string_view prog_id) {
    // Without a dot, find gives npos and the whole ProgID is the library; ".X" gives an empty
    // element and so nullopt.
    std::string_view library = prog_id.substr(0, prog_id.find('.'));
    if (!valid_name_element(library)) return std::nullopt;
    return bus_name_for_library(library);
}

std::string factory_path(const CLSID& clsid) { return "/com/korvel/ClassFactory/" + guid_to_hex(clsid); }

std::string object_path(std::string_view library, std::string_view coclass, uint64_t serial) {
    return "/com/korvel/" + std::string(library) + "/" + std::string(coclass) + "/" + std::to_string(serial);
}

std::string dbus_interface_name(std::string_view library, std::string_view interface_name) {
    return "com.korvel." + std::string(library) + "." + std::string(interface_name);
}

std::string error_name(HRESULT hr) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "com.korvel.HRESULT.x%08X", static_cast<uint32_t>(hr));
    return buf;
}

HRESULT hresult_from_bus_error(const sd_bus_error& error) {
    const char* name = error.name ? error.name : "";
    constexpr std::string_view prefix = "com.korvel.HRESULT.x";
    if (std::string_view(name).starts_with(prefix)) {
        uint32_t code = static_cast<uint32_t>(std::strtoul(name + prefix.size(), nullptr, 16));
        // An error reply must not turn into success: a code such as x00000001, or digits that do
        // not parse and read as 0, becomes E_FAIL.
        return FAILED(static_cast<HRESULT>(code)) ? static_cast<HRESULT>(code) : E_FAIL;
    }
    if (sd_bus_error_has_name(&error, SD_BUS_ERROR_ACCESS_DENIED)) return E_ACCESSDENIED;
    if (sd_bus_error_has_name(&error, SD_BUS_ERROR_UNKNOWN_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (sd_bus_error_has_name(&error, SD_BUS_ERROR_INVALID_ARGS)) return DISP_E_TYPEMISMATCH;
    // The request may have reached the server here, unlike the names below, which say that the
    // target is not there.
    if (sd_bus_error_has_names(&error, SD_BUS_ERROR_NO_REPLY, SD_BUS_ERROR_DISCONNECTED, SD_BUS_ERROR_TIMEOUT))
        return RPC_E_CALL_FAILED;
    if (sd_bus_error_has_names(&error, SD_BUS_ERROR_SERVICE_UNKNOWN, SD_BUS_ERROR_NAME_HAS_NO_OWNER,
                               SD_BUS_ERROR_UNKNOWN_OBJECT, SD_BUS_ERROR_UNKNOWN_INTERFACE))
        return RPC_E_DISCONNECTED;
    return E_FAIL;
}

int open_automation_bus(sd_bus** bus) {
    const char* which = std::getenv("KORVEL_COM_BUS");
    if (which && std::strcmp(which, "system") == 0) return sd_bus_open_system(bus);
    return sd_bus_open_user(bus);
}

}  // namespace korvel::com
