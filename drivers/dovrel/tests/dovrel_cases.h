#pragma once
// What the case tables of the Dovrel rows share: the driver test kit on TDovrel_BGR_KL, and the
// printer refusing a command.
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/refused_cases.h"
#include "drivers/dovrel/u_Dovrel_BGR_KL.h"

namespace korvel::dovrel::test {

using namespace engine::testkit;

using DovrelTest = DriverTest<TDovrel_BGR_KL>;
using DovrelDataField = DataFieldTest<TDovrel_BGR_KL>;
using DovrelAnswers = AnswerTest<TDovrel_BGR_KL>;
using RefusedByThePrinter = engine::testkit::RefusedByThePrinter<TDovrel_BGR_KL>;

}  // namespace korvel::dovrel::test
