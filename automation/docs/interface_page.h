#pragma once
// The documentation page of one automation interface: its class, ProgID and identifiers, and
// each member in method-table order with its DISPID and its parameters' directions and types.
#include <string>

#include "platform/com/class_info.h"

namespace korvel::automation {

std::string interface_page(const com::ClassInfo& cls);

}  // namespace korvel::automation
