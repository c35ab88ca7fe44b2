#pragma once
// What the case tables of the family row sets share. Each topic's file is compiled once and linked
// into the test program of every model; it runs against the driver of the model whose record
// (family_models.h) is in the program, where the record names the topic. A file sets kTopic, then
// instantiates its suites with KORVEL_FAMILY_CASES (a table of cases) and KORVEL_FAMILY_TESTS
// (single tests): under the prefix of every model, so that the tests of two models keep names of
// their own (Kalmet/SaleFields.X/CMD_49_0_0_3); only the program's own model has cases.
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

inline void PrintTo(const FamilyModel* model, std::ostream* os) { *os << model->prefix; }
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

// The model with that prefix, where the program holds its record and it runs the topic.
inline std::vector<const FamilyModel*> model_for(std::string_view prefix, Topic topic) {
    const FamilyModel* model = find_family_model(prefix);
    if (!model || !model->runs(topic)) return {};
    return {model};
}

// The cases of `source` (a table, or a function of the model's record that gives one) for the
// model with that prefix (model_for), else none.
template <class Source>
auto cases_for(std::string_view prefix, Topic topic, const Source& source) {
    const std::vector<const FamilyModel*> model = model_for(prefix, topic);
    auto table = [&] {
        if constexpr (std::is_invocable_v<const Source&, const FamilyModel&>) {
            return model.empty() ? decltype(source(*model[0])){} : source(*model[0]);
        } else {
            using Case = std::remove_cvref_t<decltype(*std::begin(source))>;
            return model.empty() ? std::vector<Case>{} : std::vector<Case>(std::begin(source), std::end(source));
        }
    }();
    std::vector<ModelCase<typename decltype(table)::value_type>> cases;
    for (auto& c : table) cases.push_back({model[0], std::move(c)});
    return cases;
}

// A source of cases from a part of the record: of_part(&FamilyModel::sales, fields) gives
// fields(model.sales).
template <class Part, class Cases>
auto of_part(Part FamilyModel::*part, Cases cases) {
    return [part, cases](const FamilyModel& model) { return cases(model.*part); };
}

}  // namespace korvel::engine::family::test

// The instantiations of one model (the topic files use them inside korvel::engine::family::test);
// a topic that the program's model does not run has none.
#define KORVEL_FAMILY_CASES_OF_(prefix, suite, source, ...) \
    INSTANTIATE_TEST_SUITE_P(prefix, suite, ::testing::ValuesIn(cases_for(#prefix, kTopic, source)), __VA_ARGS__)
#define KORVEL_FAMILY_TESTS_OF_(prefix, suite) \
    INSTANTIATE_TEST_SUITE_P(prefix, suite, ::testing::ValuesIn(model_for(#prefix, kTopic)))

// KORVEL_FAMILY_CASES(SaleFields, fields): the suite over the cases of `source` for every model
// that runs the topic, named by model_case_name; KORVEL_FAMILY_CASES_NAMED takes the name function.
#define KORVEL_FAMILY_CASES(suite, source) KORVEL_FAMILY_CASES_NAMED(suite, source, model_case_name)
#define KORVEL_FAMILY_CASES_NAMED(suite, source, name)                     \
    GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(suite);                   \
    KORVEL_FAMILY_EACH_MODEL(KORVEL_FAMILY_CASES_OF_, suite, source, name)
// KORVEL_FAMILY_TESTS(SaleRows): the suite of a FamilyTest fixture, for the model if it runs the topic.
#define KORVEL_FAMILY_TESTS(suite)                        \
    GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(suite); \
    KORVEL_FAMILY_EACH_MODEL(KORVEL_FAMILY_TESTS_OF_, suite)
