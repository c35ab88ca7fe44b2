// An operator's counters and sums (command 112); the other reports of commands 108 to 113 run in
// the family's tables.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// Operators 1 to 16 pass. Each way to fail has its own code: 17 is above the range (-10511), 0 is
// below it (-10512), and "x" is no whole number (-10510).
const FieldCase kFields[] = {
    always("CMD_112_0_0", {"16"}, "16"),
    refused_when_checked("CMD_112_0_0", {"x"}, "x", "x", -10510),
    refused_when_checked("CMD_112_0_0", {"17"}, "17", "17", -10511),
    refused_when_checked("CMD_112_0_0", {"0"}, "0", "0", -10512),
};

class OperatorInfoFields : public DovrelDataField {};
TEST_P(OperatorInfoFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, OperatorInfoFields, ::testing::ValuesIn(kFields), case_name);

// Both ";" and "," separate fields, so "3;12,45.00;..." fills 11 outputs in one flat row. The "x"
// stands where a sum is expected and gives -10516; the outputs after it are still filled, here
// with two empty texts.
const AnswerCase kAnswers[] = {
    {"CMD_112_0_0", {"1"}, "3;12,45.00;1,1.00;0,0.00;0,0.00,Ivan,0000", 0, 0,
     {"3", "12", "45.00", "1", "1.00", "0", "0.00", "0", "0.00", "Ivan", "0000"}},
    {"CMD_112_0_0", {"1"}, "3;12,45.00;1,x;0,0.00;0,0.00,,", -10516, 0,
     {"3", "12", "45.00", "1", "x", "0", "0.00", "0", "0.00", "", ""}},
};

class OperatorInfoAnswers : public DovrelAnswers {};
TEST_P(OperatorInfoAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, OperatorInfoAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
