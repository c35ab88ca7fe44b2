#pragma once
// What the case tables of the family row sets share. Each of them is compiled into the test
// program of every model that uses the set, and runs against that model's driver: the model's
// tests/family_model.h names it (`Model`) and gives the prefix of its suites
// (KORVEL_FAMILY_MODEL) and the name of its fixture for single tests (KORVEL_FAMILY_TEST), so
// that the tests of two models keep names of their own.
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/refused_cases.h"
#include "family_model.h"

// INSTANTIATE_TEST_SUITE_P with the model's prefix.
#define KORVEL_FAMILY_INSTANTIATE_WITH(prefix, ...) INSTANTIATE_TEST_SUITE_P(prefix, __VA_ARGS__)
#define KORVEL_FAMILY_INSTANTIATE(...) KORVEL_FAMILY_INSTANTIATE_WITH(KORVEL_FAMILY_MODEL, __VA_ARGS__)

namespace korvel::engine::family::test {

using namespace engine::testkit;

class KORVEL_FAMILY_TEST : public DriverTest<Model> {};
using ModelDataField = DataFieldTest<Model>;
using ModelAnswers = AnswerTest<Model>;
using ModelRefused = RefusedByThePrinter<Model>;

}  // namespace korvel::engine::family::test
