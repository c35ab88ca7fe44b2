// The diagnostic information (command 90) beside Tessaro's settings and departments, which run in
// the family's tables.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

class DiagnosticFields : public TessaroDataField {};
TEST_P(DiagnosticFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, DiagnosticFields, ::testing::Values(always("CMD_90_0_0", {}, "1")), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_90_0_0", {}, "TESSARO,2.01 15Mar24,4B2E,00000000,TS1,541", 0, 0,
     {"TESSARO", "2.01", "15Mar24", "4B2E", "00000000", "TS1", "541"}},
    // A blank inside a field moves every later field one output on.
    {"CMD_90_0_0", {}, "FP TESSARO,2.01 15Mar24,4B2E,0,TS1,541", 0, 0,
     {"FP", "TESSARO", "2.01", "15Mar24", "4B2E", "0", "TS1"}},
    {"CMD_90_0_0", {}, "TESSARO,2.01", -10524, 0, padded({"TESSARO", "2.01"}, 7)},
};

class DiagnosticAnswers : public TessaroAnswers {};
TEST_P(DiagnosticAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, DiagnosticAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

class DiagnosticRefused : public TessaroRefused {};
TEST_P(DiagnosticRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, DiagnosticRefused,
                         ::testing::Values(RefusedCase{"CMD_90_0_0", {}, "A,B", padded({"A", "B"}, 7)}),
                         refused_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
