// Sums by tax group over a period and the subtotal (commands 50 and 51): data fields under the
// switches, and answers with the output checks on and off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

// The two dates are joined by a comma, and a date of seven bytes is cut to its first six (0101261
// to 010126). A flag of 2 is refused with the same -10511 as the non-number x. The adjustment
// follows a comma in CMD_51_0_1 and a semicolon in CMD_51_0_2.
const FieldCase kFields[] = {
    always("CMD_50_0_0", {"010126", "311226"}, "010126,311226"),
    refused_when_checked("CMD_50_0_0", {"0101261", "311226"}, "010126,311226", "0101261,311226", -10502),
    refused_when_checked("CMD_50_0_0", {"010126", ""}, "010126,", "010126,", -10500),
    // The two flags run together; no lower bound.
    always("CMD_51_0_0", {"1", "0"}, "10"),
    always("CMD_51_0_0", {"-1", "-7"}, "-1-7"),
    refused_when_checked("CMD_51_0_0", {"x", "0"}, "x0", "x0", -10511),
    refused_when_checked("CMD_51_0_0", {"", "0"}, "0", "0", -10500),
    refused_when_checked("CMD_51_0_0", {"1", "2"}, "12", "12", -10511),
    // The adjustments need only be there: they are not read as numbers.
    always("CMD_51_0_1", {"1", "1", "ten"}, "11,ten"),
    always("CMD_51_0_2", {"0", "1", "x.5"}, "01;x.5"),
    refused_when_checked("CMD_51_0_1", {"1", "1", ""}, "11,", "11,", -10500),
};

class KalmetSubtotalFields : public KalmetDataField {};
TEST_P(KalmetSubtotalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetSubtotalFields, ::testing::ValuesIn(kFields), case_name);

// The result letter has no comma behind it, so the first item P10.00 fills two outputs, P and
// 10.00. Nine items therefore make ten outputs.
const std::string kPeriod = "P10.00,20.00,30.00,0,0,0,0,0,311226";
const std::vector<std::string> kPeriodOutputs = {"P", "10.00", "20.00", "30.00", "0", "0",
                                                 "0", "0",     "0",     "311226"};
// Ten bytes is the longest sum in the narrow places and 28 in the wide ones; k11, and k28 with a
// further 9, go one byte over.
const std::string kTen = text(10, '9');
const std::string k11 = text(11, '9');
const std::string k28 = text(28, '9');

// A short answer gives -10524 with the checks on, and outputs without an item stay empty: F alone
// fills one of ten. When the first item is empty, both the letter and the first sum come out empty
// and the later items keep their places. An overlong item gives -10513 yet reaches its output
// uncut, as the seven-byte date 3112267 does. The command 51 cases put k11 in the first, seventh,
// eighth and last of the nine places, because the limit depends on the place and the form.
const AnswerCase kAnswers[] = {
    {"CMD_50_0_0", {"010126", "311226"}, kPeriod, 0, 0, kPeriodOutputs},
    {"CMD_50_0_0", {"010126", "311226"}, "F", -10524, 0, padded({"F"}, 10)},
    {"CMD_50_0_0", {"010126", "311226"}, "P1,2,3,4,5,6,7,8", -10524, 0,
     padded({"P", "1", "2", "3", "4", "5", "6", "7", "8"}, 10)},
    {"CMD_50_0_0", {"010126", "311226"}, "P1,2,3,4,5,6,7,8,3112267", -10513, 0,
     {"P", "1", "2", "3", "4", "5", "6", "7", "8", "3112267"}},
    {"CMD_50_0_0", {"010126", "311226"}, ",2,3,4,5,6,7,8,311226", -10524, 0,
     {"", "", "2", "3", "4", "5", "6", "7", "8", "311226"}},
    {"CMD_51_0_0", {"1", "1"}, "1.20,1.20,0,0,0,0,0,0,0", 0, 0, {"1.20", "1.20", "0", "0", "0", "0", "0", "0", "0"}},
    {"CMD_51_0_0", {"1", "1"}, "1.20,1.20,0,0,0,0,0,0", -10524, 0,
     padded({"1.20", "1.20", "0", "0", "0", "0", "0", "0"}, 9)},
    {"CMD_51_0_0", {"1", "1"}, k11 + ",0,0,0,0,0,0,0,0", -10513, 0, {k11, "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"CMD_51_0_0", {"1", "1"}, "0,0,0,0,0,0,0,0," + k11, -10513, 0, {"0", "0", "0", "0", "0", "0", "0", "0", k11}},
    {"CMD_51_0_2", {"1", "1", "1"}, "0,0,0,0,0,0,0," + k11 + ",0", -10513, 0,
     {"0", "0", "0", "0", "0", "0", "0", k11, "0"}},
    // Only in the percentage form may the sums of G and H take 28 bytes.
    {"CMD_51_0_1", {"1", "1", "1"}, kTen + ",0,0,0,0,0,0," + k28 + "," + k28, 0, 0,
     {kTen, "0", "0", "0", "0", "0", "0", k28, k28}},
    {"CMD_51_0_1", {"1", "1", "1"}, "0,0,0,0,0,0," + k11 + ",0,0", -10513, 0,
     {"0", "0", "0", "0", "0", "0", k11, "0", "0"}},
    {"CMD_51_0_1", {"1", "1", "1"}, "0,0,0,0,0,0,0,0," + k28 + "9", -10513, 0,
     {"0", "0", "0", "0", "0", "0", "0", "0", k28 + "9"}},
};

class KalmetSubtotalAnswers : public KalmetAnswers {};
TEST_P(KalmetSubtotalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetSubtotalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmet::test
