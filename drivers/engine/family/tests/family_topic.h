#pragma once
// What the case tables of the family row sets share. Each topic's file is compiled once, into the
// family's test program, and runs against the driver of every model whose record names the topic
// (family_models.h). A file sets kTopic, then instantiates its suites with KORVEL_FAMILY_CASES
// (a table of cases) and KORVEL_FAMILY_TESTS (single tests): once for each model, with the model's
// prefix, so that the tests of two models keep names of their own (Kalmet/SaleFields.X/CMD_49_0_0_3).
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "drivers/engine/family/tests/family_models.h"
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/case_builders.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/engine/testkit/refused_cases.h"
#include "family_model_list.h"   // written by the build: KORVEL_FAMILY_EACH_MODEL

namespace korvel::engine::family::test {

using namespace engine::testkit;

// A case of a table, run against one model's driver.
template <class Case>
struct ModelCase {
    const FamilyModel* model;
    Case c;
};

// The case and the model of a parameter (the kits take the case through case_of).
template <class Case>
const Case& case_of(const ModelCase<Case>& p) {
    return p.c;
}
inline const FamilyModel& model_of(const FamilyModel* model) { return *model; }
template <class Case>
const FamilyModel& model_of(const ModelCase<Case>& p) {
    return *p.model;
}

template <class Case>
void PrintTo(const ModelCase<Case>& p, std::ostream* os) {
    *os << p.model->prefix << ": " << ::testing::PrintToString(p.c);
}

// A case's name within its model: its method and its place in the model's table.
inline constexpr auto model_case_name = [](const auto& info) {
    return std::string(info.param.c.method) + "_" + std::to_string(info.index);
};

// The driver of the parameter's model, a fixture of the test kits' kind.
template <class Param>
class FamilyDriverTest : public DriverTest<TemplateDriver> {
protected:
    FamilyDriverTest() : DriverTest<TemplateDriver>(model().make_driver) {}
    static const FamilyModel& model() { return model_of(::testing::WithParamInterface<Param>::GetParam()); }
};

// The single tests of a topic, one model a test.
class FamilyTest : public FamilyDriverTest<const FamilyModel*>,
                   public ::testing::WithParamInterface<const FamilyModel*> {};
// The table-driven fixtures, one case of one model a test.
using FamilyDataField = korvel::testing::kit::DataFieldFixture<FamilyDriverTest<ModelCase<FieldCase>>,
                                                                ModelCase<FieldCase>>;
using FamilyAnswers = AnswerFixture<FamilyDriverTest<ModelCase<AnswerCase>>, ModelCase<AnswerCase>>;
using FamilyRefused = RefusedFixture<FamilyDriverTest<ModelCase<RefusedCase>>, ModelCase<RefusedCase>>;

// The cases of `source` (a table, or a function of the model's record that gives one) for the
// model with that prefix: none where the model does not run the topic.
template <class Source>
auto cases_for(std::string_view prefix, Topic topic, const Source& source) {
    const FamilyModel& model = family_model(prefix);
    auto table = [&] {
        if constexpr (std::is_invocable_v<const Source&, const FamilyModel&>) {
            return model.runs(topic) ? source(model) : decltype(source(model)){};
        } else {
            using Case = std::remove_cvref_t<decltype(*std::begin(source))>;
            return model.runs(topic) ? std::vector<Case>(std::begin(source), std::end(source)) : std::vector<Case>{};
        }
    }();
    std::vector<ModelCase<typename decltype(table)::value_type>> cases;
    for (auto& c : table) cases.push_back({&model, std::move(c)});
    return cases;
}

// A source of cases from a part of the record: of_part(&FamilyModel::sales, fields) gives
// fields(model.sales).
template <class Part, class Cases>
auto of_part(Part FamilyModel::*part, Cases cases) {
    return [part, cases](const FamilyModel& model) { return cases(model.*part); };
}

// The model with that prefix, where it runs the topic.
inline std::vector<const FamilyModel*> model_for(std::string_view prefix, Topic topic) {
    const FamilyModel& model = family_model(prefix);
    if (!model.runs(topic)) return {};
    return {&model};
}

}  // namespace korvel::engine::family::test

#define KORVEL_FAMILY_CASES_OF_(prefix, suite, source, ...)                                                   \
    INSTANTIATE_TEST_SUITE_P(prefix, suite,                                                                  \
                             ::testing::ValuesIn(::korvel::engine::family::test::cases_for(#prefix, kTopic, source)), \
                             __VA_ARGS__)
#define KORVEL_FAMILY_TESTS_OF_(prefix, suite) \
    INSTANTIATE_TEST_SUITE_P(prefix, suite, ::testing::ValuesIn(::korvel::engine::family::test::model_for(#prefix, kTopic)))

// KORVEL_FAMILY_CASES(SaleFields, fields): the suite over the cases of `source` for every model
// that runs the topic; the tests are named by model_case_name, or by the name function given last.
#define KORVEL_FAMILY_CASES(suite, source) \
    KORVEL_FAMILY_EACH_MODEL(KORVEL_FAMILY_CASES_OF_, suite, source, ::korvel::engine::family::test::model_case_name)
#define KORVEL_FAMILY_CASES_NAMED(suite, source, name) KORVEL_FAMILY_EACH_MODEL(KORVEL_FAMILY_CASES_OF_, suite, source, name)
// KORVEL_FAMILY_TESTS(SaleRows): the suite of a FamilyTest fixture, once for every model that runs the topic.
#define KORVEL_FAMILY_TESTS(suite) KORVEL_FAMILY_EACH_MODEL(KORVEL_FAMILY_TESTS_OF_, suite)
