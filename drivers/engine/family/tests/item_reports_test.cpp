// The items report (command 111): data fields under the switches, and the printer's result
// letter with the output checks on and off.
#include "drivers/engine/family/tests/family_topic.h"
#include "drivers/engine/family/tests/item_reports_cases.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::item_reports;

// CMD_111_0_0 over a range, and CMD_111_1_0 over a range of one group: the option letter stands
// right before the start number. Refused by the checks, the inputs go out as they are.
struct Range {
    const char* method;
    std::string field;
};
Range range_of(const std::vector<std::string>& inputs) {
    std::string field = inputs[0] + inputs[1];
    for (size_t i = 2; i < inputs.size(); ++i) field += "," + inputs[i];
    return {inputs.size() == 3 ? "CMD_111_0_0" : "CMD_111_1_0", field};
}
FieldCase range(std::vector<std::string> inputs) {
    const Range r = range_of(inputs);
    return always(r.method, std::move(inputs), r.field);
}
FieldCase bad_range(std::vector<std::string> inputs, int32_t code) {
    const Range r = range_of(inputs);
    return refused_when_checked(r.method, std::move(inputs), r.field, r.field, code);
}

const FieldCase kFields[] = {
    range({"S", "1", "100"}),
    range({"P", "9", "-1"}),
    range({"P", "9", "999999999"}),
    // A two-letter option is cut to its first letter.
    refused_when_checked("CMD_111_0_0", {"SP", "1", "100"}, "S1,100", "SP1,100", -10502),
    bad_range({"s", "1", "100"}, -10504),
    bad_range({"", "1", "100"}, -10500),
    bad_range({"S", "0", "100"}, -10512),
    bad_range({"S", "x", "100"}, -10510),
    bad_range({"S", "1", "x"}, -10510),
    range({"P", "1", "5", "99"}),
    bad_range({"P", "1", "5", "100"}, -10511),
    bad_range({"P", "1", "5", "x"}, -10511),
    bad_range({"P", "1", "5", "0"}, -10512),
    always("CMD_111_2_0", {"P"}, "P"),
    refused_when_checked("CMD_111_2_0", {"PS"}, "P", "PS", -10502),
    refused_when_checked("CMD_111_2_0", {""}, "", "", -10500),
};

class ItemReportsFields : public FamilyDataField {};
TEST_P(ItemReportsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(ItemReportsFields, kFields);

// The last item number just past the model's bound, or far out where it has none.
std::vector<FieldCase> last_item_cases(const FamilyModel& model) {
    const auto bound = model.item_reports.last_item;
    if (!bound) return {range({"S", "1", "1000000000"})};
    return {bad_range({"S", "1", std::to_string(*bound + 1)}, -10511)};
}

class ItemReportsLastItem : public FamilyDataField {};
TEST_P(ItemReportsLastItem, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(ItemReportsLastItem, last_item_cases);

const AnswerCase kAnswers[] = {
    {"CMD_111_0_0", {"S", "1", "100"}, "P", 0, 0, {"P"}},
    {"CMD_111_1_0", {"S", "1", "100", "5"}, "F,7", 0, 0, {"F"}},
    {"CMD_111_2_0", {"S"}, "X", -10515, 0, {"X"}},
    {"CMD_111_2_0", {"S"}, "", -10524, 0, {""}},
};

class ItemReportsAnswers : public FamilyAnswers {};
TEST_P(ItemReportsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(ItemReportsAnswers, kAnswers);

const RefusedCase kRefused[] = {
    {"CMD_111_1_0", {"S", "1", "2", "3"}, "F", {"F"}},
};

class ItemReportsRefused : public FamilyRefused {};
TEST_P(ItemReportsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(ItemReportsRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
