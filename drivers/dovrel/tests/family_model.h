#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/dovrel/u_Dovrel_BGR_KL.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Dovrel
KORVEL_FAMILY_DRIVER(dovrel, TDovrel_BGR_KL)

namespace korvel::engine::family::test {
template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<dovrel::TDovrel_BGR_KL>{.switches = SwitchesCase::at_most_8, .nonfiscal_text = 30};
}  // namespace korvel::engine::family::test
