// The logo rows and the further daily reports (commands 115, 117 and 118).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

// These eight amounts close the answers of commands 117 and 118; after "46,36.00," they make up
// the ten comma-separated items listed in kReport.
const std::string kTotals = "1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00";

// The two texts of a refused case are equal here, as none of these inputs gets shortened. The row
// number runs from 0 to 95: 96 gives -10511, -1 gives -10512 and the non-number 5a shares the code
// of 96. Commands 117 and 118 join their inputs without a separator, so "2" and "5" are sent as
// "25", and an empty second input leaves just "0".
const FieldCase kFields[] = {
    always("CMD_115_0_0", {"0", "ABCD"}, "0,ABCD"),
    always("CMD_115_0_0", {"95", "A,B"}, "95,A,B"),
    refused_when_checked("CMD_115_0_0", {"96", "A"}, "96,A", "96,A", -10511),
    refused_when_checked("CMD_115_0_0", {"-1", "A"}, "-1,A", "-1,A", -10512),
    refused_when_checked("CMD_115_0_0", {"5a", "A"}, "5a,A", "5a,A", -10511),
    refused_when_checked("CMD_115_0_0", {"", "A"}, ",A", ",A", -10500),
    refused_when_checked("CMD_115_0_0", {"7", ""}, "7,", "7,", -10500),
    always("CMD_117_0_0", {"0", ""}, "0"),
    always("CMD_117_0_0", {"2", "5"}, "25"),
    refused_when_checked("CMD_117_0_0", {"1", ""}, "1", "1", -10504),
    always("CMD_118_0_0", {"2", "5"}, "25"),
    refused_when_checked("CMD_118_0_0", {"", "5"}, "5", "5", -10500),
};

class LogoReportFields : public LisketDataField {};
TEST_P(LogoReportFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, LogoReportFields, ::testing::ValuesIn(kFields), case_name);

const std::vector<std::string> kReport = {"46", "36.00", "1.00", "2.00", "3.00",
                                          "4.00", "5.00", "6.00", "7.00", "8.00"};

// A failing code does not empty the outputs: an empty first item gives -10521 and "x" as the
// second gives -10516, yet the other items are still delivered. With nine items instead of ten the
// result is -10524.
const AnswerCase kAnswers[] = {
    // A row read back keeps its commas.
    {"CMD_115_1_0", {"7"}, "00FF00,FF", 0, 0, {"00FF00,FF"}},
    {"CMD_115_1_0", {"7"}, ",FF", 0, 0, {",FF"}},
    {"CMD_115_1_0", {"7"}, "", -10524, 0, {""}},
    {"CMD_117_0_0", {"0", ""}, "46,36.00," + kTotals, 0, 0, kReport},
    {"CMD_118_0_0", {"0", ""}, ",36.00," + kTotals, -10521, 0,
     {"", "36.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00"}},
    {"CMD_117_0_0", {"0", ""}, "46,x," + kTotals, -10516, 0,
     {"46", "x", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00"}},
    {"CMD_118_0_0", {"2", ""}, "46,36.00,1.00,2.00,3.00,4.00,5.00,6.00,7.00", -10524, 0,
     padded({"46", "36.00", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00"}, 10)},
};

class LogoReportAnswers : public LisketAnswers {};
TEST_P(LogoReportAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, LogoReportAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// CMD_115_0_0 has no outputs, so its list is empty; CMD_117_0_0 has all ten to keep.
const RefusedCase kRefused[] = {
    {"CMD_115_0_0", {"1", "FF"}, "", {}},
    {"CMD_117_0_0", {"0", ""}, "46,36.00," + kTotals, kReport},
};

class LogoReportRefused : public LisketRefused {};
TEST_P(LogoReportRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Lisket, LogoReportRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::lisket::test
