#pragma once
// What the case tables of the Kalmet rows share: the driver test kit on TKalmet_BGR_KL, and the
// printer refusing a command.
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/refused_cases.h"
#include "drivers/kalmet/u_Kalmet_BGR_KL.h"

namespace korvel::kalmet::test {

using namespace engine::testkit;

using KalmetTest = DriverTest<TKalmet_BGR_KL>;
using KalmetDataField = DataFieldTest<TKalmet_BGR_KL>;
using KalmetAnswers = AnswerTest<TKalmet_BGR_KL>;
using KalmetRefused = RefusedByThePrinter<TKalmet_BGR_KL>;

}  // namespace korvel::kalmet::test
