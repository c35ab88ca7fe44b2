#pragma once
// What the case tables of the family row sets share. Each of them is compiled into the test
// program of every model that uses the set, and runs against that model's driver: the model's
// tests/family_model.h names it (KORVEL_FAMILY_DRIVER) and gives the prefix of its suites
// (KORVEL_FAMILY_MODEL), so that the tests of two models keep names of their own. The model's own case tables include it
// too, and find the fixtures under the model's names (KalmetDataField and so on).
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/refused_cases.h"
#include "family_model.h"

#define KORVEL_FAMILY_JOIN_(a, b) a##b
#define KORVEL_FAMILY_JOIN(a, b) KORVEL_FAMILY_JOIN_(a, b)
// A fixture name with the model's prefix: KORVEL_FAMILY_NAME(Test) is KalmetTest for Kalmet.
#define KORVEL_FAMILY_NAME(what) KORVEL_FAMILY_JOIN(KORVEL_FAMILY_MODEL, what)

// The fixture of the family's single tests: KalmetFamilyRows for Kalmet.
#define KORVEL_FAMILY_TEST KORVEL_FAMILY_NAME(FamilyRows)

// INSTANTIATE_TEST_SUITE_P with the model's prefix.
#define KORVEL_FAMILY_INSTANTIATE_WITH(prefix, ...) INSTANTIATE_TEST_SUITE_P(prefix, __VA_ARGS__)
#define KORVEL_FAMILY_INSTANTIATE(...) KORVEL_FAMILY_INSTANTIATE_WITH(KORVEL_FAMILY_MODEL, __VA_ARGS__)

namespace korvel::engine::family::test {

using namespace engine::testkit;

class KORVEL_FAMILY_TEST : public DriverTest<Model> {};
using ModelDataField = DataFieldTest<Model>;
using ModelAnswers = AnswerTest<Model>;
using ModelRefused = RefusedByThePrinter<Model>;

// The same fixtures under the model's own names, for the model's own case tables.
using KORVEL_FAMILY_NAME(Test) = DriverTest<Model>;
using KORVEL_FAMILY_NAME(DataField) = ModelDataField;
using KORVEL_FAMILY_NAME(Answers) = ModelAnswers;
using KORVEL_FAMILY_NAME(Refused) = ModelRefused;

}  // namespace korvel::engine::family::test
