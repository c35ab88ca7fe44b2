// Command 120 with the caller's own data field; commands 122 to 124 run in the family's table.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

const FieldCase kFields[] = {
    // The raw data is never checked or cut.
    always("CMD_120_0_0", {""}, ""),
    always("CMD_120_0_0", {text(219, 'r')}, text(219, 'r')),
    always("CMD_120_0_0", {"a,b\tc"}, "a,b\tc"),
};

class RawDataFields : public DovrelDataField {};
TEST_P(RawDataFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, RawDataFields, ::testing::ValuesIn(kFields), case_name);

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
};

class RawDataRefused : public DovrelRefused {};
TEST_P(RawDataRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Dovrel, RawDataRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
