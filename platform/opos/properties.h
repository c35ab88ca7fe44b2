#pragma once
// The Fiscal Printer properties of an OPOS control object and the property indexes (PIDX) by
// which it reads and writes them at the service object, as the published OPOS headers number them.
#include <cstdint>
#include <span>
#include <string_view>

namespace korvel::opos {

enum class PropertyKind { Number, Text };

struct Property {
    std::string_view name;
    int32_t index;
    PropertyKind kind;
};

inline constexpr int32_t PIDX_DeviceEnabled = 3;
inline constexpr int32_t PIDX_ResultCode = 6;
inline constexpr int32_t PIDX_ResultCodeExtended = 7;
inline constexpr int32_t PIDX_State = 9;

std::span<const Property> fiscal_printer_properties();
// By name, letter case ignored; null for a name that is not a Fiscal Printer property.
const Property* find_property(std::string_view name);

}  // namespace korvel::opos
