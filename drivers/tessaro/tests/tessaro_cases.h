#pragma once
// What the case tables of the Tessaro rows share: the driver test kit on TFP_Tessaro, and the
// printer refusing a command.
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/refused_cases.h"
#include "drivers/tessaro/u_Tessaro.h"

namespace korvel::tessaro::test {

using namespace engine::testkit;

using TessaroTest = DriverTest<TFP_Tessaro>;
using TessaroDataField = DataFieldTest<TFP_Tessaro>;
using TessaroAnswers = AnswerTest<TFP_Tessaro>;
using RefusedByThePrinter = engine::testkit::RefusedByThePrinter<TFP_Tessaro>;

}  // namespace korvel::tessaro::test
