// Sums by tax group over a period and the subtotal (commands 50 and 51): data fields under the
// switches, and answers with the output checks on and off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_50_0_0", {"010126", "311226"}, "010126,311226"),
    refused_when_checked("CMD_50_0_0", {"0101260", "311226"}, "010126,311226", "0101260,311226", -10502),
    refused_when_checked("CMD_50_0_0", {"010126", ""}, "010126,", "010126,", -10500),
    // The two flags stand side by side; no lower bound.
    always("CMD_51_0_0", {"1", "0"}, "10"),
    always("CMD_51_0_0", {"-1", "-3"}, "-1-3"),
    always("CMD_51_0_2", {"1", "0", "2.50"}, "10;2.50"),
    // Neither the percent nor the sum is tested as a number.
    always("CMD_51_0_1", {"0", "0", "much"}, "00,much"),
    refused_when_checked("CMD_51_0_0", {"x", "0"}, "x0", "x0", -10511),
    refused_when_checked("CMD_51_0_0", {"", "0"}, "0", "0", -10500),
};

class KalmetDSubtotalFields : public KalmetDDataField {};
TEST_P(KalmetDSubtotalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDSubtotalFields, ::testing::ValuesIn(kFields), case_name);

const std::string kSums = "12.00,1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00";
const std::vector<std::string> kSumOutputs = {"12.00", "1.00", "2.00", "3.00", "4.00",
                                              "5.00",  "6.00", "7.00", "8.00"};
const std::string k20 = text(20, '9');

const AnswerCase kAnswers[] = {
    // The result letter leads the sum of group A.
    {"CMD_50_0_0", {"010126", "311226"}, "P1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00,311226", 0, 0,
     {"P", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "311226"}},
    {"CMD_50_0_0", {"010126", "311226"}, "P,2.00,3.00,4.00,5.00,6.00,7.00,8.00,311226", -10524, 0,
     {"P", "", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "311226"}},
    {"CMD_50_0_0", {"010126", "311226"}, "P1,2,3,4,5,6,7,8,3112260", -10513, 0,
     {"P", "1", "2", "3", "4", "5", "6", "7", "8", "3112260"}},
    {"CMD_51_0_0", {"1", "0"}, kSums, 0, 0, kSumOutputs},
    {"CMD_51_0_0", {"1", "0"}, "12.00", -10524, 0, padded({"12.00"}, 9)},
    {"CMD_51_0_2", {"1", "0", "1"}, kSums + ",9,10", 0, 0, kSumOutputs},
    // Groups G and H may take 28 bytes after a percent, 10 otherwise.
    {"CMD_51_0_1", {"1", "0", "1"}, "1,2,3,4,5,6,7," + k20 + ",8", 0, 0, {"1", "2", "3", "4", "5", "6", "7", k20, "8"}},
    {"CMD_51_0_0", {"1", "0"}, "1,2,3,4,5,6,7," + k20 + ",8", -10513, 0, {"1", "2", "3", "4", "5", "6", "7", k20, "8"}},
    {"CMD_51_0_1", {"1", "0", "1"}, "1,2,3,4,5,6,7,8," + text(29, '9'), -10513, 0,
     {"1", "2", "3", "4", "5", "6", "7", "8", text(29, '9')}},
};

class KalmetDSubtotalAnswers : public KalmetDAnswers {};
TEST_P(KalmetDSubtotalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDSubtotalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
