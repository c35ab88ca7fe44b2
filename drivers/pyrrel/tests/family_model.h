#pragma once
// The driver that the family case tables of this test program run against, and the records of
// the cases in which it differs from the family.
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Pyrrel
#define KORVEL_FAMILY_METHOD_LIST "u_FPPyrrel_BGR_KL_method_list.inc"
KORVEL_FAMILY_DRIVER(pyrrel, TFP_Pyrrel_BGR_KL)

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(DriverCore, .table_methods = 185);
KORVEL_FAMILY_CASES(DisplaySettings, .switches = SwitchesCase::at_most_8);

}  // namespace korvel::engine::family::test
