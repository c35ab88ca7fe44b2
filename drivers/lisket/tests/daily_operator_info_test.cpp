// Lisket's own case of an operator's counters (command 112): a number that fails its check fails
// the answer before the missing items do. The other reports of commands 108 to 113 run in the
// family's tables.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

const AnswerCase kAnswers[] = {
    {"CMD_112_0_0", {"1"}, "12,x,150.00", -10521, 0, padded({"12", "x", "150.00"}, 11)},
};

class OperatorInfoAnswers : public LisketAnswers {};
TEST_P(OperatorInfoAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, OperatorInfoAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::lisket::test
