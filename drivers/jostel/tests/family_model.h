#pragma once
// The records of the cases in which this model differs from the family's case tables; the build
// names the driver they run against.
#include "family_model_driver.h"

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(Sales, .unit_sales = true);
KORVEL_FAMILY_CASES(DriverCore, .receipt_opening_reports_timeout = true, .table_methods = 211);

}  // namespace korvel::engine::family::test
