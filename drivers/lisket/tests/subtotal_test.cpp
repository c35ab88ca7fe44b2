// The subtotal (command 51) as Lisket reads it: the sums of groups G and H take 10 bytes even with
// a percentage.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

const AnswerCase kAnswers[] = {
    {"CMD_51_0_1", {"1", "1", "5"}, "1,1,2,3,4,5,6,7,12345678901", -10513, 0,
     {"1", "1", "2", "3", "4", "5", "6", "7", "12345678901"}},
};

class LisketSubtotalAnswers : public LisketAnswers {};
TEST_P(LisketSubtotalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, LisketSubtotalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::lisket::test
