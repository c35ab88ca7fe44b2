#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/kalmetd/u_KalmetD_BGR_KL.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/departments_cases.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL KalmetD
KORVEL_FAMILY_DRIVER(kalmetd, TKalmetD_BGR_KL)

namespace korvel::engine::family::test {
template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<kalmetd::TKalmetD_BGR_KL>{
    .switches = SwitchesCase::without_data,
    .feed_option = FeedOption::listed};
template <>
inline constexpr DepartmentsCases kDepartmentsCases<kalmetd::TKalmetD_BGR_KL>{
    .last_department = 1200,
    .department_outputs_checked = false};
}  // namespace korvel::engine::family::test
