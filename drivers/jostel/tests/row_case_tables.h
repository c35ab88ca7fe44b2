#pragma once
// What the case tables of the Jostel rows share: the driver test kit on TJostel_BGR_KL.
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/jostel/u_Jostel_BGR_KL.h"

namespace korvel::jostel::test {

using namespace engine::testkit;

using JostelTest = DriverTest<TJostel_BGR_KL>;
using JostelDataField = DataFieldTest<TJostel_BGR_KL>;
using JostelAnswers = AnswerTest<TJostel_BGR_KL>;

}  // namespace korvel::jostel::test
