// The electronic journal (command 119): data fields under the switches (the reads by closure and
// dates and by flag and times carry "," between their first two fields), the split and the text
// answers, and the printer's own bytes in every answer.
#include "drivers/engine/family/tests/family_topic.h"
#include "drivers/engine/family/tests/journal_reads_cases.h"

namespace korvel::engine::family::test {
namespace {

// Checks command 119 in both directions. One table pairs inputs with the data field they must
// send, a second pairs raw answers with the results and outputs they must give, and a third covers
// commands the printer refuses; the family fixtures carry out the checks on the rows. The field
// table is built from the model's JournalReadsCases, while the two answer tables are fixed. Two
// hand-written tests at the end drive the simulated printer and the link switches directly.
constexpr Topic kTopic = Topic::journal_reads;

// Only the CMD_119_4_1 row depends on the model: inputs 1 and 2 must send "P,<1,2," when the flag
// is set and "P,<1,2" when it is not.
std::vector<FieldCase> fields(const JournalReadsCases& model) {
    // A refused_when_checked row gives the field with over-long text cut, then the field left
    // whole, then the code. The two fields are equal throughout this table because nothing here is
    // cut. An empty input gives -10500, a non-integer -10510 and an unlisted flag -10504. The
    // prints by closure put no comma after the closure number, so 5, 100 and 200 make
    // "P,*5100,200", while the read makes "R,*5,100,200".
    return {
        always("CMD_119_0_0", {}, "C,P"),
        always("CMD_119_0_1", {"15"}, "C,R15"),
        always("CMD_119_0_2", {"15"}, "C,Z15"),
        refused_when_checked("CMD_119_0_1", {"1x"}, "C,R1x", "C,R1x", -10510),
        refused_when_checked("CMD_119_0_2", {"1x"}, "C,Z1x", "C,Z1x", -10510),
        always("CMD_119_1_0", {}, "I"),
        always("CMD_119_2_0", {"100", "200"}, "R,100,200"),
        always("CMD_119_2_1", {"5", "100", "200"}, "R,*5,100,200"),
        always("CMD_119_2_2", {"5"}, "R,*5"),
        always("CMD_119_2_3", {"Z", "a", "b"}, "R,Z,a,b"),
        always("CMD_119_3_0", {}, "N"),
        always("CMD_119_4_0", {"1", "2"}, "P,1,2"),
        refused_when_checked("CMD_119_4_0", {"", ""}, "P,,", "P,,", -10500),
        always("CMD_119_4_1", {"1", "2"},
               model.marked_dates_print_ends_with_comma ? "P,<1,2," : "P,<1,2"),
        always("CMD_119_4_2", {"5", "100", "200"}, "P,*5100,200"),
        always("CMD_119_4_3", {"5", "100", "200"}, "P,<*5100,200"),
        always("CMD_119_4_4", {"7"}, "P,*7"),
        always("CMD_119_4_5", {"7"}, "P,<*7"),
        always("CMD_119_4_6", {"Z", "a", "b"}, "P,Z,a,b"),
        always("CMD_119_4_7", {"Z", "a", "b"}, "P,<Z,a,b"),
        refused_when_checked("CMD_119_4_6", {"z", "a", "b"}, "P,z,a,b", "P,z,a,b", -10504),
        refused_when_checked("CMD_119_2_3", {"AZ", "a", "b"}, "R,AZ,a,b", "R,AZ,a,b", -10504),
        refused_when_checked("CMD_119_4_7", {" Z", "a", "b"}, "P,< Z,a,b", "P,< Z,a,b", -10504),
        refused_when_checked("CMD_119_2_1", {"5", "01.01.26", "200"}, "R,*5,01.01.26,200", "R,*5,01.01.26,200", -10510),
        refused_when_checked("CMD_119_2_3", {"Z", "", "b"}, "R,Z,,b", "R,Z,,b", -10500),
        refused_when_checked("CMD_119_2_3", {"", "1", "2"}, "R,,1,2", "R,,1,2", -10500),
        refused_when_checked("CMD_119_2_3", {"A", "1", ""}, "R,A,1,", "R,A,1,", -10500),
        always("CMD_119_0_1", {"-15"}, "C,R-15"),
        refused_when_checked("CMD_119_0_1", {""}, "C,R", "C,R", -10500),
        refused_when_checked("CMD_119_2_0", {"1.5", "200"}, "R,1.5,200", "R,1.5,200", -10510),
        refused_when_checked("CMD_119_2_1", {"7", "", "2"}, "R,*7,,2", "R,*7,,2", -10500),
        refused_when_checked("CMD_119_2_2", {""}, "R,*", "R,*", -10500),
        refused_when_checked("CMD_119_4_2", {"5", "1.5", "200"}, "P,*51.5,200", "P,*51.5,200", -10510),
        refused_when_checked("CMD_119_4_3", {"7", "1", "x"}, "P,<*71,x", "P,<*71,x", -10510),
        refused_when_checked("CMD_119_4_4", {"1.5"}, "P,*1.5", "P,*1.5", -10510),
    };
}

class JournalFields : public FamilyDataField {};
TEST_P(JournalFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
// The rows come from a function of the model's journal_reads part, so a model that changes that
// part changes its expected bytes without a second table.
KORVEL_FAMILY_CASES(JournalFields, of_part(&FamilyModel::journal_reads, fields));

// Each row holds the raw answer, the result with output checks on, the result with them off, and
// the outputs, which are the same either way. The text reads split once, after the first item, and
// keep one byte of that item: "Fx" gives "F" and an empty text. The other reads split at every
// comma, fill a missing item with an empty one and drop extras, so "3,9" gives just "3". The
// length rule comes before the list of letters: 29 letters P fail with -10513, but "PF" with
// -10515.
const AnswerCase kAnswers[] = {
    {"CMD_119_0_1", {"15"}, "P,12,010126,ABC", 0, 0, {"P", "12", "010126", "ABC"}},
    {"CMD_119_0_2", {"15"}, "PF,12,010126,ABC", -10515, 0, {"PF", "12", "010126", "ABC"}},
    {"CMD_119_0_1", {"15"}, text(29, 'P') + ",12,010126,ABC", -10513, 0, {text(29, 'P'), "12", "010126", "ABC"}},
    {"CMD_119_0_1", {"15"}, "P,12a,010126,ABC", -10521, 0, {"P", "12a", "010126", "ABC"}},
    // "*" is a result of the text reads only.
    {"CMD_119_0_2", {"15"}, "*,12,010126,ABC", -10515, 0, {"*", "12", "010126", "ABC"}},
    {"CMD_119_1_0", {}, "*,100,50,1,9,010126,311226", -10515, 0, {"*", "100", "50", "1", "9", "010126", "311226"}},
    {"CMD_119_0_2", {"15"}, "P,12,010126", -10524, 0, {"P", "12", "010126", ""}},
    {"CMD_119_1_0", {}, "P,100,50,1,9,010126,311226", 0, 0, {"P", "100", "50", "1", "9", "010126", "311226"}},
    {"CMD_119_1_0", {}, "P,100,50,1,9,010126", -10524, 0, {"P", "100", "50", "1", "9", "010126", ""}},
    {"CMD_119_1_0", {}, "P,100,50,1,9,010126,311226,x", 0, 0, {"P", "100", "50", "1", "9", "010126", "311226"}},
    {"CMD_119_2_0", {"1", "2"}, "P,first line\r\nsecond, line", 0, 0, {"P", "first line\r\nsecond, line"}},
    {"CMD_119_2_2", {"5"}, "F", 0, 0, {"F", ""}},
    {"CMD_119_2_2", {"5"}, "Fx", 0, 0, {"F", ""}},
    {"CMD_119_2_0", {"1", "2"}, "*", 0, 0, {"*", ""}},
    {"CMD_119_3_0", {}, "*,more", 0, 0, {"*", "more"}},
    {"CMD_119_2_3", {"Z", "a", "b"}, "", -10524, 0, {"", ""}},
    {"CMD_119_2_1", {"5", "1", "2"}, "X,text", -10515, 0, {"X", "text"}},
    // The printer's bytes pass as they came: 0x80 stays 0x80.
    {"CMD_119_2_0", {"1", "2"}, "P,\x80\xBF", 0, 0, {"P", "\x80\xBF"}},
    {"CMD_119_0_1", {"15"}, "P,12,010126,\x80\xBF", 0, 0, {"P", "12", "010126", "\x80\xBF"}},
    {"CMD_119_4_4", {"7"}, "3", 0, 0, {"3"}},
    {"CMD_119_4_5", {"7"}, "3,9", 0, 0, {"3"}},
    {"CMD_119_4_0", {"1", "2"}, "x", -10521, 0, {"x"}},
    {"CMD_119_4_6", {"Z", "a", "b"}, "", -10524, 0, {""}},
    {"CMD_119_4_4", {"3"}, "", -10524, 0, {""}},
};

class JournalAnswers : public FamilyAnswers {};
TEST_P(JournalAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(JournalAnswers, kAnswers);

// The last list is what the outputs hold when the answer of a refused command is kept. CMD_119_0_0
// has no outputs, so its list is empty although the printer answers "P".
const RefusedCase kRefused[] = {
    {"CMD_119_0_0", {}, "P", {}},
    {"CMD_119_2_0", {"1", "2"}, "F,text", {"F", "text"}},
    {"CMD_119_4_0", {"1", "2"}, "3", {"3"}},
};

class JournalReadsRefused : public FamilyRefused {};
TEST_P(JournalReadsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
KORVEL_FAMILY_CASES(JournalReadsRefused, kRefused);

// C,P reads no answer: a successful command gives 0, a refused one -4.
class JournalRows : public FamilyTest {};
TEST_P(JournalRows, JournalOperationWithoutOutputsGivesZeroOrMinusFour) {
    sim.on(119, [](const Request&) { return Reply::answer("P,ignored"); });
    EXPECT_EQ(call("CMD_119_0_0", {}), 0);
    // This reply is meant for the next call alone and has to take precedence over the handler set
    // above. The status bits cause the -4; the answer text plays no part, as the first call shows
    // by ignoring its own.
    sim.push_for(119, Reply::answer("", with_bits({{0, 1}})));
    EXPECT_EQ(call("CMD_119_0_0", {}), -4);
}

// Methods without inputs check nothing, with the input checks on too.
TEST_P(JournalRows, JournalMembersWithoutInputsSendAlsoUnderInputChecks) {
    answer_everything_empty();
    link().WITH_INPCHECK = true;
    // CMD_119_3_0 does have outputs, and an empty answer to a text read fails with -10524 under
    // output checks, so they must be off for the expected 0.
    link().WITH_OUTPCHECK = false;
    EXPECT_EQ(call("CMD_119_0_0", {}), 0);
    EXPECT_EQ(call("CMD_119_3_0", {}), 0);
    // Proves that both calls reached the wire; a result of 0 alone would not show that.
    EXPECT_EQ(commands().size(), 2u);
}
// A TEST_P body runs only once its suite is instantiated, so these tests need this line even
// though they have no table.
KORVEL_FAMILY_TESTS(JournalRows);

}  // namespace
}  // namespace korvel::engine::family::test
