// The items report (command 111): data fields under the switches and the printer's result letter.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

const FieldCase kFields[] = {
    // The option letter is followed at once by the first item number.
    always("CMD_111_0_0", {"P", "50", "0"}, "P50,0"),
    always("CMD_111_1_0", {"P", "1", "100", "99"}, "P1,100,99"),
    always("CMD_111_2_0", {"S"}, "S"),
    refused_when_checked("CMD_111_0_0", {"S", "1x", "100"}, "S1x,100", "S1x,100", -10510),
    refused_when_checked("CMD_111_0_0", {"S", "1", ""}, "S1,", "S1,", -10500),
    refused_when_checked("CMD_111_1_0", {"S", "1", "2", "100"}, "S1,2,100", "S1,2,100", -10511),
    refused_when_checked("CMD_111_1_0", {"S", "1", "2", "0"}, "S1,2,0", "S1,2,0", -10512),
    refused_when_checked("CMD_111_1_0", {"S", "1", "2", "x"}, "S1,2,x", "S1,2,x", -10511),
    refused_when_checked("CMD_111_2_0", {""}, "", "", -10500),
};

class KalmetDItemReportsFields : public KalmetDDataField {};
TEST_P(KalmetDItemReportsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDItemReportsFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_111_0_0", {"S", "1", "2"}, "P", 0, 0, {"P"}},
    {"CMD_111_1_0", {"S", "1", "2", "3"}, "F,more", 0, 0, {"F"}},
};

class KalmetDItemReportsAnswers : public KalmetDAnswers {};
TEST_P(KalmetDItemReportsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDItemReportsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
