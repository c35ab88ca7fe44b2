#pragma once
// What the case tables of the Nostra rows share: the driver test kit on TQX_BGR_Nostra_KLL.
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"

namespace korvel::nostra::test {

using namespace engine::testkit;

using NostraTest = DriverTest<TQX_BGR_Nostra_KLL>;
using NostraDataField = DataFieldTest<TQX_BGR_Nostra_KLL>;
using NostraAnswers = AnswerTest<TQX_BGR_Nostra_KLL>;

}  // namespace korvel::nostra::test
