// Logo, the further daily reports and the document commands (commands 115 to 122).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

// Tests the rows that Tessaro defines itself for commands 115 to 122, so a changed rule in the
// driver's logo and document table shows up here. The sending rows probe the range limits and the
// order of the rules, the answer rows the splitting at five separators, and the last table the
// failed commands. All three go through the same fixtures as the other command tables.
const FieldCase kFields[] = {
    always("CMD_115_0_0", {"5", "00FF00"}, "P5,00FF00"),
    always("CMD_115_0_0", {"0", "A,B"}, "P0,A,B"),
    always("CMD_115_0_0", {"95", "A"}, "P95,A"),
    refused_when_checked("CMD_115_0_0", {"96", "A"}, "P96,A", "P96,A", -10511),
    refused_when_checked("CMD_115_0_0", {"-1", "A"}, "P-1,A", "P-1,A", -10512),
    refused_when_checked("CMD_115_0_0", {"a", "A"}, "Pa,A", "Pa,A", -10511),
    refused_when_checked("CMD_115_0_0", {"5", ""}, "P5,", "P5,", -10500),
    always("CMD_115_0_1", {}, "E"),
    always("CMD_115_0_2", {"64"}, "P64"),
    always("CMD_115_0_2", {"32"}, "P32"),
    always("CMD_115_0_2", {"200"}, "P200"),
    refused_when_checked("CMD_115_0_2", {"31"}, "P31", "P31", -10512),
    refused_when_checked("CMD_115_0_2", {"201"}, "P201", "P201", -10511),
    refused_when_checked("CMD_115_0_2", {"999"}, "P999", "P999", -10511),
    refused_when_checked("CMD_115_0_2", {"a"}, "Pa", "Pa", -10512),
    always("CMD_117_0_0", {"0", ""}, "0"),
    always("CMD_118_0_0", {"2", "5"}, "25"),
    always("CMD_119_0_0", {}, ""),
    always("CMD_120_0_0", {"C", "12", "Total"}, "C12,Total"),
    always("CMD_120_0_1", {"R", ""}, "R,"),
    always("CMD_120_0_1", {"L", "A,B"}, "L,A,B"),
    refused_when_checked("CMD_120_0_0", {"Left", "ABCD", "D"}, "LABC,D", "LeftABCD,D", -10502),
    refused_when_checked("CMD_120_0_1", {"l", "D"}, "l,D", "l,D", -10504),
    refused_when_checked("CMD_120_0_1", {"LC", "D"}, "L,D", "LC,D", -10502),
    refused_when_checked("CMD_120_0_0", {"L", "", "D"}, "L,D", "L,D", -10500),
    always("CMD_121_0_0", {}, "E"),
    always("CMD_122_0_0", {}, ""),
};

// The order of the rules decides the code. A row number "a" gives -10511 because the upper bound
// is tested first, a height "a" gives -10512 because there the lower bound is. "LC" as alignment
// gives -10502, not -10504, since the length is tested before the list of letters; "l" passes the
// length and fails the list, which is case-sensitive.
class LogoDocumentFields : public TessaroDataField {};
TEST_P(LogoDocumentFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, LogoDocumentFields, ::testing::ValuesIn(kFields), case_name);

// The expected outputs of every answer that splits cleanly into 10, 20, 30 and 40, whichever
// separators it uses.
const std::vector<std::string> kCounters = {"10", "20", "30", "40"};

// The five separators each end an item, in their order, each on every piece the earlier ones
// made: two in a row leave an empty item between them ("10, 20" is 10, empty, 20).
const AnswerCase kAnswers[] = {
    {"CMD_119_0_0", {}, "12", 0, 0, {"12"}},
    {"CMD_119_0_0", {}, "A12", 0, 0, {"A12"}},
    {"CMD_119_0_0", {}, "", -10524, 0, {""}},
    {"CMD_119_0_0", {}, "12, 34", 0, 0, {"12"}},
    {"CMD_119_0_0", {}, ",12", -10524, 0, {""}},
    {"CMD_119_0_0", {}, " 12", -10524, 0, {""}},
    {"CMD_121_0_0", {}, "12", 0, 0, {"12"}},
    {"CMD_121_0_0", {}, "A12", -10521, 0, {"A12"}},
    {"CMD_121_0_0", {}, "12\n13", 0, 0, {"12"}},
    {"CMD_122_0_0", {}, "10 20 30 40", 0, 0, kCounters},
    {"CMD_122_0_0", {}, "10;20;30;40", 0, 0, kCounters},
    {"CMD_122_0_0", {}, "10\t20\n30,40", 0, 0, kCounters},
    {"CMD_122_0_0", {}, "10, 20, 30, 40", -10524, 0, {"10", "", "20", ""}},
    {"CMD_122_0_0", {}, "12,,34", -10524, 0, {"12", "", "34", ""}},
    {"CMD_122_0_0", {}, "10,20;30,40", 0, 0, kCounters},
    {"CMD_122_0_0", {}, "10 ;\n20\t\t30  40", -10524, 0, {"10", "", "20", ""}},
    {"CMD_122_0_0", {}, "10 20 30 40 ", 0, 0, kCounters},
    {"CMD_122_0_0", {}, "10,20,30", -10524, 0, {"10", "20", "30", ""}},
    {"CMD_122_0_0", {}, "10,x,30,40", -10521, 0, {"10", "x", "30", "40"}},
};

// CMD_119_0_0 only asks that its output be present, so "A12" passes there, while CMD_121_0_0 also
// wants an integer and gives -10521. An empty item gives -10524 in both, as presence is tested
// first.
class DocumentAnswers : public TessaroAnswers {};
// Items beyond the declared outputs are ignored: the trailing blank in "10 20 30 40 " does no
// harm. An empty item inside is not skipped: "12,,34" fills the outputs with 12, empty, 34 and
// empty, and the result is -10524.
TEST_P(DocumentAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, DocumentAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The answers to CMD_122_0_0 and CMD_121_0_0 are well formed on purpose: the command must fail all
// the same, and the outputs show whether the answer was kept.
const RefusedCase kRefused[] = {
    {"CMD_115_0_1", {}, "", {}},
    {"CMD_120_0_1", {"L", "D"}, "", {}},
    {"CMD_122_0_0", {}, "1 2 3 4", {"1", "2", "3", "4"}},
    {"CMD_121_0_0", {}, "7", {"7"}},
};

class DocumentRefused : public TessaroRefused {};
TEST_P(DocumentRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, DocumentRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
