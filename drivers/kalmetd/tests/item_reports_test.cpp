// The items report (command 111): data fields under the switches and the printer's result letter.
#include "row_case_tables.h"

namespace korvel::kalmetd::test {
namespace {

const FieldCase kFields[] = {
    // The option letter is followed at once by the first item number.
    always("CMD_111_0_0", {"S", "1", "100"}, "S1,100"),
    always("CMD_111_0_0", {"P", "50", "0"}, "P50,0"),
    always("CMD_111_1_0", {"P", "1", "100", "99"}, "P1,100,99"),
    always("CMD_111_2_0", {"S"}, "S"),
    refused_when_checked("CMD_111_0_0", {"SP", "1", "100"}, "S1,100", "SP1,100", -10502),
    refused_when_checked("CMD_111_0_0", {"s", "1", "100"}, "s1,100", "s1,100", -10504),
    refused_when_checked("CMD_111_0_0", {"S", "0", "100"}, "S0,100", "S0,100", -10512),
    refused_when_checked("CMD_111_0_0", {"S", "1x", "100"}, "S1x,100", "S1x,100", -10510),
    refused_when_checked("CMD_111_0_0", {"S", "1", ""}, "S1,", "S1,", -10500),
    refused_when_checked("CMD_111_1_0", {"S", "1", "2", "100"}, "S1,2,100", "S1,2,100", -10511),
    refused_when_checked("CMD_111_1_0", {"S", "1", "2", "0"}, "S1,2,0", "S1,2,0", -10512),
    refused_when_checked("CMD_111_1_0", {"S", "1", "2", "x"}, "S1,2,x", "S1,2,x", -10511),
    refused_when_checked("CMD_111_2_0", {""}, "", "", -10500),
};

class ItemReportsFields : public KalmetDDataField {};
TEST_P(ItemReportsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, ItemReportsFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_111_0_0", {"S", "1", "2"}, "P", 0, 0, {"P"}},
    {"CMD_111_1_0", {"S", "1", "2", "3"}, "F,more", 0, 0, {"F"}},
    {"CMD_111_2_0", {"S"}, "X", -10515, 0, {"X"}},
    {"CMD_111_2_0", {"S"}, "", -10524, 0, {""}},
};

class ItemReportsAnswers : public KalmetDAnswers {};
TEST_P(ItemReportsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, ItemReportsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
