#pragma once
// The driver that the family case tables of this test program run against.
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Pyrrel
KORVEL_FAMILY_DRIVER(pyrrel, TFP_Pyrrel_BGR_KL)
#define KORVEL_FAMILY_METHOD_LIST "u_FPPyrrel_BGR_KL_method_list.inc"

#include "drivers/engine/family/tests/driver_core_cases.h"

namespace korvel::engine::family::test {

template <>
inline constexpr DriverCoreCases kDriverCoreCases<pyrrel::TFP_Pyrrel_BGR_KL>{.table_methods = 185};
}  // namespace korvel::engine::family::test

namespace korvel::engine::family::test {
template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<pyrrel::TFP_Pyrrel_BGR_KL>{.switches = SwitchesCase::at_most_8};
}  // namespace korvel::engine::family::test
