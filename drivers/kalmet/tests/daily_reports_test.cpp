// Last fiscal-memory record, day totals, free records, the daily reports, the extra daily
// information and the last document (commands 64, 65, 68, 69, 108, 110, 113, 117 and 118).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

// Options are compared as text, so "02" is refused although "0" passes. An empty option adds
// nothing to the data: with the checks off, {"", "5"} goes out as plain "5", which the printer
// would see in the option's place. The accepted options differ by command: 118 takes "2", while 69
// and 117 refuse "1".
const FieldCase kFields[] = {
    // The option is directly followed by N, which is neither tested nor cut.
    always("CMD_69_0_0", {"0", "N"}, "0N"),
    refused_when_checked("CMD_69_0_0", {"1", "N"}, "1N", "1N", -10504),
    always("CMD_108_0_0", {"0", ""}, "0"),
    refused_when_checked("CMD_108_0_0", {"02", ""}, "02", "02", -10504),
    refused_when_checked("CMD_108_0_0", {"", "5"}, "5", "5", -10500),
    always("CMD_117_0_0", {"0", ""}, "0"),
    refused_when_checked("CMD_117_0_0", {"1", ""}, "1", "1", -10504),
    refused_when_checked("CMD_117_0_0", {"", ""}, "", "", -10500),
    always("CMD_118_0_0", {"2", "text"}, "2text"),
};

class DailyReportFields : public KalmetDataField {};
TEST_P(DailyReportFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, DailyReportFields, ::testing::ValuesIn(kFields), case_name);

const std::string kTotals = "1,2,3,4,5,6,7,8";
// Must stay the comma split of kTotals, because the rows below build both the answer and the
// expected outputs from this pair.
const std::vector<std::string> kTotalsOutputs = {"1", "2", "3", "4", "5", "6", "7", "8"};

// In command 64 the letter and the number share the first item: "P1234" gives "P" and "1234", then
// eight totals and the date make 11 outputs. A lone "F" or a short "P12,5" still succeeds with the
// rest blank, but a missing letter gives -10524 and a wrong one -10515. Commands 65 and 69 are
// stricter: a missing last total is -10524. In command 108 a total of "x" passes and the eleventh
// item is dropped.
const AnswerCase kAnswers[] = {
    {"CMD_64_0_0", {}, "P1234," + kTotals + ",311226", 0, 0, with({"P", "1234"}, with(kTotalsOutputs, {"311226"}))},
    {"CMD_64_0_0", {}, "F", 0, 0, padded({"F"}, 11)},
    {"CMD_64_0_0", {}, "P12,5", 0, 0, padded({"P", "12", "5"}, 11)},
    {"CMD_64_0_0", {}, "p1234," + kTotals + ",311226", -10515, 0,
     with({"p", "1234"}, with(kTotalsOutputs, {"311226"}))},
    {"CMD_64_0_0", {}, "," + kTotals, -10524, 0, padded(with({"", ""}, kTotalsOutputs), 11)},
    {"CMD_65_0_0", {"0"}, kTotals, 0, 0, kTotalsOutputs},
    {"CMD_65_0_0", {"0"}, "1,2,3,4,5,6,7", -10524, 0, padded({"1", "2", "3", "4", "5", "6", "7"}, 8)},
    {"CMD_68_0_0", {}, "1795", 0, 0, {"1795"}},
    {"CMD_68_0_0", {}, "many", -10521, 0, {"many"}},
    // The closure has no presence rule: an empty one fails as not an integer.
    {"CMD_69_0_0", {"0", ""}, "28,10.00," + kTotals, 0, 0, with({"28", "10.00"}, kTotalsOutputs)},
    {"CMD_69_0_0", {"0", ""}, ",10.00," + kTotals, -10521, 0, with({"", "10.00"}, kTotalsOutputs)},
    {"CMD_69_0_0", {"0", ""}, "28,12.5x," + kTotals, -10516, 0, with({"28", "12.5x"}, kTotalsOutputs)},
    {"CMD_69_0_0", {"0", ""}, "28,10.00,1,2,3,4,5,6,7", -10524, 0,
     {"28", "10.00", "1", "2", "3", "4", "5", "6", "7", ""}},
    {"CMD_108_0_0", {"0", ""}, "28,10.00,1,2,x,4,5,6,7,8,9", 0, 0,
     {"28", "10.00", "1", "2", "x", "4", "5", "6", "7", "8"}},
    {"CMD_108_0_0", {"0", ""}, ",10.00," + kTotals, -10521, 0, with({"", "10.00"}, kTotalsOutputs)},
    {"CMD_117_0_0", {"0", ""}, "28,12.50," + kTotals, 0, 0, with({"28", "12.50"}, kTotalsOutputs)},
    {"CMD_117_0_0", {"0", ""}, "28,x," + kTotals, -10516, 0, with({"28", "x"}, kTotalsOutputs)},
    {"CMD_118_0_0", {"2", ""}, "28,12.50,1,2,3,4,5,6,7", -10524, 0,
     {"28", "12.50", "1", "2", "3", "4", "5", "6", "7", ""}},
    // Pay2 to Pay4 are not tested; the receipt number must be an integer.
    {"CMD_110_0_0", {}, "1,2,3,4,5,,,,28,430", 0, 0, {"1", "2", "3", "4", "5", "", "", "", "28", "430"}},
    {"CMD_110_0_0", {}, "1,2,3,4,5,6,7,8", -10524, 0, padded({"1", "2", "3", "4", "5", "6", "7", "8"}, 10)},
    {"CMD_110_0_0", {}, "1,2,3,4,5,6,7,8,28,x", -10521, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "28", "x"}},
    {"CMD_110_0_0", {}, "1,2,3,4,,6,7,8,28,430", -10524, 0, {"1", "2", "3", "4", "", "6", "7", "8", "28", "430"}},
    {"CMD_113_0_0", {}, "513", 0, 0, {"513"}},
    {"CMD_113_0_0", {}, "", -10524, 0, {""}},
    {"CMD_113_0_0", {}, "5x,1", -10521, 0, {"5x"}},
};

class DailyReportAnswers : public KalmetAnswers {};
TEST_P(DailyReportAnswers, OutputsAndResult) { expect_outputs_and_result(); }
// Several rows share a command, and googletest needs a unique name for each case, so the name
// generator has to tell such rows apart.
INSTANTIATE_TEST_SUITE_P(Kalmet, DailyReportAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// These rows carry no result code; the last field is what the outputs hold when the answer of a
// failed command is kept. It is split and padded as for an accepted one: "P12" becomes "P", "12"
// and nine blanks, 11 in all.
const RefusedCase kRefused[] = {
    {"CMD_64_0_0", {}, "P12", padded({"P", "12"}, 11)},
    {"CMD_69_0_0", {"0", ""}, "28,10.00", padded({"28", "10.00"}, 10)},
    {"CMD_118_0_0", {"0", ""}, "28", padded({"28"}, 10)},
};

class DailyReportRefused : public KalmetRefused {};
// Covers the failure both with and without keeping the answer, so a change to how refused answers
// are split shows up here as well as in the answer table.
TEST_P(DailyReportRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Kalmet, DailyReportRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::kalmet::test
