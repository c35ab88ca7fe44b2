// Clock, last fiscal record, day sums, number ranges, daily report, service cash, receipt state
// and sound (commands 60 to 80).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

// Runs three tables of cases against the Tessaro driver: the data field a command sends, the
// outputs and result it makes of a given answer, and what remains of the answer when the command
// fails. Each table feeds one parameterized suite whose test body is a check inherited from a
// shared fixture, so a new case is a new row and needs no code. The totals constants must stay
// above the answer table: globals of one file are initialized from top to bottom, and the rows are
// built from them.
const FieldCase kFields[] = {
    always("CMD_60_0_0", {}, ""),
    refused_when_checked("CMD_61_0_0", {"01-02-245", "10:00:00"}, "01-02-24 10:00:00", "01-02-245 10:00:00",
                         -10502),
    refused_when_checked("CMD_65_0_0", {"2"}, "2", "2", -10504),
    always("CMD_66_0_0", {"-5", "0"}, "-5,0"),
    refused_when_checked("CMD_66_0_0", {"1", "x"}, "1,x", "1,x", -10510),
    always("CMD_69_0_0", {"0", text(10, '9')}, "0" + text(10, '9')),
    refused_when_checked("CMD_69_0_0", {"1", ""}, "1", "1", -10504),
    refused_when_checked("CMD_70_0_0", {""}, "", "", -10505),
    always("CMD_70_0_0", {"-10.00"}, "-10.00"),
    refused_when_checked("CMD_73_0_0", {"", "5"}, ",5", ",5", -10500),
    always("CMD_76_0_0", {}, "T"),
    refused_when_checked("CMD_79_0_0", {"010124", "0201245"}, "010124,020124", "010124,0201245", -10502),
    always("CMD_80_0_0", {text(120, '1')}, text(120, '1')),   // never tested, never cut
};

// The empty subclass exists to give this table a suite name of its own. GoogleTest tells suites
// apart by name, so the name must not recur in another file linked into the same test program.
class ClockReportFields : public TessaroDataField {};
TEST_P(ClockReportFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ClockReportFields, ::testing::ValuesIn(kFields), case_name);

const std::string kTotals = "1.00,2.00,3.00,4.00,5.00,6.00,7.00,8.00";
// The items of kTotals, written out separately: change both together. The CMD_64_0_0 row spells
// the same amounts out once more.
const std::vector<std::string> kTotalItems = {"1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00"};

// The head is taken by value, so the append changes a copy: "13" and "36.00" grow to ten outputs,
// the two head items and then the eight totals.
std::vector<std::string> with_totals(std::vector<std::string> head) {
    head.insert(head.end(), kTotalItems.begin(), kTotalItems.end());
    return head;
}

// Outputs are compared for error results too. "01-02-24 10" split into six parts leaves the last
// two empty and gives -10524, yet the four parts found are still expected. The lone "X" gives
// -10515 although ten outputs are empty, so the code for the first item wins.
const AnswerCase kAnswers[] = {
    {"CMD_62_0_0", {}, "01-02-24 10:20:30,x", 0, 0, {"01-02-24 10:20:30"}},
    {"CMD_62_0_0", {}, "01-02-2024 10:20:30", -10513, 0, {"01-02-2024 10:20:30"}},
    {"CMD_62_0_1", {}, "01-02-24 10:20:30", 0, 0, {"01", "02", "24", "10", "20", "30"}},
    {"CMD_62_0_1", {}, "01-02-24 10", -10524, 0, {"01", "02", "24", "10", "", ""}},
    {"CMD_64_0_0", {}, "P12," + kTotals + ",010224", 0, 0, {"P", "12", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00", "8.00", "010224"}},
    {"CMD_64_0_0", {}, "X", -10515, 0, padded({"X"}, 11)},
    {"CMD_65_0_0", {"0"}, kTotals, 0, 0, kTotalItems},
    {"CMD_65_0_0", {"1"}, "1.00,2.00", -10524, 0, padded({"1.00", "2.00"}, 8)},
    {"CMD_66_0_1", {}, "1,100,-5", 0, 0, {"1", "100", "-5"}},
    {"CMD_66_0_1", {}, "1,x,5", -10521, 0, {"1", "x", "5"}},
    {"CMD_68_0_0", {}, "1810,7", 0, 0, {"1810"}},
    {"CMD_69_0_0", {"0", ""}, "13,36.00," + kTotals, 0, 0, with_totals({"13", "36.00"})},
    {"CMD_69_0_0", {"0", ""}, ",36.00," + kTotals, -10521, 0, with_totals({"", "36.00"})},
    {"CMD_70_0_0", {"1"}, "P,10.00,5.00,0.00", 0, 0, {"P", "10.00", "5.00", "0.00"}},
    {"CMD_70_0_0", {"1"}, ",10.00,5.00,0.00", -10515, 0, {"", "10.00", "5.00", "0.00"}},
    {"CMD_76_0_0", {}, "1,3,12.00,0.00", 0, 0, {"1", "3", "12.00", "0.00"}},
    {"CMD_76_0_0", {}, "1,3,12.00", -10524, 0, {"1", "3", "12.00", ""}},
};

class ClockReportAnswers : public TessaroAnswers {};
TEST_P(ClockReportAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, ClockReportAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_61_0_0", {"01-02-24", "10:00:00"}, "", {}},
    {"CMD_70_0_0", {"1"}, "F,1,2,3", {"F", "1", "2", "3"}},
};

class ClockReportRefused : public TessaroRefused {};
TEST_P(ClockReportRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Tessaro, ClockReportRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
