// The electronic journal (command 119): data fields under the switches (the reads by closure and
// dates and by flag and times carry "," between their first two fields), the split and the text
// answers, and the printer's own bytes in every answer.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_119_0_1", {"-15"}, "C,R-15"),
    refused_when_checked("CMD_119_0_1", {""}, "C,R", "C,R", -10500),
    refused_when_checked("CMD_119_0_1", {"x"}, "C,Rx", "C,Rx", -10510),
    refused_when_checked("CMD_119_2_3", {"a", "1", "2"}, "R,a,1,2", "R,a,1,2", -10504),
    refused_when_checked("CMD_119_2_3", {"AF", "1", "2"}, "R,AF,1,2", "R,AF,1,2", -10504),
    refused_when_checked("CMD_119_2_3", {"A", "1", ""}, "R,A,1,", "R,A,1,", -10500),
    // The print by a closure and dates joins the closure to the first date.
    always("CMD_119_4_4", {"3"}, "P,*3"),
    always("CMD_119_4_5", {"3"}, "P,<*3"),
    refused_when_checked("CMD_119_4_2", {"5", "1.5", "200"}, "P,*51.5,200", "P,*51.5,200", -10510),
};

class KalmetDJournalFields : public KalmetDDataField {};
TEST_P(KalmetDJournalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDJournalFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_119_0_1", {"15"}, "P,24,15-02-24 21:05:00,9D04", 0, 0, {"P", "24", "15-02-24 21:05:00", "9D04"}},
    {"CMD_119_0_2", {"15"}, "*,24,d,s", -10515, 0, {"*", "24", "d", "s"}},
    // The length of the result is tested before the list.
    {"CMD_119_0_1", {"15"}, text(29, 'P') + ",24,d,s", -10513, 0, {text(29, 'P'), "24", "d", "s"}},
    {"CMD_119_0_1", {"15"}, "P,x,d,s", -10521, 0, {"P", "x", "d", "s"}},
    {"CMD_119_0_2", {"15"}, "P,24,d", -10524, 0, {"P", "24", "d", ""}},
    {"CMD_119_1_0", {}, "P,100,50,a,b,c,d", 0, 0, {"P", "100", "50", "a", "b", "c", "d"}},
    {"CMD_119_1_0", {}, "*,100,50,a,b,c,d", -10515, 0, {"*", "100", "50", "a", "b", "c", "d"}},
    // Text answers: the second byte is dropped and the text kept whole, its commas too.
    {"CMD_119_2_0", {"1", "2"}, "P,first, line\nsecond", 0, 0, {"P", "first, line\nsecond"}},
    {"CMD_119_3_0", {}, "*", 0, 0, {"*", ""}},
    {"CMD_119_2_2", {"5"}, "Fx", 0, 0, {"F", ""}},
    {"CMD_119_4_0", {"1", "2"}, "24,9", 0, 0, {"24"}},
    {"CMD_119_4_7", {"Z", "a", "b"}, "x", -10521, 0, {"x"}},
    {"CMD_119_4_4", {"3"}, "", -10524, 0, {""}},
};

class KalmetDJournalAnswers : public KalmetDAnswers {};
TEST_P(KalmetDJournalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDJournalAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// C,P reads no answer: a successful command gives 0, a refused one -4.
TEST_F(KalmetDTest, JournalOperationWithoutOutputsGivesZeroOrMinusFour) {
    sim.on(119, [](const Request&) { return Reply::answer("P,ignored"); });
    EXPECT_EQ(driver->CMD_119_0_0(), 0);
    sim.push_for(119, Reply::answer("", with_bits({{0, 1}})));
    EXPECT_EQ(driver->CMD_119_0_0(), -4);
}

}  // namespace
}  // namespace korvel::kalmetd::test
