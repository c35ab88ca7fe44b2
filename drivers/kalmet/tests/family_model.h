#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/kalmet/u_Kalmet_BGR_KL.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/departments_cases.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Kalmet
KORVEL_FAMILY_DRIVER(kalmet, TKalmet_BGR_KL)

namespace korvel::engine::family::test {
template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<kalmet::TKalmet_BGR_KL>{
    .switches = SwitchesCase::without_data,
    .feed_option = FeedOption::listed};
template <>
inline constexpr DepartmentsCases kDepartmentsCases<kalmet::TKalmet_BGR_KL>{.department_outputs_checked = false};
}  // namespace korvel::engine::family::test
