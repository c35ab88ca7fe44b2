#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/tessaro/u_Tessaro.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/fiscal_settings_cases.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Tessaro
KORVEL_FAMILY_DRIVER(tessaro, TFP_Tessaro)

namespace korvel::engine::family::test {
template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<tessaro::TFP_Tessaro>{
    .switches = SwitchesCase::at_most_8,
    .feed_option = FeedOption::bounded};
template <>
inline constexpr FiscalSettingsCases kFiscalSettingsCases<tessaro::TFP_Tessaro>{.payment_name_takes_rest = false};
}  // namespace korvel::engine::family::test
