// Printed line, fiscal-memory reports, tax rates and number, display text, current receipt,
// operators report and drawer (commands 92 to 106); the operators run in the family's table.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

// The bounds are tested from both sides where it matters: CMD_95_0_0 takes 2147483647 and refuses
// 2147483648 with -10510, the edge of a signed 32-bit integer. CMD_106_0_0 tells too large (101,
// -10511) from negative (-1, -10512), and "5ms" gets -10511 where CMD_95_0_0 answers "x" with
// -10510. Commands without arguments send empty data.
const FieldCase kFields[] = {
    always("CMD_92_0_0", {"3"}, "3"),
    refused_when_checked("CMD_92_0_0", {"12"}, "12", "12", -10504),
    always("CMD_94_0_0", {"010124", "310124"}, "010124,310124"),
    always("CMD_95_0_0", {"-1", "2147483647"}, "-1,2147483647"),
    refused_when_checked("CMD_95_0_0", {"1", "2147483648"}, "1,2147483648", "1,2147483648", -10510),
    refused_when_checked("CMD_95_0_0", {"1", "x"}, "1,x", "1,x", -10510),
    always("CMD_97_0_0", {}, ""),
    refused_when_checked("CMD_100_0_0", {text(41)}, text(40), text(41), -10502),
    always("CMD_105_0_0", {}, ""),
    always("CMD_106_0_0", {"0"}, "0"),
    refused_when_checked("CMD_106_0_0", {"101"}, "101", "101", -10511),
    refused_when_checked("CMD_106_0_0", {"-1"}, "-1", "-1", -10512),
    refused_when_checked("CMD_106_0_0", {"5ms"}, "5ms", "5ms", -10511),
};

// Its own suite name keeps these rows from mixing with other tables that use the same base
// fixture.
class TaxOperatorFields : public TessaroDataField {};
TEST_P(TaxOperatorFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, TaxOperatorFields, ::testing::ValuesIn(kFields), case_name);

// One entry for each of the eight outputs of CMD_97_0_0; a shorter answer is padded to the same
// count.
const std::vector<std::string> kRates = {"0.00", "20.00", "20.00", "9.00", "0.00", "0.00", "0.00", "0.00"};

// A refused field is still handed over whole, as the 15-character number with -10513 shows. A
// missing last field gives -10524, but "2,0.00" is expected to give -10515 although nine of its
// eleven fields are missing as well.
const AnswerCase kAnswers[] = {
    {"CMD_97_0_0", {}, "0.00,20.00,20.00,9.00,0.00,0.00,0.00,0.00", 0, 0, kRates},
    {"CMD_97_0_0", {}, "0.00,x", -10516, 0, padded({"0.00", "x"}, 8)},
    {"CMD_99_0_0", {}, "123456789,NAME", 0, 0, {"123456789", "NAME"}},
    {"CMD_99_0_0", {}, "123456789012345,NAME", -10513, 0, {"123456789012345", "NAME"}},
    {"CMD_103_0_0", {}, "1,0.00,20.00,20.00,9.00,0.00,0.00,0.00,0.00,I,42", 0, 0,
     {"1", "0.00", "20.00", "20.00", "9.00", "0.00", "0.00", "0.00", "0.00", "I", "42"}},
    {"CMD_103_0_0", {}, "2,0.00", -10515, 0, padded({"2", "0.00"}, 11)},
    {"CMD_103_0_0", {}, "0,0.00,20.00,20.00,9.00,0.00,0.00,0.00,0.00,I", -10524, 0,
     {"0", "0.00", "20.00", "20.00", "9.00", "0.00", "0.00", "0.00", "0.00", "I", ""}},
};

class TaxOperatorAnswers : public TessaroAnswers {};
TEST_P(TaxOperatorAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, TaxOperatorAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// CMD_106_0_0 has no outputs to keep; the answer "1,N" of CMD_99_0_0 splits into two, which shows
// the difference.
const RefusedCase kRefused[] = {
    {"CMD_106_0_0", {"50"}, "", {}},
    {"CMD_99_0_0", {}, "1,N", {"1", "N"}},
};

// Takes RefusedCase rows, so it cannot share a fixture with the field or answer tables.
class TaxOperatorRefused : public TessaroRefused {};
TEST_P(TaxOperatorRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Tessaro, TaxOperatorRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
