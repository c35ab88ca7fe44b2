#pragma once
// The capabilities live in platform/opos, in each device's record.
#include "opos/capabilities.h"

namespace korvel::marlune {
using opos::Capability;
using opos::kFiscalCapabilities;
}  // namespace korvel::marlune
