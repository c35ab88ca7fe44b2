// Commands 108 to 113: daily report with totals, duplicate, the day's payments, the items report,
// an operator's counters and the last document.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

const std::string kTotals = "1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00";

const FieldCase kFields[] = {
    always("CMD_108_0_0", {"0", ""}, "0"),
    always("CMD_108_0_0", {"2", "5"}, "25"),
    refused_when_checked("CMD_108_0_0", {"1", ""}, "1", "1", -10504),
    refused_when_checked("CMD_109_0_0", {"x"}, "x", "x", -10511),
    always("CMD_111_1_0", {"P", "1", "-5", "99"}, "P1,-5,99"),
    refused_when_checked("CMD_111_1_0", {"P", "1", "5", "g"}, "P1,5,g", "P1,5,g", -10511),
    refused_when_checked("CMD_112_0_0", {"a"}, "a", "a", -10510),
};

class DailyFields : public LisketDataField {};
TEST_P(DailyFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, DailyFields, ::testing::ValuesIn(kFields), case_name);

const std::vector<std::string> kReport = {"46", "36.00", "1.00", "2.00", "3.00",
                                          "4.00", "5.00", "6.00", "7.00", "8.00"};
std::vector<std::string> report_with(size_t at, std::string value) {
    std::vector<std::string> outputs = kReport;
    outputs[at] = std::move(value);
    return outputs;
}

const std::vector<std::string> kOperator = {"12", "30", "150.00", "2", "3.00", "1", "0.50", "0", "0.00", "Ann", "0000"};

const AnswerCase kAnswers[] = {
    {"CMD_108_0_0", {"0", ""}, "46,36.00," + kTotals, 0, 0, kReport},
    {"CMD_108_0_0", {"0", ""}, "x,36.00," + kTotals, -10521, 0, report_with(0, "x")},
    {"CMD_108_0_0", {"0", ""}, "46,F," + kTotals, -10516, 0, report_with(1, "F")},
    {"CMD_108_0_0", {"0", ""}, "46,," + kTotals, -10524, 0, report_with(1, "")},
    {"CMD_108_0_0", {"0", ""}, "46,36.00,1.00,2.00,3.00,4.00,5.00,6.00,7.00", -10524, 0, report_with(9, "")},
    {"CMD_110_0_0", {}, "10.00,0.00,0.00,0.00,1.00,,,,46,120", 0, 0,
     {"10.00", "0.00", "0.00", "0.00", "1.00", "", "", "", "46", "120"}},
    {"CMD_110_0_0", {}, "10.00,0.00,0.00,0.00,1.00,,,,46,x", -10521, 0,
     {"10.00", "0.00", "0.00", "0.00", "1.00", "", "", "", "46", "x"}},
    {"CMD_110_0_0", {}, "10.00,0.00,0.00,0.00,1.00,,,,46", -10524, 0,
     {"10.00", "0.00", "0.00", "0.00", "1.00", "", "", "", "46", ""}},
    {"CMD_111_0_0", {"S", "1", "9"}, "P", 0, 0, {"P"}},
    {"CMD_111_1_0", {"S", "1", "9", "1"}, "F", 0, 0, {"F"}},
    // Counters and sums divided by "," or ";" alike.
    {"CMD_112_0_0", {"1"}, "12;30;150.00,2;3.00,1;0.50,0;0.00,Ann,0000", 0, 0, kOperator},
    {"CMD_112_0_0", {"1"}, "12,30,150.00,2,3.00,1,0.50,0,0.00,,", 0, 0, padded({"12", "30", "150.00", "2", "3.00",
                                                                                "1", "0.50", "0", "0.00"}, 11)},
    {"CMD_112_0_0", {"1"}, "12,x,150.00", -10521, 0, padded({"12", "x", "150.00"}, 11)},
    {"CMD_113_0_0", {}, "1207", 0, 0, {"1207"}},
    {"CMD_113_0_0", {}, "D", -10521, 0, {"D"}},
    {"CMD_113_0_0", {}, "", -10524, 0, {""}},
};

class DailyAnswers : public LisketAnswers {};
TEST_P(DailyAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, DailyAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_109_0_0", {"1"}, "", {}},
    {"CMD_113_0_0", {}, "17", {"17"}},
};

class DailyRefused : public LisketRefused {};
TEST_P(DailyRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Lisket, DailyRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::lisket::test
