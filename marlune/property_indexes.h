#pragma once
// The OPOS property indexes live in platform/opos, shared with the Kenya service object.
#include "platform/opos/property_indexes.h"

namespace korvel::marlune {
using namespace opos::property_indexes;
}  // namespace korvel::marlune
