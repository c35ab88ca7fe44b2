// Sums by tax group over a period and the subtotal of the open receipt (commands 50 and 51).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

const std::string kSums = "12.50,1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00";
const std::vector<std::string> kSumOutputs = {"12.50", "1.00", "2.00", "3.00", "4.00",
                                              "5.00",  "6.00", "7.00", "8.00"};

const FieldCase kFields[] = {
    always("CMD_50_0_0", {"010124", "311224"}, "010124,311224"),
    refused_when_checked("CMD_50_0_0", {"0101245", "311224"}, "010124,311224", "0101245,311224", -10502),
    refused_when_checked("CMD_50_0_0", {"010124", ""}, "010124,", "010124,", -10500),
    always("CMD_51_0_0", {"1", "0"}, "10"),
    always("CMD_51_0_0", {"-1", "1"}, "-11"),
    always("CMD_51_0_1", {"1", "0", "-5.00"}, "10,-5.00"),
    always("CMD_51_0_2", {"0", "1", "abc"}, "01;abc"),
    refused_when_checked("CMD_51_0_1", {"2", "0", "1"}, "20,1", "20,1", -10511),
    refused_when_checked("CMD_51_0_1", {"x", "0", "1"}, "x0,1", "x0,1", -10511),
    refused_when_checked("CMD_51_0_1", {"1", "0", ""}, "10,", "10,", -10500),
    refused_when_checked("CMD_51_0_2", {"1", "", "1"}, "1;1", "1;1", -10500),
};

class SubtotalFields : public LisketDataField {};
TEST_P(SubtotalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, SubtotalFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_50_0_0", {"010124", "311224"}, "P12.50,0.00,0.00,0.00,0.00,0.00,0.00,0.00,311224", 0, 0,
     {"P", "12.50", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "311224"}},
    {"CMD_50_0_0", {"010124", "311224"}, "P12.50,0.00,0.00,0.00,0.00", -10524, 0,
     padded({"P", "12.50", "0.00", "0.00", "0.00", "0.00"}, 10)},
    {"CMD_50_0_0", {"010124", "311224"}, "P1,0,0,0,0,0,0,0,3112245", -10513, 0,
     {"P", "1", "0", "0", "0", "0", "0", "0", "0", "3112245"}},
    {"CMD_51_0_0", {"1", "1"}, kSums, 0, 0, kSumOutputs},
    {"CMD_51_0_1", {"1", "1", "5"}, "12345678901,1,2,3,4,5,6,7,8", -10513, 0,
     {"12345678901", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_51_0_1", {"1", "1", "5"}, "1,1,2,3,4,5,6,7,12345678901", -10513, 0,
     {"1", "1", "2", "3", "4", "5", "6", "7", "12345678901"}},
    {"CMD_51_0_2", {"1", "1", "5"}, "1,1,2,3,4,5,6,7", -10524, 0, padded({"1", "1", "2", "3", "4", "5", "6", "7"}, 9)},
};

class SubtotalAnswers : public LisketAnswers {};
TEST_P(SubtotalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, SubtotalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::lisket::test
