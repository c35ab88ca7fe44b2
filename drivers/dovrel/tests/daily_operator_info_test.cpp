// The daily report with the day's totals, duplicate receipt, the day's sums by payment type, the
// items report, operator data and the last document (commands 108 to 113).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_108_0_0", {"0", ""}, "0"),
    refused_when_checked("CMD_108_0_0", {"1", ""}, "1", "1", -10504),
    always("CMD_109_0_0", {"1"}, "1"),
    refused_when_checked("CMD_109_0_0", {"2"}, "2", "2", -10511),
    refused_when_checked("CMD_109_0_0", {"0"}, "0", "0", -10512),
    refused_when_checked("CMD_109_0_0", {"x"}, "x", "x", -10511),
    always("CMD_110_0_0", {}, ""),
    always("CMD_111_0_0", {"S", "5", "0"}, "S5,0"),
    always("CMD_111_0_0", {"P", "9", "999999999"}, "P9,999999999"),
    refused_when_checked("CMD_111_0_0", {"SP", "1", "2"}, "S1,2", "SP1,2", -10502),
    refused_when_checked("CMD_111_0_0", {"s", "1", "2"}, "s1,2", "s1,2", -10504),
    refused_when_checked("CMD_111_0_0", {"S", "0", "2"}, "S0,2", "S0,2", -10512),
    refused_when_checked("CMD_111_0_0", {"S", "1", "1000000000"}, "S1,1000000000", "S1,1000000000", -10511),
    always("CMD_111_1_0", {"S", "1", "2", "99"}, "S1,2,99"),
    refused_when_checked("CMD_111_1_0", {"S", "1", "2", "100"}, "S1,2,100", "S1,2,100", -10511),
    refused_when_checked("CMD_111_1_0", {"S", "1", "2", "0"}, "S1,2,0", "S1,2,0", -10512),
    refused_when_checked("CMD_111_1_0", {"S", "1", "2", "x"}, "S1,2,x", "S1,2,x", -10511),
    always("CMD_111_2_0", {"P"}, "P"),
    always("CMD_112_0_0", {"16"}, "16"),
    refused_when_checked("CMD_112_0_0", {"x"}, "x", "x", -10510),
    refused_when_checked("CMD_112_0_0", {"17"}, "17", "17", -10511),
    refused_when_checked("CMD_112_0_0", {"0"}, "0", "0", -10512),
    always("CMD_113_0_0", {}, ""),
};

class DailyFields : public DovrelDataField {};
TEST_P(DailyFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, DailyFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_108_0_0", {"2", ""}, ",3.50,1,2,3,4,5,6,7,8", -10521, 0,
     {"", "3.50", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_110_0_0", {}, "1,2,3,4,5,,,,19,297", 0, 0, {"1", "2", "3", "4", "5", "", "", "", "19", "297"}},
    {"CMD_110_0_0", {}, "1,2,3,4,5,6,7,8,19,x", -10521, 0, {"1", "2", "3", "4", "5", "6", "7", "8", "19", "x"}},
    {"CMD_111_0_0", {"S", "1", "2"}, "F", 0, 0, {"F"}},
    {"CMD_111_2_0", {"S"}, "E", -10515, 0, {"E"}},
    {"CMD_112_0_0", {"1"}, "3;12,45.00;1,1.00;0,0.00;0,0.00,Ivan,0000", 0, 0,
     {"3", "12", "45.00", "1", "1.00", "0", "0.00", "0", "0.00", "Ivan", "0000"}},
    {"CMD_112_0_0", {"1"}, "3;12,45.00;1,x;0,0.00;0,0.00,,", -10516, 0,
     {"3", "12", "45.00", "1", "x", "0", "0.00", "0", "0.00", "", ""}},
    {"CMD_113_0_0", {}, "342", 0, 0, {"342"}},
    {"CMD_113_0_0", {}, "x", -10521, 0, {"x"}},
};

class DailyAnswers : public DovrelAnswers {};
TEST_P(DailyAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, DailyAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_109_0_0", {"1"}, "", {}},
    {"CMD_111_1_0", {"S", "1", "2", "3"}, "F", {"F"}},
    {"CMD_113_0_0", {}, "1", {"1"}},
};

class DailyRefused : public DovrelRefused {};
TEST_P(DailyRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, DailyRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
