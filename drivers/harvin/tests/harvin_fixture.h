#pragma once
// The Harvin driver under the driver test kit (drivers/engine/testkit/).
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/driver_fixture.h"
#include "drivers/engine/testkit/public_methods.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin::test {

using namespace engine::testkit;

using HarvinTest = DriverTest<THarvin_BGR_KL>;
class DataField : public DataFieldTest<THarvin_BGR_KL> {};
using HarvinAnswers = AnswerTest<THarvin_BGR_KL>;

}  // namespace korvel::harvin::test
