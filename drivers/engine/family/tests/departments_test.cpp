// Departments (commands 87 and 88): data fields under the switches, answers with the output
// checks on and off, and refusals. The last department and whether a department's answer is
// checked whole are the model's (kDepartmentsCases).
#include "drivers/engine/family/tests/departments_cases.h"
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

// Tests writing and reading a department through sent bytes, parsed answers and refusals. The
// field and answer cases are functions of the model: its last department sets the upper bound to
// probe, and its department_outputs_checked flag decides which incomplete answers count as
// failures. The refusals do not depend on the model and stay a plain table.
constexpr Topic kTopic = Topic::departments;

std::vector<FieldCase> fields(const FamilyModel& model) {
    // With the default of 60 the cases use "60" as the last number accepted and "61" as the first
    // one refused, so both sides of the bound are tested for each model.
    const std::string last = std::to_string(model.departments.last_department);
    const std::string beyond = std::to_string(model.departments.last_department + 1);
    // The first name line holds 28 characters and the second 34, so these values are two and one
    // too long and show where each is cut.
    const std::string k30 = text(30, 'n');
    const std::string k35 = text(35, 'l');
    // Builds the expected text from the inputs and uses it for both expectations. It therefore
    // suits only inputs that no length limit cuts; the cases with too long names spell out both
    // texts.
    const auto refused = [](const char* method, const std::vector<std::string>& inputs, int32_t code) {
        std::string sent;
        // The comma is added only once something stands in the text, so an empty first input works
        // only when it is the sole one, as for CMD_88_0_0.
        for (const auto& input : inputs) sent += (sent.empty() ? "" : ",") + input;
        // The last comma becomes the line feed between the name lines: "5,B,X," turns into
        // "5,B,X\n" when the second name is empty. A second name with a comma of its own would be
        // split in the wrong place.
        if (std::string(method) == "CMD_87_0_0") sent.replace(sent.rfind(','), 1, "\n");
        return refused_when_checked(method, inputs, sent, sent, code);
    };
    return {
        // The two name lines are parted by a line feed.
        always("CMD_87_0_0", {"5", "B", "First", "Second"}, "5,B,First\nSecond"),
        always("CMD_87_0_0", {"05", "BB", "X", "Y"}, "05,BB,X\nY"),
        always("CMD_87_0_0", {last, "B", text(28), text(34)}, last + ",B," + text(28) + "\n" + text(34)),
        refused_when_checked("CMD_87_0_0", {"5", "B", k30, "Y"}, "5,B," + k30.substr(0, 28) + "\nY",
                             "5,B," + k30 + "\nY", -10502),
        refused_when_checked("CMD_87_0_0", {"5", "B", "X", k35}, "5,B,X\n" + k35.substr(0, 34), "5,B,X\n" + k35,
                             -10502),
        refused_when_checked("CMD_87_0_0", {"5", "B", k30, k35}, "5,B," + k30.substr(0, 28) + "\n" + k35.substr(0, 34),
                             "5,B," + k30 + "\n" + k35, -10502),
        refused("CMD_87_0_0", {"0", "B", "X", "Y"}, -10512),
        refused("CMD_87_0_0", {beyond, "B", "X", "Y"}, -10511),
        refused("CMD_87_0_0", {"7a", "B", "X", "Y"}, -10510),
        refused("CMD_87_0_0", {"5", "", "X", "Y"}, -10500),
        refused("CMD_87_0_0", {"5", "B", "X", ""}, -10500),
        always("CMD_87_0_1", {"60", "\xC1", "X"}, "60,\xC1,X"),
        refused_when_checked("CMD_87_0_1", {"1", "B", k30}, "1,B," + k30.substr(0, 28), "1,B," + k30, -10502),
        refused("CMD_87_0_1", {"0", "B", "X"}, -10512),
        refused("CMD_87_0_1", {beyond, "B", "X"}, -10511),
        refused("CMD_87_0_1", {"x", "B", "X"}, -10510),
        refused("CMD_87_0_1", {"1", "", "X"}, -10500),
        always("CMD_88_0_0", {"1"}, "1"),
        always("CMD_88_0_0", {last}, last),
        // Here a department that is not a number fails as below the lower bound.
        refused("CMD_88_0_0", {"7a"}, -10512),
        refused("CMD_88_0_0", {"0"}, -10512),
        refused("CMD_88_0_0", {beyond}, -10511),
        refused("CMD_88_0_0", {""}, -10500),
    };
}

class DepartmentsFields : public FamilyDataField {};
TEST_P(DepartmentsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
// The functions are passed here and for the answers below, not their results, so that each model
// gets cases for its own limits.
KORVEL_FAMILY_CASES(DepartmentsFields, fields);

std::vector<AnswerCase> answers(const FamilyModel& model) {
    // These two hold for both kinds of model: a complete answer passes, and an empty one fails at
    // the result character whether or not the rest is checked.
    std::vector<AnswerCase> cases = {
        // The result character leads the tax group; a line feed ends the first name line.
        {"CMD_88_0_0", {"5"}, "PB,3,12.00,40,160.00,First\nSecond", 0, 0,
         {"P", "B", "3", "12.00", "40", "160.00", "First", "Second"}},
        {"CMD_88_0_0", {"5"}, "", -10524, 0, padded({}, 8)},
    };
    if (model.departments.department_outputs_checked) {
        // Each case leaves out a single output: the second name line, the tax group, then the
        // fourth item. The result character is valid in all three, so -10524 can come only from
        // the checks on the other outputs.
        cases.insert(cases.end(),
                     {{"CMD_88_0_0", {"5"}, "PB,3,12.00,40,160.00,First", -10524, 0,
                       {"P", "B", "3", "12.00", "40", "160.00", "First", ""}},
                      {"CMD_88_0_0", {"5"}, "P,3,12.00,40,160.00,First\nSecond", -10524, 0,
                       {"P", "", "3", "12.00", "40", "160.00", "First", "Second"}},
                      {"CMD_88_0_0", {"5"}, "PB,3,,40,160.00,First\nSecond", -10524, 0,
                       {"P", "B", "3", "", "40", "160.00", "First", "Second"}}});
    } else {
        // A lone "F" passes with the other seven outputs empty. In ",2,1" the empty first item
        // supplies both the result character and the tax group, so two empty outputs precede "2",
        // and the missing result character alone fails it.
        cases.insert(cases.end(), {{"CMD_88_0_0", {"5"}, "F", 0, 0, padded({"F"}, 8)},
                                   {"CMD_88_0_0", {"5"}, ",2,1", -10524, 0, padded({"", "", "2", "1"}, 8)}});
    }
    return cases;
}

class DepartmentsAnswers : public FamilyAnswers {};
TEST_P(DepartmentsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(DepartmentsAnswers, answers);

// "FB" is still cut into result character and tax group, which leaves six of the eight outputs
// empty. Writing a department has no outputs, so its list is empty.
const RefusedCase kRefused[] = {
    {"CMD_87_0_1", {"1", "A", "TEA"}, "", {}},
    {"CMD_88_0_0", {"5"}, "FB", padded({"F", "B"}, 8)},
};

class DepartmentsRefused : public FamilyRefused {};
TEST_P(DepartmentsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(DepartmentsRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
