// The daily report with its totals, the duplicate, the day's payments, the items report, an
// operator's figures and the last document (commands 108 to 113): data fields under the switches
// and answers with the output checks on and off.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_108_0_0", {"2", ""}, "2"),
    refused_when_checked("CMD_108_0_0", {"1", ""}, "1", "1", -10504),
    refused_when_checked("CMD_108_0_0", {"", "N"}, "N", "N", -10500),
    // The range follows the option at once; its end may lie below its start.
    always("CMD_111_0_0", {"S", "10", "2"}, "S10,2"),
    refused_when_checked("CMD_111_0_0", {"SP", "1", "2"}, "S1,2", "SP1,2", -10502),
    refused_when_checked("CMD_111_0_0", {"s", "1", "2"}, "s1,2", "s1,2", -10504),
    refused_when_checked("CMD_111_0_0", {"S", "0", "2"}, "S0,2", "S0,2", -10512),
    always("CMD_111_1_0", {"P", "1", "20", "99"}, "P1,20,99"),
    refused_when_checked("CMD_111_1_0", {"P", "1", "20", "100"}, "P1,20,100", "P1,20,100", -10511),
    refused_when_checked("CMD_111_1_0", {"P", "1", "20", "0"}, "P1,20,0", "P1,20,0", -10512),
    refused_when_checked("CMD_111_1_0", {"P", "1", "20", "g"}, "P1,20,g", "P1,20,g", -10511),
};

class ReportsCountersFields : public BrennaDataField {};
TEST_P(ReportsCountersFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, ReportsCountersFields, ::testing::ValuesIn(kFields), case_name);

const std::string kGroups = "1,2,3,4,5,6,7,8";
const std::vector<std::string> kGroupOutputs = {"1", "2", "3", "4", "5", "6", "7", "8"};
const std::vector<std::string> kOperator = {"12", "40", "120.00", "2", "1.00", "1", "0.50", "0", "0.00",
                                            "Ivan", "0000"};

const AnswerCase kAnswers[] = {
    {"CMD_108_0_0", {"0", ""}, "212,36.00," + kGroups, 0, 0, with({"212", "36.00"}, kGroupOutputs)},
    {"CMD_108_0_0", {"0", ""}, ",36.00," + kGroups, -10521, 0, with({"", "36.00"}, kGroupOutputs)},
    {"CMD_108_0_0", {"0", ""}, "212,36.00,1,2,3,4,5,6,7", -10524, 0,
     padded({"212", "36.00", "1", "2", "3", "4", "5", "6", "7"}, 10)},
    // The sums of payment types 2 to 4 are never tested.
    {"CMD_110_0_0", {}, "10.00,0.00,0.00,0.00,1.00,,,,212,4388", 0, 0,
     {"10.00", "0.00", "0.00", "0.00", "1.00", "", "", "", "212", "4388"}},
    {"CMD_110_0_0", {}, "10.00,0.00,0.00,0.00,1.00,x,y,z,212,12a", -10521, 0,
     {"10.00", "0.00", "0.00", "0.00", "1.00", "x", "y", "z", "212", "12a"}},
    {"CMD_110_0_0", {}, "10.00,0.00,0.00,0.00,,,,,212,1", -10524, 0,
     {"10.00", "0.00", "0.00", "0.00", "", "", "", "", "212", "1"}},
    {"CMD_111_2_0", {"S"}, "F", 0, 0, {"F"}},
    {"CMD_111_0_0", {"S", "1", "2"}, "P,5", 0, 0, {"P"}},
    {"CMD_111_1_0", {"S", "1", "2", "3"}, "X", -10515, 0, {"X"}},
    {"CMD_112_0_0", {"1"}, "12,40;120.00,2;1.00,1;0.50,0;0.00,Ivan,0000", 0, 0, kOperator},
    // A "," or ";" in the name ends it: the rest lands in the password, which is not tested.
    {"CMD_112_0_0", {"1"}, "12,40;120.00,2;1.00,1;0.50,0;0.00,Ivan;Petrov,0000", 0, 0,
     with({"12", "40", "120.00", "2", "1.00", "1", "0.50", "0", "0.00"}, {"Ivan", "Petrov"})},
    {"CMD_112_0_0", {"1"}, "12,40;x,2;1.00,1;0.50,0;0.00,Ivan,0000", -10516, 0,
     with({"12", "40", "x", "2", "1.00", "1", "0.50", "0", "0.00"}, {"Ivan", "0000"})},
    {"CMD_112_0_0", {"1"}, "12,4x;120.00,2;1.00,1;0.50,0;0.00", -10521, 0,
     padded({"12", "4x", "120.00", "2", "1.00", "1", "0.50", "0", "0.00"}, 11)},
    {"CMD_113_0_0", {}, "123,9", 0, 0, {"123"}},
    {"CMD_113_0_0", {}, "12.5", -10521, 0, {"12.5"}},
};

class ReportsCountersAnswers : public BrennaAnswers {};
TEST_P(ReportsCountersAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, ReportsCountersAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_109_0_0", {"1"}, "", {}},
    {"CMD_113_0_0", {}, "77", {"77"}},
};

class ReportsCountersRefused : public BrennaRefusedInFiscalMode {};
TEST_P(ReportsCountersRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_refusal(); }
INSTANTIATE_TEST_SUITE_P(Brenna, ReportsCountersRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::brenna::test
