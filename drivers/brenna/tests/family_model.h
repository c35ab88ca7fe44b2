#pragma once
// The driver that the family case tables of this test program run against, and the records of
// the cases in which it differs from the family.
#include "drivers/brenna/u_Brenna_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Brenna
#define KORVEL_FAMILY_METHOD_LIST "u_Brenna_BGR_KL_method_list.inc"
KORVEL_FAMILY_DRIVER(brenna, TBrenna_BGR_KL)

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(Sales, .sale_text = 30);
KORVEL_FAMILY_CASES(DriverCore, .own_bit_texts = kUnusedBit26, .table_methods = 188);
KORVEL_FAMILY_CASES(DisplaySettings, .switches = SwitchesCase::at_most_8);

}  // namespace korvel::engine::family::test
