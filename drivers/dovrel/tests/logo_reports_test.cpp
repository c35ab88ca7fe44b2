// The closure reports of commands 117 and 118; the rows of the logo run in the family's table.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// The two inputs are joined without a separator, so {"0", "1"} is sent as "01". The second may be
// empty, and it is the first input "1" that earns -10504, since "2" passes with the same empty
// second.
const FieldCase kFields[] = {
    always("CMD_117_0_0", {"0", "1"}, "01"),
    always("CMD_117_0_0", {"2", ""}, "2"),
    refused_when_checked("CMD_117_0_0", {"1", ""}, "1", "1", -10504),
    always("CMD_118_0_0", {"0", "1"}, "01"),
};

class LogoReportFields : public DovrelDataField {};
TEST_P(LogoReportFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, LogoReportFields, ::testing::ValuesIn(kFields), case_name);

// A bad field does not stop the split: all ten outputs are still filled. The second must be a
// number ("x" gives -10516), and an empty first fails as no integer with -10521.
const AnswerCase kAnswers[] = {
    {"CMD_117_0_0", {"2", ""}, "19,x,1,2,3,4,5,6,7,8", -10516, 0, {"19", "x", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_118_0_0", {"2", ""}, ",3.50,1,2,3,4,5,6,7,8", -10521, 0,
     {"", "3.50", "1", "2", "3", "4", "5", "6", "7", "8"}},
};

class LogoReportAnswers : public DovrelAnswers {};
TEST_P(LogoReportAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, LogoReportAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// A short answer still yields ten outputs: "19" first, then nine empty ones.
const RefusedCase kRefused[] = {
    {"CMD_118_0_0", {"0", ""}, "19", padded({"19"}, 10)},
};

class LogoReportRefused : public DovrelRefused {};
TEST_P(LogoReportRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Dovrel, LogoReportRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
