#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/lisket/u_Lisket_BGR_KL.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Lisket
KORVEL_FAMILY_DRIVER(lisket, TLisket_BGR_KL)

namespace korvel::engine::family::test {
template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<lisket::TLisket_BGR_KL>{
    .switches = SwitchesCase::without_data,
    .nonfiscal_text = 38};
}  // namespace korvel::engine::family::test
