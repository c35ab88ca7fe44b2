#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/brenna/u_Brenna_BGR_KL.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Brenna
KORVEL_FAMILY_DRIVER(brenna, TBrenna_BGR_KL)

namespace korvel::engine::family::test {
template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<brenna::TBrenna_BGR_KL>{.switches = SwitchesCase::at_most_8};
}  // namespace korvel::engine::family::test
