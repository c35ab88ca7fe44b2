#pragma once
// The fixtures of a model's own case tables, under the model's names (KalmetDataField and so on),
// on the driver that the build names in family_model_driver.h (KORVEL_FAMILY_DRIVER).
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/refused_cases.h"
#include "family_model_driver.h"

#define KORVEL_FAMILY_JOIN_(a, b) a##b
#define KORVEL_FAMILY_JOIN(a, b) KORVEL_FAMILY_JOIN_(a, b)
// A fixture name with the model's prefix: KORVEL_FAMILY_NAME(Test) is KalmetTest for Kalmet.
#define KORVEL_FAMILY_NAME(what) KORVEL_FAMILY_JOIN(KORVEL_FAMILY_MODEL, what)

namespace korvel::engine::family::test {

using namespace engine::testkit;

using KORVEL_FAMILY_NAME(Test) = DriverTest<Model>;
using KORVEL_FAMILY_NAME(DataField) = DataFieldTest<Model>;
using KORVEL_FAMILY_NAME(Answers) = AnswerTest<Model>;
using KORVEL_FAMILY_NAME(Refused) = RefusedByThePrinter<Model>;

}  // namespace korvel::engine::family::test
