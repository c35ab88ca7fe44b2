// Commands 33 to 47 where Pyrrel departs from the family's cases: command 41 with and without
// switches, and answers of commands 38 and 43.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::pyrrel::test {
namespace {

const FieldCase kOwnFields[] = {
    // Command 41 without data, and with switches of at most 8 bytes (empty ones send no data).
    always("CMD_41_0_1", {}, ""),
    always("CMD_41_0_0", {"10110000"}, "10110000"),
    always("CMD_41_0_0", {""}, ""),
    refused_when_checked("CMD_41_0_0", {"101100001"}, "10110000", "101100001", -10502),
};

class PyrrelDisplaySettingsFields : public PyrrelDataField {};
TEST_P(PyrrelDisplaySettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Pyrrel, PyrrelDisplaySettingsFields, ::testing::ValuesIn(kOwnFields), case_name);

const AnswerCase kOwnAnswers[] = {
    {"CMD_38_0_0", {}, "12", 0, 0, {"12", ""}},
    {"CMD_38_0_0", {}, "1.5,0", -10521, 0, {"1.5", "0"}},
    {"CMD_43_0_1", {"C"}, "A,B,C", 0, 0, {"A,B,C"}},
};

class PyrrelDisplaySettingsAnswers : public PyrrelAnswers {};
TEST_P(PyrrelDisplaySettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Pyrrel, PyrrelDisplaySettingsAnswers, ::testing::ValuesIn(kOwnAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::pyrrel::test
