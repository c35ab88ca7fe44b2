#pragma once
// How automation things are named on D-Bus, and the bus the layer talks on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

#include <systemd/sd-bus.h>

namespace korvel::com {

inline constexpr std::string_view kFactoryInterface = "com.korvel.ClassFactory";
inline constexpr std::string_view kObjectInterface = "com.korvel.Object";

// The server of type library "Sorvik" owns "com.korvel.Sorvik"; the ProgID "Sorvik.X" leads there.
std::string bus_name_for_library(std::string_view library);
std::optional<std::string> bus_name_for_prog_id(std::string_view prog_id);
std::string factory_path(const CLSID& clsid);
std::string object_path(std::string_view library, std::string_view coclass, uint64_t serial);
std::string dbus_interface_name(std::string_view library, std::string_view interface_name);

// A failing HRESULT travels as the error "com.korvel.HRESULT.x8000FFFF".
std::string error_name(HRESULT hr);
// The HRESULT of a D-Bus error reply: ours carry it; the bus's own errors map onto the RPC
// failures a client of a vanished or refusing server sees.
HRESULT hresult_from_bus_error(const sd_bus_error& error);

// Opens the bus the automation servers use: the session bus, or the system bus when
// KORVEL_COM_BUS is "system". Returns a negative errno on failure.
int open_automation_bus(sd_bus** bus);

}  // namespace korvel::com
