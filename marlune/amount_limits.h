#pragma once
// The amounts each Harvin device's commands take (see platform/opos/amount_limits.h).
#include <string_view>

#include "platform/opos/amount_limits.h"

namespace korvel::marlune {

using opos::AmountKind;
using opos::AmountLimits;
using opos::adjustment_kind;
using opos::amount_refusal;

// The limits of a device name; null for a name without them.
const AmountLimits* amount_limits(std::u16string_view device);

}  // namespace korvel::marlune
