// Diagnostic information in its two readings, printed lines, fiscal-memory reports, tax rates and
// number, the current receipt, the operators report and the drawer (commands 90 to 106); the
// operators run in the family's table.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// Both readings of command 90 send the same "1" and differ only in how they take the answer apart.
// The dates of CMD_94_0_0 are limited to 6 characters, so "0103240" is cut to "010324".
// CMD_106_0_0 takes 0 to 100, and its "x" gives -10511, the same code as a value above the range,
// whereas CMD_95_0_0 has the separate code -10510 for input that is not a whole number.
const FieldCase kFields[] = {
    always("CMD_90_0_0", {}, "1"),
    always("CMD_90_0_1", {}, "1"),
    always("CMD_92_0_0", {"3"}, "3"),
    refused_when_checked("CMD_92_0_0", {"4"}, "4", "4", -10504),
    always("CMD_94_0_0", {"010324", "050324"}, "010324,050324"),
    refused_when_checked("CMD_94_0_0", {"0103240", "050324"}, "010324,050324", "0103240,050324", -10502),
    always("CMD_95_0_0", {"-5", "7"}, "-5,7"),
    refused_when_checked("CMD_95_0_0", {"1.5", "7"}, "1.5,7", "1.5,7", -10510),
    always("CMD_97_0_0", {}, ""),
    always("CMD_99_0_0", {}, ""),
    always("CMD_103_0_0", {}, ""),
    always("CMD_105_0_0", {}, ""),
    always("CMD_106_0_0", {"0"}, "0"),
    always("CMD_106_0_0", {"100"}, "100"),
    refused_when_checked("CMD_106_0_0", {"101"}, "101", "101", -10511),
    refused_when_checked("CMD_106_0_0", {"-1"}, "-1", "-1", -10512),
    refused_when_checked("CMD_106_0_0", {"x"}, "x", "x", -10511),
};

class DiagnosticsFields : public DovrelDataField {};
TEST_P(DiagnosticsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, DiagnosticsFields, ::testing::ValuesIn(kFields), case_name);

// Six comma fields that make eight outputs, since the two blanks in the second field split it into
// three. Like any text used by kAnswers it must be defined above that table, or the table would
// copy it before it is initialised.
const std::string kDiagnostic = "DOVREL,1.02BG 05Mar24 1120,3E5A,10,DV000731,47000731";

// In the case with a blank in the first field nine items meet eight outputs: the last one,
// "47000731", is lost and the result is still 0. The second reading shortens the sixth output,
// counted from zero as 5 in the row, so "10" becomes "1"; an empty one stays empty and passes. In
// CMD_103_0_0 the first field has a rule of its own, so "2" there gives -10515, while an "x" among
// the sums gives -10516.
const AnswerCase kAnswers[] = {
    {"CMD_90_0_0", {}, kDiagnostic, 0, 0, {"DOVREL", "1.02BG", "05Mar24", "1120", "3E5A", "10", "DV000731", "47000731"}},
    // A blank in the first field moves every later item one output on.
    {"CMD_90_0_0", {}, "DOVREL X,1.02BG 05Mar24 1120,3E5A,10,DV000731,47000731", 0, 0,
     {"DOVREL", "X", "1.02BG", "05Mar24", "1120", "3E5A", "10", "DV000731"}},
    {"CMD_90_0_0", {}, "DOVREL,1.02BG 05Mar24 1120,3E5A,10,DV000731", -10524, 0,
     {"DOVREL", "1.02BG", "05Mar24", "1120", "3E5A", "10", "DV000731", ""}},
    // The second reading keeps the first character of the switches field and does not test it.
    {"CMD_90_0_1", {}, kDiagnostic, 0, 0, {"DOVREL", "1.02BG", "05Mar24", "1120", "3E5A", "1", "DV000731", "47000731"}},
    {"CMD_90_0_1", {}, "DOVREL,1.02BG 05Mar24 1120,3E5A,,DV000731,47000731", 0, 0,
     {"DOVREL", "1.02BG", "05Mar24", "1120", "3E5A", "", "DV000731", "47000731"}},
    {"CMD_90_0_1", {}, "DOVREL,1.02BG 05Mar24 1120,3E5A,1,DV000731", -10524, 0,
     {"DOVREL", "1.02BG", "05Mar24", "1120", "3E5A", "1", "DV000731", ""}},
    {"CMD_97_0_0", {}, "0,20,20,9,0,0,0,0", 0, 0, {"0", "20", "20", "9", "0", "0", "0", "0"}},
    {"CMD_97_0_0", {}, "0,20,x,9,0,0,0,0", -10516, 0, {"0", "20", "x", "9", "0", "0", "0", "0"}},
    {"CMD_99_0_0", {}, "123456789,Firm", 0, 0, {"123456789", "Firm"}},
    {"CMD_99_0_0", {}, "123456789012345,Firm", -10513, 0, {"123456789012345", "Firm"}},
    {"CMD_103_0_0", {}, "0,1,2,3,4,5,6,7,8,1,42", 0, 0, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "1", "42"}},
    {"CMD_103_0_0", {}, "2,1,2,3,4,5,6,7,8,1,42", -10515, 0, {"2", "1", "2", "3", "4", "5", "6", "7", "8", "1", "42"}},
    {"CMD_103_0_0", {}, "1,1,2,x,4,5,6,7,8,1,42", -10516, 0, {"1", "1", "2", "x", "4", "5", "6", "7", "8", "1", "42"}},
};

class DiagnosticsAnswers : public DovrelAnswers {};
TEST_P(DiagnosticsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, DiagnosticsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The three fields of "A,B,C" go to the first three of the eight outputs and the other five stay
// empty.
const RefusedCase kRefused[] = {
    {"CMD_90_0_1", {}, "A,B,C", padded({"A", "B", "C"}, 8)},
    {"CMD_92_0_0", {"1"}, "", {}},
    {"CMD_105_0_0", {}, "", {}},
    {"CMD_106_0_0", {"10"}, "", {}},
};

// Kept apart from the answers' fixture because the two tables hold different case types, and a
// fixture takes its parameter from one type.
class DiagnosticsRefused : public DovrelRefused {};
TEST_P(DiagnosticsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Dovrel, DiagnosticsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
