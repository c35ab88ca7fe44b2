// The electronic journal (command 119): data fields under the switches (the reads by closure and
// dates and by flag and times carry "," between their first two fields), the comma and text
// splits, and the printer's own bytes in every answer.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// In a refused_when_checked row the first string is sent with AUTOCUT_ON, the second with it off,
// and the code is the result once input checks are on; the two strings match here because none of
// these inputs is cut. CMD_119_4_2 and CMD_119_4_3 join the closure to the next input: {"12", "1",
// "2"} gives "P,*121,2", while CMD_119_2_1 gives "R,*12,1,2". In CMD_119_4_6 the input after the
// flag need only be non-empty, so "any text" passes and "" gives -10500.
const FieldCase kFields[] = {
    always("CMD_119_0_0", {}, "C,P"),
    always("CMD_119_0_1", {"5"}, "C,R5"),
    always("CMD_119_0_2", {"5"}, "C,Z5"),
    refused_when_checked("CMD_119_0_1", {"x"}, "C,Rx", "C,Rx", -10510),
    always("CMD_119_1_0", {}, "I"),
    always("CMD_119_2_0", {"1", "2"}, "R,1,2"),
    always("CMD_119_2_1", {"12", "1", "2"}, "R,*12,1,2"),
    always("CMD_119_2_2", {"-3"}, "R,*-3"),
    always("CMD_119_2_3", {"A", "x", "y"}, "R,A,x,y"),
    always("CMD_119_3_0", {}, "N"),
    always("CMD_119_4_0", {"1", "2"}, "P,1,2"),
    always("CMD_119_4_1", {"1", "2"}, "P,<1,2"),
    always("CMD_119_4_2", {"12", "1", "2"}, "P,*121,2"),
    always("CMD_119_4_3", {"3", "11", "12"}, "P,<*311,12"),
    always("CMD_119_2_0", {"-1", "2"}, "R,-1,2"),
    always("CMD_119_4_4", {"7"}, "P,*7"),
    always("CMD_119_4_5", {"7"}, "P,<*7"),
    always("CMD_119_4_6", {"A", "x", "y"}, "P,A,x,y"),
    always("CMD_119_4_7", {"A", "1", "2"}, "P,<A,1,2"),
    refused_when_checked("CMD_119_2_3", {"a", "1", "2"}, "R,a,1,2", "R,a,1,2", -10504),
    refused_when_checked("CMD_119_2_3", {"AF", "1", "2"}, "R,AF,1,2", "R,AF,1,2", -10504),
    refused_when_checked("CMD_119_0_1", {"7.5"}, "C,R7.5", "C,R7.5", -10510),
    refused_when_checked("CMD_119_4_4", {"12a"}, "P,*12a", "P,*12a", -10510),
    refused_when_checked("CMD_119_4_6", {"Z", "", "2"}, "P,Z,,2", "P,Z,,2", -10500),
    always("CMD_119_4_6", {"Z", "any text", "2"}, "P,Z,any text,2"),
};

// GoogleTest keys suites by name, and an instantiation runs every TEST_P of its suite. The empty
// subclass gives this table a suite of its own, apart from other tables on the same base.
class DovrelJournalFields : public DovrelDataField {};
TEST_P(DovrelJournalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, DovrelJournalFields, ::testing::ValuesIn(kFields), case_name);

// The first number is the result with output checks on, the second with them off; the outputs are
// filled either way. Length is tested before value: 29 letters P give -10513, not the -10515 that
// "p" gets. A journal text is the last output and takes the rest of the answer, so "P,abc,def"
// splits into "P" and "abc,def", but CMD_119_4_0 has a single output and keeps only "17" of
// "17,3".
const AnswerCase kAnswers[] = {
    {"CMD_119_0_1", {"5"}, "P,12,010124,ABC", 0, 0, {"P", "12", "010124", "ABC"}},
    {"CMD_119_0_1", {"5"}, text(29, 'P') + ",12,010124,ABC", -10513, 0, {text(29, 'P'), "12", "010124", "ABC"}},
    {"CMD_119_0_2", {"5"}, "p,12,010124,ABC", -10515, 0, {"p", "12", "010124", "ABC"}},
    {"CMD_119_0_1", {"5"}, "P,x,010124,ABC", -10521, 0, {"P", "x", "010124", "ABC"}},
    {"CMD_119_0_1", {"5"}, "P,12,010124", -10524, 0, {"P", "12", "010124", ""}},
    {"CMD_119_0_2", {"5"}, text(30, 'x') + ",12,010124,ABC", -10513, 0, {text(30, 'x'), "12", "010124", "ABC"}},
    {"CMD_119_1_0", {}, "*,1,2,3,4,5,6", -10515, 0, {"*", "1", "2", "3", "4", "5", "6"}},
    {"CMD_119_1_0", {}, "P,100,50,1,9,010124", -10524, 0, {"P", "100", "50", "1", "9", "010124", ""}},
    {"CMD_119_2_0", {"1", "2"}, "P,abc,def", 0, 0, {"P", "abc,def"}},
    {"CMD_119_2_2", {"5"}, "*", 0, 0, {"*", ""}},
    {"CMD_119_3_0", {}, "Q,abc", -10515, 0, {"Q", "abc"}},
    {"CMD_119_3_0", {}, "F", 0, 0, {"F", ""}},
    {"CMD_119_2_3", {"A", "1", "2"}, "", -10524, 0, {"", ""}},
    // Journal text keeps the printer's bytes: 0x80 stays 0x80.
    {"CMD_119_2_1", {"1", "2", "3"}, "P,\x80\xB0\xBF\n", 0, 0, {"P", "\x80\xB0\xBF\n"}},
    {"CMD_119_4_0", {"1", "2"}, "17,3", 0, 0, {"17"}},
    {"CMD_119_4_7", {"A", "1", "2"}, "abc", -10521, 0, {"abc"}},
};

class DovrelJournalAnswers : public DovrelAnswers {};
TEST_P(DovrelJournalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, DovrelJournalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The last list holds the outputs expected when the caller asks to keep a failed command's answer;
// that answer is split as a successful one would be, so "P,text" gives "P" and "text".
const RefusedCase kRefused[] = {
    {"CMD_119_0_0", {}, "", {}},
    {"CMD_119_2_0", {"1", "2"}, "P,text", {"P", "text"}},
};

class DovrelJournalRefused : public DovrelRefused {};
TEST_P(DovrelJournalRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, DovrelJournalRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
