// The electronic journal (command 119): data fields under the switches (the reads by closure and
// dates and by flag and times carry "," between their first two fields), the list and the text
// answers, and the printer's own bytes in every answer.
#include "row_case_tables.h"

namespace korvel::kalmet::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_119_0_0", {}, "C,P"),
    always("CMD_119_0_1", {"15"}, "C,R15"),
    always("CMD_119_0_2", {"15"}, "C,Z15"),
    refused_when_checked("CMD_119_0_1", {"1x"}, "C,R1x", "C,R1x", -10510),
    always("CMD_119_1_0", {}, "I"),
    always("CMD_119_2_0", {"100", "200"}, "R,100,200"),
    refused_when_checked("CMD_119_2_0", {"1.5", "200"}, "R,1.5,200", "R,1.5,200", -10510),
    always("CMD_119_2_1", {"7", "1", "2"}, "R,*7,1,2"),
    refused_when_checked("CMD_119_2_1", {"7", "", "2"}, "R,*7,,2", "R,*7,,2", -10500),
    always("CMD_119_2_2", {"5"}, "R,*5"),
    refused_when_checked("CMD_119_2_2", {""}, "R,*", "R,*", -10500),
    always("CMD_119_2_3", {"Z", "1", "2"}, "R,Z,1,2"),
    always("CMD_119_2_3", {"A", "abc", "def"}, "R,A,abc,def"),
    refused_when_checked("CMD_119_2_3", {"z", "1", "2"}, "R,z,1,2", "R,z,1,2", -10504),
    refused_when_checked("CMD_119_2_3", {"Z", "", "2"}, "R,Z,,2", "R,Z,,2", -10500),
    always("CMD_119_3_0", {}, "N"),
    always("CMD_119_4_0", {"1", "2"}, "P,1,2"),
    always("CMD_119_4_1", {"1", "2"}, "P,<1,2"),
    always("CMD_119_4_2", {"7", "1", "2"}, "P,*71,2"),
    always("CMD_119_4_3", {"7", "1", "2"}, "P,<*71,2"),
    always("CMD_119_4_4", {"7"}, "P,*7"),
    always("CMD_119_4_5", {"7"}, "P,<*7"),
    always("CMD_119_4_6", {"Z", "1", "2"}, "P,Z,1,2"),
    always("CMD_119_4_7", {"Z", "1", "2"}, "P,<Z,1,2"),
    refused_when_checked("CMD_119_4_7", {" Z", "1", "2"}, "P,< Z,1,2", "P,< Z,1,2", -10504),
    refused_when_checked("CMD_119_4_3", {"7", "1", "x"}, "P,<*71,x", "P,<*71,x", -10510),
};

class JournalFields : public KalmetDataField {};
TEST_P(JournalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, JournalFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_119_0_1", {"15"}, "P,12,010126,ABC", 0, 0, {"P", "12", "010126", "ABC"}},
    {"CMD_119_0_2", {"15"}, "PF,12,010126,ABC", -10515, 0, {"PF", "12", "010126", "ABC"}},
    {"CMD_119_0_1", {"15"}, text(29, 'P') + ",12,010126,ABC", -10513, 0, {text(29, 'P'), "12", "010126", "ABC"}},
    {"CMD_119_0_1", {"15"}, "P,12a,010126,ABC", -10521, 0, {"P", "12a", "010126", "ABC"}},
    {"CMD_119_0_2", {"15"}, "P,12,010126", -10524, 0, {"P", "12", "010126", ""}},
    {"CMD_119_1_0", {}, "P,100,50,1,9,010126,311226", 0, 0, {"P", "100", "50", "1", "9", "010126", "311226"}},
    {"CMD_119_1_0", {}, "P,100,50,1,9,010126", -10524, 0, {"P", "100", "50", "1", "9", "010126", ""}},
    {"CMD_119_1_0", {}, "*,100,50,1,9,010126,311226", -10515, 0, {"*", "100", "50", "1", "9", "010126", "311226"}},
    // Text answers: the letter, one byte dropped, the text as it stands.
    {"CMD_119_2_0", {"1", "2"}, "P", 0, 0, {"P", ""}},
    {"CMD_119_3_0", {}, "*,abc,def", 0, 0, {"*", "abc,def"}},
    {"CMD_119_2_1", {"7", "1", "2"}, "F,line\r\nnext, line", 0, 0, {"F", "line\r\nnext, line"}},
    {"CMD_119_2_2", {"5"}, "p,text", -10515, 0, {"p", "text"}},
    {"CMD_119_2_3", {"Z", "a", "b"}, "", -10524, 0, {"", ""}},
    // The printer's bytes pass as they came: 0x80 stays 0x80.
    {"CMD_119_2_0", {"1", "2"}, "P,\x80\xBF", 0, 0, {"P", "\x80\xBF"}},
    {"CMD_119_0_1", {"15"}, "P,12,010126,\x80\xBF", 0, 0, {"P", "12", "010126", "\x80\xBF"}},
    {"CMD_119_4_4", {"7"}, "3", 0, 0, {"3"}},
    {"CMD_119_4_5", {"7"}, "3,9", 0, 0, {"3"}},
    {"CMD_119_4_0", {"1", "2"}, "x", -10521, 0, {"x"}},
    {"CMD_119_4_6", {"Z", "a", "b"}, "", -10524, 0, {""}},
};

class JournalAnswers : public KalmetAnswers {};
TEST_P(JournalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, JournalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_119_0_0", {}, "P", {}},
    {"CMD_119_2_0", {"1", "2"}, "F,text", {"F", "text"}},
    {"CMD_119_4_0", {"1", "2"}, "3", {"3"}},
};

class JournalRefused : public KalmetRefused {};
TEST_P(JournalRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, JournalRefused, ::testing::ValuesIn(kRefused), refused_case_name);

// Methods without inputs check nothing, with the input checks on too.
TEST_F(KalmetTest, JournalMembersWithoutInputsSendAlsoUnderInputChecks) {
    answer_everything_empty();
    link().WITH_INPCHECK = true;
    link().WITH_OUTPCHECK = false;
    std::string result, text;
    EXPECT_EQ(driver->CMD_119_0_0(), 0);
    EXPECT_EQ(driver->CMD_119_3_0(result, text), 0);
    EXPECT_EQ(commands().size(), 2u);
}

}  // namespace
}  // namespace korvel::kalmet::test
