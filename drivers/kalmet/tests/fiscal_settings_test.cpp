// Commands 66 to 99 where Kalmet departs from the family's cases: the name beside the tax number
// keeps its commas.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

class KalmetFiscalSettingsAnswers : public KalmetAnswers {};
TEST_P(KalmetFiscalSettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetFiscalSettingsAnswers,
                         ::testing::Values(AnswerCase{"CMD_99_0_0", {}, "123456789,Firm, Ltd", 0, 0,
                                                      {"123456789", "Firm, Ltd"}}),
                         answer_case_name);

}  // namespace
}  // namespace korvel::kalmet::test
