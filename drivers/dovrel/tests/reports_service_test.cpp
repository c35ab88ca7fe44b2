// The daily financial report, service cash, diagnostic printout, fiscal-memory reports, the state
// of the fiscal receipt and the sound signal (commands 69 to 80).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// The code for an empty input depends on the command: CMD_70_0_0 reads it as a bad number
// (-10505), CMD_73_0_0 reports it as missing (-10500), and CMD_69_0_0 accepts an empty second
// input. Dates in CMD_79_0_0 hold six characters, so "0103240" goes out as "010324" with
// AUTOCUT_ON, in full without it, and gives -10502 when inputs are checked.
const FieldCase kFields[] = {
    always("CMD_69_0_0", {"0", ""}, "0"),
    always("CMD_69_0_0", {"2", "1"}, "21"),
    refused_when_checked("CMD_69_0_0", {"1", ""}, "1", "1", -10504),
    always("CMD_70_0_0", {"-12.50"}, "-12.50"),
    refused_when_checked("CMD_70_0_0", {""}, "", "", -10505),
    always("CMD_71_0_0", {}, ""),
    always("CMD_73_0_0", {"1", "20"}, "1,20"),
    refused_when_checked("CMD_73_0_0", {"1", ""}, "1,", "1,", -10500),
    always("CMD_76_0_0", {}, "T"),
    always("CMD_79_0_0", {"010324", "050324"}, "010324,050324"),
    refused_when_checked("CMD_79_0_0", {"0103240", "050324"}, "010324,050324", "0103240,050324", -10502),
    // The sound data is never checked, even with input checks on.
    always("CMD_80_0_0", {""}, ""),
    always("CMD_80_0_0", {"440,100"}, "440,100"),
};

class ReportServiceFields : public DovrelDataField {};
TEST_P(ReportServiceFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ReportServiceFields, ::testing::ValuesIn(kFields), case_name);

// Each failing row breaks one field, so its code shows which check fired: "x" for an amount gives
// -10516, a missing last field -10524, and "10" in the one-character first output of CMD_76_0_0
// gives -10513. An empty first field in CMD_70_0_0 is judged as a wrong value, -10515, not as a
// missing one. With output checks off every row returns 0 and hands out the same outputs.
const AnswerCase kAnswers[] = {
    {"CMD_69_0_0", {"2", ""}, "19,3.50,1,2,3,4,5,6,7,8", 0, 0, {"19", "3.50", "1", "2", "3", "4", "5", "6", "7", "8"}},
    // The closure has no presence rule: empty, it fails as no integer.
    {"CMD_69_0_0", {"2", ""}, ",3.50,1,2,3,4,5,6,7,8", -10521, 0, {"", "3.50", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_69_0_0", {"2", ""}, "19,x,1,2,3,4,5,6,7,8", -10516, 0, {"19", "x", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_69_0_0", {"2", ""}, "19,3.50,1,2,3,4,5,6,7", -10524, 0,
     padded({"19", "3.50", "1", "2", "3", "4", "5", "6", "7"}, 10)},
    {"CMD_70_0_0", {"10"}, "P,10.00,10.00,0.00", 0, 0, {"P", "10.00", "10.00", "0.00"}},
    {"CMD_70_0_0", {"10"}, ",10.00,10.00,0.00", -10515, 0, {"", "10.00", "10.00", "0.00"}},
    {"CMD_70_0_0", {"10"}, "F,x,10.00,0.00", -10516, 0, {"F", "x", "10.00", "0.00"}},
    {"CMD_76_0_0", {}, "1,2,3.50,0.00", 0, 0, {"1", "2", "3.50", "0.00"}},
    {"CMD_76_0_0", {}, "10,2,3.50,0.00", -10513, 0, {"10", "2", "3.50", "0.00"}},
    {"CMD_76_0_0", {}, "1,2,3.50", -10524, 0, {"1", "2", "3.50", ""}},
    {"CMD_76_0_0", {}, "1,2,3.50,x", -10516, 0, {"1", "2", "3.50", "x"}},
};

class ReportServiceAnswers : public DovrelAnswers {};
TEST_P(ReportServiceAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ReportServiceAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// Commands without outputs expect an empty list, so for them the failure shows in the result
// alone. For CMD_69_0_0 the two fields received are followed by eight empty outputs.
const RefusedCase kRefused[] = {
    {"CMD_69_0_0", {"0", ""}, "19,0.00", padded({"19", "0.00"}, 10)},
    {"CMD_70_0_0", {"1"}, "F,1,2,3", {"F", "1", "2", "3"}},
    {"CMD_71_0_0", {}, "", {}},
    {"CMD_73_0_0", {"1", "2"}, "", {}},
    {"CMD_79_0_0", {"010324", "050324"}, "", {}},
    {"CMD_80_0_0", {""}, "", {}},
};

class ReportServiceRefused : public DovrelRefused {};
TEST_P(ReportServiceRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Dovrel, ReportServiceRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
