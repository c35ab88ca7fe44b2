// Commands 122 to 124: the text of at most 100 characters, and the record number read by the two
// others, whose answers take the Cyrillic shift like every answer but the journal's.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

// 100 characters is the last accepted length. At 101 the input check answers -10502; with the
// check off, the text goes out cut to 100 or whole, depending on the cut switch.
const FieldCase kFields[] = {
    always("CMD_122_0_0", {}, ""),
    always("CMD_123_0_0", {text(100)}, text(100)),
    refused_when_checked("CMD_123_0_0", {text(101)}, text(100), text(101), -10502),
    refused_when_checked("CMD_123_0_0", {""}, "", "", -10500),
    always("CMD_124_0_0", {}, ""),
};

class Commands122To124Fields : public LisketDataField {};
TEST_P(Commands122To124Fields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, Commands122To124Fields, ::testing::ValuesIn(kFields), case_name);

// Surplus items are ignored, so "7,8" still succeeds with 7. The byte 0x80 reaches the output as
// 0xC0, 0x40 higher, and the number check then fails it with -10521 just as it fails a plain "x".
const AnswerCase kAnswers[] = {
    {"CMD_122_0_0", {}, "7", 0, 0, {"7"}},
    {"CMD_122_0_0", {}, "7,8", 0, 0, {"7"}},
    {"CMD_122_0_0", {}, "", -10524, 0, {""}},
    {"CMD_124_0_0", {}, "x", -10521, 0, {"x"}},
    {"CMD_124_0_0", {}, "\x80", -10521, 0, {"\xC0"}},
};

class Commands122To124Answers : public LisketAnswers {};
TEST_P(Commands122To124Answers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, Commands122To124Answers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The last list holds the outputs expected when the answer of a failed command is kept. Command
// 123 has no outputs, so its list stays empty in either case.
const RefusedCase kRefused[] = {
    {"CMD_123_0_0", {"text"}, "", {}},
    {"CMD_124_0_0", {}, "5", {"5"}},
};

class Commands122To124Refused : public LisketRefused {};
TEST_P(Commands122To124Refused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Lisket, Commands122To124Refused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::lisket::test
