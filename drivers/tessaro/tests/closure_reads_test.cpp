// The unit's own closure reads (command 114): the reset record and the rates with eight tax
// groups; its reads in the family's form run in the family's table.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_114_4_1", {"7"}, "7,4"),
    always("CMD_114_5_0", {"7"}, "7,5"),
    refused_when_checked("CMD_114_4_1", {"x"}, "x,4", "x,4", -10510),
};

class ClosureFields : public TessaroDataField {};
TEST_P(ClosureFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ClosureFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_114_4_1", {"7"}, "P,7,3,1,01-02-24 10:00", 0, 0, {"P", "7", "3", "1", "01-02-24 10:00"}},
    {"CMD_114_4_1", {"7"}, "P,7,3,1", -10524, 0, {"P", "7", "3", "1", ""}},
    {"CMD_114_5_0", {"7"}, "P,2,1,0,20,20,9,0,0,0,5,01-02-24", 0, 0,
     {"P", "2", "1", "0", "20", "20", "9", "0", "0", "0", "5", "01-02-24"}},
    {"CMD_114_5_0", {"7"}, "P,2,1,0,20,20,9,0,0,0,5", -10524, 0,
     {"P", "2", "1", "0", "20", "20", "9", "0", "0", "0", "5", ""}},
    {"CMD_114_5_0", {"7"}, "X", -10515, 0, padded({"X"}, 12)},
};

class ClosureAnswers : public TessaroAnswers {};
TEST_P(ClosureAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ClosureAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
