// The electronic journal (command 119): data fields under the switches (the reads by closure and
// dates and by flag and times carry "," between their first two fields), the list and the text
// answers, and the printer's own bytes in every answer.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

const FieldCase kFields[] = {
    refused_when_checked("CMD_119_2_0", {"1.5", "200"}, "R,1.5,200", "R,1.5,200", -10510),
    always("CMD_119_2_1", {"7", "1", "2"}, "R,*7,1,2"),
    refused_when_checked("CMD_119_2_1", {"7", "", "2"}, "R,*7,,2", "R,*7,,2", -10500),
    refused_when_checked("CMD_119_2_2", {""}, "R,*", "R,*", -10500),
    always("CMD_119_2_3", {"Z", "1", "2"}, "R,Z,1,2"),
    always("CMD_119_2_3", {"A", "abc", "def"}, "R,A,abc,def"),
    refused_when_checked("CMD_119_2_3", {"z", "1", "2"}, "R,z,1,2", "R,z,1,2", -10504),
    refused_when_checked("CMD_119_2_3", {"Z", "", "2"}, "R,Z,,2", "R,Z,,2", -10500),
    always("CMD_119_4_2", {"7", "1", "2"}, "P,*71,2"),
    always("CMD_119_4_3", {"7", "1", "2"}, "P,<*71,2"),
    always("CMD_119_4_6", {"Z", "1", "2"}, "P,Z,1,2"),
    always("CMD_119_4_7", {"Z", "1", "2"}, "P,<Z,1,2"),
    refused_when_checked("CMD_119_4_7", {" Z", "1", "2"}, "P,< Z,1,2", "P,< Z,1,2", -10504),
    refused_when_checked("CMD_119_4_3", {"7", "1", "x"}, "P,<*71,x", "P,<*71,x", -10510),
};

class KalmetJournalFields : public KalmetDataField {};
TEST_P(KalmetJournalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetJournalFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_119_0_2", {"15"}, "P,12,010126", -10524, 0, {"P", "12", "010126", ""}},
    {"CMD_119_1_0", {}, "*,100,50,1,9,010126,311226", -10515, 0, {"*", "100", "50", "1", "9", "010126", "311226"}},
    // Text answers: the letter, one byte dropped, the text as it stands.
    {"CMD_119_2_0", {"1", "2"}, "P", 0, 0, {"P", ""}},
    {"CMD_119_3_0", {}, "*,abc,def", 0, 0, {"*", "abc,def"}},
    {"CMD_119_2_1", {"7", "1", "2"}, "F,line\r\nnext, line", 0, 0, {"F", "line\r\nnext, line"}},
    {"CMD_119_2_2", {"5"}, "p,text", -10515, 0, {"p", "text"}},
    // The printer's bytes pass as they came: 0x80 stays 0x80.
    {"CMD_119_0_1", {"15"}, "P,12,010126,\x80\xBF", 0, 0, {"P", "12", "010126", "\x80\xBF"}},
};

class KalmetJournalAnswers : public KalmetAnswers {};
TEST_P(KalmetJournalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetJournalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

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
