// Registration data (command 36): data fields under the switches, answers with the output checks
// on and off, and a refusal. Commands 38 to 44 run in the family's non-fiscal table.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_36_0_0", {}, ""),
    always("CMD_36_0_1", {}, "P"),
};

class RegistrationFields : public DovrelDataField {};
TEST_P(RegistrationFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, RegistrationFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_36_0_0", {}, "1048576,01-03-24 10:00,31-12-2027,123456789", 0, 0,
     {"1048576", "01-03-24 10:00", "31-12-2027", "123456789"}},
    // Only the first field must be there.
    {"CMD_36_0_1", {}, "1048576", 0, 0, {"1048576", "", "", ""}},
    {"CMD_36_0_0", {}, ",01-03-24 10:00,31-12-2027,123456789", -10524, 0,
     {"", "01-03-24 10:00", "31-12-2027", "123456789"}},
};

class RegistrationAnswers : public DovrelAnswers {};
TEST_P(RegistrationAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, RegistrationAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

class RegistrationRefused : public DovrelRefused {};
TEST_P(RegistrationRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Dovrel, RegistrationRefused,
                         ::testing::Values(RefusedCase{"CMD_36_0_0", {}, "1,2,3,4", {"1", "2", "3", "4"}}),
                         refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
