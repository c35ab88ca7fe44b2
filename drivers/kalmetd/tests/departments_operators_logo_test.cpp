// Departments 1 to 1200 (commands 87 and 88) where KalmetD departs from the family's cases: a
// department's answer is parted at line feeds before commas.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

class KalmetDDepartmentsAnswers : public KalmetDAnswers {};
TEST_P(KalmetDDepartmentsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
// A comma right before a line feed leaves no empty item.
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDDepartmentsAnswers,
                         ::testing::Values(AnswerCase{"CMD_88_0_0", {"5"}, "PB,3,12.00,40,160.00,First,\nSecond", 0, 0,
                                                      {"P", "B", "3", "12.00", "40", "160.00", "First", "Second"}}),
                         answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
