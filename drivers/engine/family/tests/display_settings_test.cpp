// Customer display, registration data and the paper cut (commands 33, 34, 35, 45 and 47): data
// fields under the switches, answers with the output checks on and off, and refusals.
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::display_settings;

const std::string k25 = text(25, 'd');
const std::string k50 = text(50, 'n');
const std::string kRegistration = "31122025,5,01.01.2024 10:00,123456789,31.12.2025";
const std::vector<std::string> kRegistrationOutputs = {"31122025", "5", "01.01.2024 10:00", "123456789",
                                                       "31.12.2025"};

const FieldCase kFields[] = {
    always("CMD_33_0_0", {}, ""),
    always("CMD_45_0_0", {}, ""),
    // The registration request is neither tested nor cut.
    always("CMD_34_0_0", {"1"}, "1"),
    always("CMD_34_0_0", {""}, ""),
    always("CMD_34_0_0", {k50}, k50),
    // Display lines: 20 bytes, cut only when the check is off.
    always("CMD_35_0_0", {text(20)}, text(20)),
    refused_when_checked("CMD_35_0_0", {k25}, k25.substr(0, 20), k25, -10502),
    refused_when_checked("CMD_35_0_0", {""}, "", "", -10500),
    always("CMD_47_0_0", {"Total"}, "Total"),
    always("CMD_47_0_0", {text(20)}, text(20)),
    refused_when_checked("CMD_47_0_0", {k25}, k25.substr(0, 20), k25, -10502),
};

class DisplaySettingsFields : public FamilyDataField {};
TEST_P(DisplaySettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(DisplaySettingsFields, kFields);

// The registration outputs with one of them replaced.
std::vector<std::string> registration(size_t at, std::string value) {
    std::vector<std::string> outputs = kRegistrationOutputs;
    outputs[at] = std::move(value);
    return outputs;
}
std::string joined(const std::vector<std::string>& items) {
    std::string text = items.front();
    for (size_t i = 1; i < items.size(); ++i) text += "," + items[i];
    return text;
}
AnswerCase registration_fails(size_t at, const std::string& value, int32_t code) {
    return {"CMD_34_0_0", {"1"}, joined(registration(at, value)), code, 0, registration(at, value)};
}

const AnswerCase kAnswers[] = {
    {"CMD_34_0_0", {"1"}, kRegistration, 0, 0, kRegistrationOutputs},
    {"CMD_34_0_0", {"1"}, kRegistration + ",extra", 0, 0, kRegistrationOutputs},
    // The dates have no presence rule: an empty one fails its lower length bound.
    registration_fails(0, "", -10514),
    registration_fails(4, "", -10514),
    registration_fails(0, "311220251", -10513),
    registration_fails(4, "31.12.202", -10514),
    registration_fails(4, "31.12.20251", -10513),
    registration_fails(1, "", -10524),
    registration_fails(1, "x", -10521),
    registration_fails(1, "-1", -10523),
    registration_fails(2, "", -10524),
    registration_fails(3, "12345678901234", -10513),
    registration_fails(3, "12345678", -10514),
    // A tax number of 13 characters is the longest that passes.
    {"CMD_34_0_0", {"1"}, "31122025,5,x,1234567890123,31.12.25", -10514, 0,
     {"31122025", "5", "x", "1234567890123", "31.12.25"}},
};

class DisplaySettingsAnswers : public FamilyAnswers {};
TEST_P(DisplaySettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(DisplaySettingsAnswers, kAnswers);

const RefusedCase kRefused[] = {
    {"CMD_33_0_0", {}, "", {}},
    {"CMD_34_0_0", {"1"}, kRegistration, kRegistrationOutputs},
};

class DisplaySettingsRefused : public FamilyRefused {};
TEST_P(DisplaySettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(DisplaySettingsRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
