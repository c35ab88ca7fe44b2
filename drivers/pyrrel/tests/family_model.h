#pragma once
// The driver that the family case tables of this test program run against, and the records of
// the cases in which it differs from the family.
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"
#include "drivers/engine/family/tests/display_settings_cases.h"
#include "drivers/engine/family/tests/driver_core_cases.h"

#define KORVEL_FAMILY_MODEL Pyrrel
#define KORVEL_FAMILY_METHOD_LIST "u_FPPyrrel_BGR_KL_method_list.inc"
KORVEL_FAMILY_DRIVER(pyrrel, TFP_Pyrrel_BGR_KL)

namespace korvel::engine::family::test {

template <>
inline constexpr DriverCoreCases kDriverCoreCases<pyrrel::TFP_Pyrrel_BGR_KL>{.table_methods = 185};

template <>
inline constexpr DisplaySettingsCases kDisplaySettingsCases<pyrrel::TFP_Pyrrel_BGR_KL>{.switches =
                                                                                           SwitchesCase::at_most_8};

}  // namespace korvel::engine::family::test
