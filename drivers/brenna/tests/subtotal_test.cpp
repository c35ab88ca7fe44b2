// Sums by tax group over a period and the subtotal (commands 50 and 51): data fields under the
// switches, and answers with the output checks on and off.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_50_0_0", {"010124", "311224"}, "010124,311224"),
    refused_when_checked("CMD_50_0_0", {"0101245", "311224"}, "010124,311224", "0101245,311224", -10502),
    // The two flags stand side by side.
    always("CMD_51_0_0", {"1", "0"}, "10"),
    // The percentage and the sum are only required to be there.
    always("CMD_51_0_1", {"1", "1", "any text"}, "11,any text"),
    always("CMD_51_0_2", {"0", "1", "-2.50"}, "01;-2.50"),
    refused_when_checked("CMD_51_0_1", {"1", "1", ""}, "11,", "11,", -10500),
};

class BrennaSubtotalFields : public BrennaDataField {};
TEST_P(BrennaSubtotalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaSubtotalFields, ::testing::ValuesIn(kFields), case_name);

const std::string kSums = "12.00,1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00";
const std::vector<std::string> kSumOutputs = {"12.00", "1.00", "2.00", "3.00", "4.00",
                                              "5.00",  "6.00", "7.00", "8.00"};
const std::string k20 = text(20, '9');

const AnswerCase kAnswers[] = {
    // The result letter leads the sum of group A.
    {"CMD_50_0_0", {"010124", "311224"}, "P1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00,311224", 0, 0,
     {"P", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "311224"}},
    {"CMD_50_0_0", {"010124", "311224"}, "P,2.00,3.00,4.00,5.00,6.00,7.00,8.00,311224", -10524, 0,
     {"P", "", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "311224"}},
    {"CMD_50_0_0", {"010124", "311224"}, "P1,2,3,4,5,6,7,8,3112245", -10513, 0,
     {"P", "1", "2", "3", "4", "5", "6", "7", "8", "3112245"}},
    {"CMD_50_0_0", {"010124", "311224"}, ",2,3,4,5,6,7,8,311224", -10524, 0,
     {"", "", "2", "3", "4", "5", "6", "7", "8", "311224"}},
    {"CMD_51_0_0", {"1", "1"}, kSums, 0, 0, kSumOutputs},
    {"CMD_51_0_0", {"1", "1"}, kSums + ",extra", 0, 0, kSumOutputs},
    {"CMD_51_0_0", {"1", "1"}, "12.00,1,2,3,4,5,6,7", -10524, 0,
     padded({"12.00", "1", "2", "3", "4", "5", "6", "7"}, 9)},
    {"CMD_51_0_0", {"1", "1"}, "12345678901,1,2,3,4,5,6,7,8", -10513, 0,
     {"12345678901", "1", "2", "3", "4", "5", "6", "7", "8"}},
    // Groups G and H may have 28 bytes with a percentage, 10 otherwise.
    {"CMD_51_0_1", {"1", "1", "5"}, "12.00,1,2,3,4,5,6," + k20 + ",8", 0, 0,
     {"12.00", "1", "2", "3", "4", "5", "6", k20, "8"}},
    {"CMD_51_0_1", {"1", "1", "5"}, "12.00,1,2,3,4,5,6,7," + text(29, '9'), -10513, 0,
     {"12.00", "1", "2", "3", "4", "5", "6", "7", text(29, '9')}},
    {"CMD_51_0_0", {"1", "1"}, "12.00,1,2,3,4,5,6," + k20 + ",8", -10513, 0,
     {"12.00", "1", "2", "3", "4", "5", "6", k20, "8"}},
    {"CMD_51_0_2", {"1", "1", "5"}, "12.00,1,2,3,4,5,6," + k20 + ",8", -10513, 0,
     {"12.00", "1", "2", "3", "4", "5", "6", k20, "8"}},
};

class BrennaSubtotalAnswers : public BrennaAnswers {};
TEST_P(BrennaSubtotalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaSubtotalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::brenna::test
