// Commands 122 to 124: their true codes on the wire, the integer answer of 122 and 124, and the
// text line of 123.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

// 100 bytes is the longest line CMD_123_0_0 accepts; k101 goes one byte over to reach the length
// check.
const std::string k100 = text(100, 'r');
const std::string k101 = text(101, 'r');

// With cutting on, k101 goes out as k100; uncut it is sent whole, and the input checks refuse it
// with -10502. An empty line has its own code, -10500.
const FieldCase kFields[] = {
    always("CMD_122_0_0", {}, ""),
    always("CMD_124_0_0", {}, ""),
    always("CMD_123_0_0", {k100}, k100),
    refused_when_checked("CMD_123_0_0", {k101}, k100, k101, -10502),
    refused_when_checked("CMD_123_0_0", {""}, "", "", -10500),
};

class RotRecFields : public KalmetDataField {};
TEST_P(RotRecFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, RotRecFields, ::testing::ValuesIn(kFields), case_name);

// Only the first item is read, so 42,7 gives 42. It must be an integer, with a minus sign allowed;
// 4x gives -10521 and still reaches the output.
const AnswerCase kAnswers[] = {
    {"CMD_122_0_0", {}, "42", 0, 0, {"42"}},
    {"CMD_122_0_0", {}, "42,7", 0, 0, {"42"}},
    {"CMD_122_0_0", {}, ",7", -10524, 0, {""}},
    {"CMD_124_0_0", {}, "4x", -10521, 0, {"4x"}},
    {"CMD_124_0_0", {}, "-3", 0, 0, {"-3"}},
};

class RotRecAnswers : public KalmetAnswers {};
TEST_P(RotRecAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, RotRecAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The last list holds the outputs expected when a refused command's answer is kept; CMD_123_0_0
// has none.
const RefusedCase kRefused[] = {
    {"CMD_122_0_0", {}, "42", {"42"}},
    {"CMD_123_0_0", {"line"}, "", {}},
    {"CMD_124_0_0", {}, "7", {"7"}},
};

class RotRecRefused : public KalmetRefused {};
TEST_P(RotRecRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, RotRecRefused, ::testing::ValuesIn(kRefused), refused_case_name);

// The cases above go by method name, so this test looks up the rows and compares their codes.
// ASSERT_NE ends the test before a missing row is dereferenced.
TEST(KalmetRotRec, TheCommandsKeepTheirOwnCodes) {
    // The spelled-out std::pair gives the braced list its element type; the two bare entries after
    // it cannot supply one.
    for (const auto& [name, code] : {std::pair{"CMD_122_0_0", 122}, {"CMD_123_0_0", 123}, {"CMD_124_0_0", 124}}) {
        const engine::Command* command = kalmet_table().find(name);
        ASSERT_NE(command, nullptr) << name;
        EXPECT_EQ(command->code, code) << name;
    }
}

}  // namespace
}  // namespace korvel::kalmet::test
