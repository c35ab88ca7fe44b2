#pragma once
// The driver that the family case tables of this test program run against, and the records of
// the cases in which it differs from the family.
#include "drivers/kalmetd/u_KalmetD_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL KalmetD
#define KORVEL_FAMILY_METHOD_LIST "u_KalmetD_BGR_KL_method_list.inc"
KORVEL_FAMILY_DRIVER(kalmetd, TKalmetD_BGR_KL)

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(Receipt, .fiscal_text = 38);
KORVEL_FAMILY_CASES(Sales, .sale_text = 30, .department_max = 1200);
KORVEL_FAMILY_CASES(DriverCore, .own_bit_texts = kKalmetBitTexts);
KORVEL_FAMILY_CASES(DisplaySettings, .switches = SwitchesCase::without_data, .feed_option = FeedOption::listed);
KORVEL_FAMILY_CASES(Departments, .last_department = 1200, .department_outputs_checked = false);

}  // namespace korvel::engine::family::test
