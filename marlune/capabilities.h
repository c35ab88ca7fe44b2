#pragma once
// The capabilities live in platform/opos, shared with the Kenya service object.
#include "platform/opos/capabilities.h"

namespace korvel::marlune {
using opos::Capability;
using opos::capabilities;
using opos::capability;
using opos::capability_value;
}  // namespace korvel::marlune
