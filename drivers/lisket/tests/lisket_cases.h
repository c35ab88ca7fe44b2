#pragma once
// What the case tables of the Lisket rows share: the driver test kit on TLisket_BGR_KL, and the
// printer refusing a command.
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/refused_cases.h"
#include "drivers/lisket/u_Lisket_BGR_KL.h"

namespace korvel::lisket::test {

using namespace engine::testkit;

using LisketTest = DriverTest<TLisket_BGR_KL>;
using LisketDataField = DataFieldTest<TLisket_BGR_KL>;
using LisketAnswers = AnswerTest<TLisket_BGR_KL>;
using RefusedByThePrinter = engine::testkit::RefusedByThePrinter<TLisket_BGR_KL>;

}  // namespace korvel::lisket::test
