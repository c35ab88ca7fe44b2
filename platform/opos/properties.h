#pragma once
// The Fiscal Printer properties of an OPOS control object and the property indexes (PIDX) by
// which it reads and writes them at the service object, as the published OPOS headers number them.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/opos/property_indexes.h"

namespace korvel::opos {

enum class PropertyKind { Number, Text };

struct Property {
    std::string_view name;
    int32_t index;
    PropertyKind kind;
};

std::span<const Property> fiscal_printer_properties();
// By name, letter case ignored; null for a name that is not a Fiscal Printer property.
const Property* find_property(std::string_view name);

}  // namespace korvel::opos
