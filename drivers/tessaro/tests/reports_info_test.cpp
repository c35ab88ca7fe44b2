// Daily report with totals, duplicate, the day's payments, the items report, an operator's
// counters and the last document (commands 108 to 113).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_108_0_0", {"2", "5"}, "25"),
    refused_when_checked("CMD_108_0_0", {"1", ""}, "1", "1", -10504),
    always("CMD_109_0_0", {"1"}, "1"),
    refused_when_checked("CMD_109_0_0", {"2"}, "2", "2", -10511),
    refused_when_checked("CMD_109_0_0", {"0"}, "0", "0", -10512),
    refused_when_checked("CMD_109_0_0", {"a"}, "a", "a", -10511),
    always("CMD_110_0_0", {}, ""),
    always("CMD_111_0_0", {"S", "1", "-4"}, "S1,-4"),
    refused_when_checked("CMD_111_0_0", {"SP", "1", "4"}, "S1,4", "SP1,4", -10502),
    refused_when_checked("CMD_111_0_0", {"s", "1", "4"}, "s1,4", "s1,4", -10504),
    refused_when_checked("CMD_111_0_0", {"S", "0", "4"}, "S0,4", "S0,4", -10512),
    refused_when_checked("CMD_111_0_0", {"S", "x", "4"}, "Sx,4", "Sx,4", -10510),
    always("CMD_111_1_0", {"P", "1", "4", "99"}, "P1,4,99"),
    refused_when_checked("CMD_111_1_0", {"P", "1", "4", "x"}, "P1,4,x", "P1,4,x", -10511),
    refused_when_checked("CMD_111_2_0", {""}, "", "", -10500),
    always("CMD_112_0_0", {"16"}, "16"),
    refused_when_checked("CMD_112_0_0", {"x"}, "x", "x", -10510),
    refused_when_checked("CMD_112_0_0", {"17"}, "17", "17", -10511),
    always("CMD_113_0_0", {}, ""),
};

class ReportInfoFields : public TessaroDataField {};
TEST_P(ReportInfoFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ReportInfoFields, ::testing::ValuesIn(kFields), case_name);

const std::vector<std::string> kOperator = {"5", "12", "100.00", "1", "2.00", "0", "0.00",
                                            "1", "3.00", "ANNA", "1234"};

const AnswerCase kAnswers[] = {
    {"CMD_110_0_0", {}, "1.00,2.00,3.00,4.00,5.00,,,,12,244", 0, 0,
     {"1.00", "2.00", "3.00", "4.00", "5.00", "", "", "", "12", "244"}},
    {"CMD_110_0_0", {}, "1.00,2.00,3.00,4.00,5.00,,,,12,x", -10521, 0,
     {"1.00", "2.00", "3.00", "4.00", "5.00", "", "", "", "12", "x"}},
    {"CMD_111_0_0", {"S", "1", "4"}, "F", 0, 0, {"F"}},
    {"CMD_111_2_0", {"S"}, "p", -10515, 0, {"p"}},
    {"CMD_112_0_0", {"1"}, "5,12;100.00,1;2.00,0,0.00;1,3.00,ANNA,1234", 0, 0, kOperator},
    {"CMD_112_0_0", {"1"}, "5,12,x,1,2.00,0,0.00,1,3.00,ANNA,1234", -10516, 0,
     {"5", "12", "x", "1", "2.00", "0", "0.00", "1", "3.00", "ANNA", "1234"}},
    {"CMD_113_0_0", {}, "245", 0, 0, {"245"}},
    {"CMD_113_0_0", {}, "", -10524, 0, {""}},
};

class ReportInfoAnswers : public TessaroAnswers {};
TEST_P(ReportInfoAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ReportInfoAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
