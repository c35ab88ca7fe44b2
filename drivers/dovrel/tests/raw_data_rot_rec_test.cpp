// Command 120 with the caller's own data field, the record-number reads of commands 122 and 124
// (whose answers are raised into code page 1251 as usual) and the text of command 123.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

const FieldCase kFields[] = {
    // The raw data is never checked or cut.
    always("CMD_120_0_0", {""}, ""),
    always("CMD_120_0_0", {text(219, 'r')}, text(219, 'r')),
    always("CMD_120_0_0", {"a,b\tc"}, "a,b\tc"),
    always("CMD_122_0_0", {}, ""),
    always("CMD_123_0_0", {text(100)}, text(100)),
    refused_when_checked("CMD_123_0_0", {text(101)}, text(100), text(101), -10502),
    refused_when_checked("CMD_123_0_0", {""}, "", "", -10500),
    always("CMD_124_0_0", {}, ""),
};

class RawDataRotRecFields : public DovrelDataField {};
TEST_P(RawDataRotRecFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, RawDataRotRecFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_122_0_0", {}, "12,34", 0, 0, {"12"}},
    {"CMD_124_0_0", {}, "x", -10521, 0, {"x"}},
    {"CMD_124_0_0", {}, "", -10524, 0, {""}},
    // Printer bytes are raised into code page 1251 before the split: 0xB0 becomes 0xF0.
    {"CMD_122_0_0", {}, "\xB0", -10521, 0, {"\xF0"}},
};

class RawDataRotRecAnswers : public DovrelAnswers {};
TEST_P(RawDataRotRecAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, RawDataRotRecAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// More raw data than a frame carries is refused before anything is sent, cut or not: a command
// cut short would not be the caller's command.
TEST_F(DovrelTest, RawDataLongerThanAFrameIsRefused) {
    answer_everything_empty();
    for (bool autocut : {true, false}) {
        link().AUTOCUT_ON = autocut;
        EXPECT_EQ(driver->CMD_120_0_0(text(300, 'r')), -3);
    }
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    const auto logs = log_texts();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back(), "TDovrel_BGR_KL.CMD_120_0_0.CONSTRUCT_INPUT: a data field of 300 bytes is refused, a "
                           "frame carries at most 219");
}

const RefusedCase kRefused[] = {
    {"CMD_120_0_0", {"x"}, "", {}},
    {"CMD_122_0_0", {}, "5", {"5"}},
    {"CMD_123_0_0", {"text"}, "", {}},
};

class RawDataRotRecRefused : public DovrelRefused {};
TEST_P(RawDataRotRecRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Dovrel, RawDataRotRecRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
