// The items report over a range of item numbers, within a group, or with the option alone
// (command 111).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

// Each case gives the method, its inputs and the data field sent. In a refused case the two texts
// are the field with overlong inputs cut and uncut (SP goes out as S or whole), and the number is
// the result with the input checks on. The option runs into the first number, and a range that
// ends below its start passes (P5,-3). Group 99 passes, 0 gives -10512, and 100 shares -10511 with
// the non-number g.
const FieldCase kFields[] = {
    always("CMD_111_0_0", {"P", "5", "-3"}, "P5,-3"),
    always("CMD_111_1_0", {"S", "1", "100", "99"}, "S1,100,99"),
    refused_when_checked("CMD_111_2_0", {"s"}, "s", "s", -10504),
    refused_when_checked("CMD_111_2_0", {"SP"}, "S", "SP", -10502),
    refused_when_checked("CMD_111_2_0", {""}, "", "", -10500),
    refused_when_checked("CMD_111_0_0", {"S", "1", "y"}, "S1,y", "S1,y", -10510),
    refused_when_checked("CMD_111_1_0", {"S", "1", "100", "100"}, "S1,100,100", "S1,100,100", -10511),
    refused_when_checked("CMD_111_1_0", {"S", "1", "100", "0"}, "S1,100,0", "S1,100,0", -10512),
    refused_when_checked("CMD_111_1_0", {"S", "1", "100", "g"}, "S1,100,g", "S1,100,g", -10511),
};

class ItemReportFields : public KalmetDataField {};
TEST_P(ItemReportFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, ItemReportFields, ::testing::ValuesIn(kFields), case_name);

// The two numbers after the answer are the results with the output checks on and off. Items past
// the first are dropped without an error, and an empty first item is not skipped in favour of the
// P behind it.
const AnswerCase kAnswers[] = {
    {"CMD_111_1_0", {"S", "1", "100", "1"}, "F,more", 0, 0, {"F"}},
    {"CMD_111_2_0", {"S"}, ",P", -10524, 0, {""}},
};

class ItemReportAnswers : public KalmetAnswers {};
TEST_P(ItemReportAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, ItemReportAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmet::test
