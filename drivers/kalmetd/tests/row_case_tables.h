#pragma once
// What the case tables of the KalmetD rows share: the driver test kit on TKalmetD_BGR_KL.
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/kalmetd/u_KalmetD_BGR_KL.h"

namespace korvel::kalmetd::test {

using namespace engine::testkit;

using KalmetDTest = DriverTest<TKalmetD_BGR_KL>;
using KalmetDDataField = DataFieldTest<TKalmetD_BGR_KL>;
using KalmetDAnswers = AnswerTest<TKalmetD_BGR_KL>;

}  // namespace korvel::kalmetd::test
