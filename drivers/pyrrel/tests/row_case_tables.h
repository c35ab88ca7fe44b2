#pragma once
// What the case tables of the Pyrrel rows share: the driver test kit on TFP_Pyrrel_BGR_KL.
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"

namespace korvel::pyrrel::test {

using namespace engine::testkit;

using PyrrelTest = DriverTest<TFP_Pyrrel_BGR_KL>;
using PyrrelDataField = DataFieldTest<TFP_Pyrrel_BGR_KL>;
using PyrrelAnswers = AnswerTest<TFP_Pyrrel_BGR_KL>;

}  // namespace korvel::pyrrel::test
