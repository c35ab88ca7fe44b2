// The electronic journal (command 119): data fields under the switches (the reads by closure and
// dates and by flag and times carry "," between their first two fields), the split and the text
// answers, and the printer's own bytes in every answer.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const FieldCase kFields[] = {
    refused_when_checked("CMD_119_0_2", {"x"}, "C,Zx", "C,Zx", -10510),
    always("CMD_119_2_0", {"10", "20"}, "R,10,20"),
    refused_when_checked("CMD_119_2_0", {"", ""}, "R,,", "R,,", -10500),
    always("CMD_119_2_1", {"3", "10", "20"}, "R,*3,10,20"),
    always("CMD_119_2_2", {"3"}, "R,*3"),
    refused_when_checked("CMD_119_2_3", {"a", "1", "2"}, "R,a,1,2", "R,a,1,2", -10504),
    refused_when_checked("CMD_119_2_3", {"AF", "1", "2"}, "R,AF,1,2", "R,AF,1,2", -10504),
    refused_when_checked("CMD_119_2_3", {"", "1", "2"}, "R,,1,2", "R,,1,2", -10500),
    // The prints join a closure to its first date; the "<" form by dates ends with the last date.
    always("CMD_119_4_0", {"10", "20"}, "P,10,20"),
    always("CMD_119_4_1", {"10", "20"}, "P,<10,20"),
    always("CMD_119_4_2", {"3", "10", "20"}, "P,*310,20"),
    always("CMD_119_4_3", {"3", "10", "20"}, "P,<*310,20"),
    always("CMD_119_4_4", {"3"}, "P,*3"),
    always("CMD_119_4_5", {"3"}, "P,<*3"),
    refused_when_checked("CMD_119_4_6", {"Z", "", "b"}, "P,Z,,b", "P,Z,,b", -10500),
    refused_when_checked("CMD_119_4_4", {"1.5"}, "P,*1.5", "P,*1.5", -10510),
};

class BrennaJournalFields : public BrennaDataField {};
TEST_P(BrennaJournalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaJournalFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_119_0_1", {"15"}, "P,24,15-02-24 21:05:00,9D04", 0, 0, {"P", "24", "15-02-24 21:05:00", "9D04"}},
    // The length of the result is tested before the list.
    {"CMD_119_0_1", {"15"}, text(29, 'P') + ",24,d,s", -10513, 0, {text(29, 'P'), "24", "d", "s"}},
    {"CMD_119_0_2", {"15"}, "PF,24,d,s", -10515, 0, {"PF", "24", "d", "s"}},
    {"CMD_119_0_2", {"15"}, "P,x,d,s", -10521, 0, {"P", "x", "d", "s"}},
    {"CMD_119_1_0", {}, "P,100,50,a,b,c,d", 0, 0, {"P", "100", "50", "a", "b", "c", "d"}},
    {"CMD_119_1_0", {}, "P,100,50,a,b", -10524, 0, {"P", "100", "50", "a", "b", "", ""}},
    // Text answers: the second byte is dropped and the text kept whole, its commas too.
    {"CMD_119_2_0", {"1", "2"}, "P,first line", 0, 0, {"P", "first line"}},
    {"CMD_119_2_0", {"1", "2"}, "*", 0, 0, {"*", ""}},
    {"CMD_119_3_0", {}, "F,a, b\nc", 0, 0, {"F", "a, b\nc"}},
    {"CMD_119_2_2", {"3"}, "p,text", -10515, 0, {"p", "text"}},
    {"CMD_119_2_1", {"3", "1", "2"}, "P,\x80\xBF", 0, 0, {"P", "\x80\xBF"}},
    {"CMD_119_4_0", {"1", "2"}, "7,9", 0, 0, {"7"}},
    {"CMD_119_4_7", {"Z", "a", "b"}, "seven", -10521, 0, {"seven"}},
};

class BrennaJournalAnswers : public BrennaAnswers {};
TEST_P(BrennaJournalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaJournalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// C,P reads no answer: a successful command gives 0, a refused one -4.
TEST_F(BrennaTest, JournalOperationWithoutOutputsGivesZeroOrMinusFour) {
    sim.on(119, [](const Request&) { return Reply::answer("P,ignored"); });
    EXPECT_EQ(driver->CMD_119_0_0(), 0);
    sim.push_for(119, Reply::answer("", with_bits({{0, 1}})));
    EXPECT_EQ(driver->CMD_119_0_0(), -4);
}

}  // namespace
}  // namespace korvel::brenna::test
