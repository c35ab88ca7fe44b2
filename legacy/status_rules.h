#pragma once
// The status rules of the legacy printers (S<b>.<i> is bit i of status byte b).
#include "legacy/legacy_link.h"

namespace korvel::legacy {

// When S0.5 is set: S0.4 4, S0.1 1, S0.0 0, S1.4 14, S1.3 13, S1.2 12, S1.1 11, S2.0 20; then,
// when S4.5 is set: S4.4 44, S4.0 40, S5.2 52, S5.0 50.
StatusRule generic_status_rule();
// The generic rule in which S0.5 itself first gives 1008 (the general error).
StatusRule general_error_status_rule();
// Every bit for itself, without gates, with the codes 1000 to 1007 of the KL firmware.
StatusRule flat_status_rule();

}  // namespace korvel::legacy
