// Commands 33 to 47 where Jostel departs from the family's cases: the LAN settings (command 36).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::jostel::test {
namespace {

// Checks command 36 in both directions: the first table compares the data field sent, the second
// the outputs split from an answer. CMD_36_0_1 sends five values and CMD_36_0_2 four. Empty values
// keep their separators, so five empty inputs become four commas, and no switch combination
// changes these bytes.
const FieldCase kOwnFields[] = {
    always("CMD_36_0_0", {}, ""),
    always("CMD_36_0_1", {"10.0.0.5", "255.0.0.0", "4999", "10.0.0.1", "00-11-22-33-44-55"},
           "10.0.0.5,255.0.0.0,4999,10.0.0.1,00-11-22-33-44-55"),
    always("CMD_36_0_1", {"", "", "", "", ""}, ",,,,"),
    always("CMD_36_0_2", {"10.0.0.5", "255.0.0.0", "4999", "10.0.0.1"}, "10.0.0.5,255.0.0.0,4999,10.0.0.1"),
};

class JostelDisplaySettingsFields : public JostelDataField {};
TEST_P(JostelDisplaySettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Jostel, JostelDisplaySettingsFields, ::testing::ValuesIn(kOwnFields), case_name);

// An empty answer is still a success here, with all five outputs empty.
const AnswerCase kOwnAnswers[] = {
    // No output rules: fewer items leave the rest empty.
    {"CMD_36_0_0", {}, "10.0.0.5,255.0.0.0", 0, 0, {"10.0.0.5", "255.0.0.0", "", "", ""}},
    {"CMD_36_0_0", {}, "", 0, 0, {"", "", "", "", ""}},
};

// A separate fixture class gives the answer cases their own suite, because TEST_P and its
// instantiation are matched by class name.
class JostelDisplaySettingsAnswers : public JostelAnswers {};
TEST_P(JostelDisplaySettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Jostel, JostelDisplaySettingsAnswers, ::testing::ValuesIn(kOwnAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::jostel::test
