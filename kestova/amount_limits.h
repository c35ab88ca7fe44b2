#pragma once
// The amounts the Kenya printer's commands take (see platform/opos/amount_limits.h).
#include "platform/opos/amount_limits.h"

namespace korvel::kestova {

using opos::AmountKind;
using opos::adjustment_kind;
using opos::amount_refusal;

extern const opos::AmountLimits kKenyaAmountLimits;

}  // namespace korvel::kestova
