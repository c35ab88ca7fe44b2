// A logo row read back keeps its commas: the row is the whole answer, with the output checks on
// and off. Models whose row ends at the first comma have their own cases.
#include "drivers/engine/family/tests/family_topic.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::logo_row_answers;

const AnswerCase kAnswers[] = {
    {"CMD_115_1_0", {"5"}, "FFAA,00,7E", 0, 0, {"FFAA,00,7E"}},
    {"CMD_115_1_0", {"5"}, ",CD", 0, 0, {",CD"}},
    {"CMD_115_1_0", {"5"}, "FFAA", 0, 0, {"FFAA"}},
    {"CMD_115_1_0", {"5"}, "", -10524, 0, {""}},
};

class LogoRowAnswers : public FamilyAnswers {};
TEST_P(LogoRowAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(LogoRowAnswers, kAnswers);

}  // namespace
}  // namespace korvel::engine::family::test
