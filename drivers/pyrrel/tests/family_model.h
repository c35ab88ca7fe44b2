#pragma once
// The records of the cases in which this model differs from the family's case tables; the build
// names the driver they run against.
#include "family_model_driver.h"

namespace korvel::engine::family::test {

KORVEL_FAMILY_CASES(DriverCore, .table_methods = 185);
KORVEL_FAMILY_CASES(DisplaySettings, .switches = SwitchesCase::at_most_8);

}  // namespace korvel::engine::family::test
