#pragma once
// The driver that the family case tables of this test program run against, and the records of
// the cases in which it differs from the family.
#include "drivers/jostel/u_Jostel_BGR_KL.h"
#include "drivers/engine/family/tests/family_driver.h"

#define KORVEL_FAMILY_MODEL Jostel
#define KORVEL_FAMILY_METHOD_LIST "u_Jostel_BGR_KL_method_list.inc"
KORVEL_FAMILY_DRIVER(jostel, TJostel_BGR_KL)

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(Sales, .unit_sales = true);
KORVEL_FAMILY_CASES(DriverCore, .receipt_opening_reports_timeout = true, .table_methods = 211);

}  // namespace korvel::engine::family::test
