// Receipt cancel, clock, last fiscal record, the day's sums, number range and free records
// (commands 60 to 68).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// In a refused case the first string is the data field with over-long inputs cut to the row's
// limit and the second is the field with them whole: "05-03-2024" is cut to 8 characters,
// "05-03-20", or goes out uncut. Where no input is too long, as with "1.5,100", both strings are
// the same. Two empty inputs to CMD_61_0_0 still give " ", because the blank belongs to the
// field's template and not to an input.
const FieldCase kFields[] = {
    always("CMD_60_0_0", {}, ""),
    always("CMD_61_0_0", {"05-03-24", "10:15:00"}, "05-03-24 10:15:00"),
    refused_when_checked("CMD_61_0_0", {"05-03-2024", "10:15:00"}, "05-03-20 10:15:00", "05-03-2024 10:15:00",
                         -10502),
    refused_when_checked("CMD_61_0_0", {"", ""}, " ", " ", -10500),
    always("CMD_62_0_0", {}, ""),
    always("CMD_64_0_0", {}, ""),
    always("CMD_65_0_0", {"1"}, "1"),
    refused_when_checked("CMD_65_0_0", {"2"}, "2", "2", -10504),
    always("CMD_66_0_0", {"1", "100"}, "1,100"),
    refused_when_checked("CMD_66_0_0", {"1.5", "100"}, "1.5,100", "1.5,100", -10510),
    refused_when_checked("CMD_66_0_0", {"1", ""}, "1,", "1,", -10500),
    always("CMD_66_0_1", {}, ""),
    always("CMD_68_0_0", {}, ""),
};

// googletest runs each test of a fixture with every table instantiated for it, so this table needs
// a fixture type of its own even though the type adds nothing.
class ClockRecordFields : public DovrelDataField {};
TEST_P(ClockRecordFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ClockRecordFields, ::testing::ValuesIn(kFields), case_name);

// A valid date and time takes 8 + 1 + 8 = 17 characters; this one has 18 and so fails the length
// rule. It must stand above kAnswers, which copies it while the file's objects are initialised in
// order.
const std::string k18 = "05-03-24 10:15:001";

// Outputs are filled even when the result is an error, so a failing case lists what was split off:
// "05-03-24" gives three parts, three empty outputs and -10524. CMD_64_0_0 takes the first
// character as an output of its own ("P0018" becomes "P" and "0018") and accepts missing sums,
// while CMD_65_0_0 fails when one of its eight is missing. Fields beyond the last output are
// dropped, as the "9" in "1822,9".
const AnswerCase kAnswers[] = {
    {"CMD_62_0_0", {}, "05-03-24 10:15:00,x", 0, 0, {"05-03-24 10:15:00"}},
    {"CMD_62_0_0", {}, k18, -10513, 0, {k18}},
    {"CMD_62_0_0", {}, "", -10524, 0, {""}},
    {"CMD_62_0_1", {}, "05-03-24 10:15:00", 0, 0, {"05", "03", "24", "10", "15", "00"}},
    {"CMD_62_0_1", {}, "05-03-24", -10524, 0, {"05", "03", "24", "", "", ""}},
    {"CMD_62_0_1", {}, "", -10524, 0, {"", "", "", "", "", ""}},
    {"CMD_64_0_0", {}, "P0018,1,2,3,4,5,6,7,8,050324", 0, 0,
     {"P", "0018", "1", "2", "3", "4", "5", "6", "7", "8", "050324"}},
    {"CMD_64_0_0", {}, "F", 0, 0, padded({"F"}, 11)},
    {"CMD_64_0_0", {}, "X18,1,2", -10515, 0, padded({"X", "18", "1", "2"}, 11)},
    {"CMD_64_0_0", {}, "P18,1,2", 0, 0, padded({"P", "18", "1", "2"}, 11)},
    {"CMD_65_0_0", {"0"}, "1,2,3,4,5,6,7,8", 0, 0, {"1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_65_0_0", {"0"}, "1,2,3,4,5,6,7", -10524, 0, padded({"1", "2", "3", "4", "5", "6", "7"}, 8)},
    {"CMD_66_0_1", {}, "1,100,7", 0, 0, {"1", "100", "7"}},
    {"CMD_66_0_1", {}, "1,100,x", -10521, 0, {"1", "100", "x"}},
    {"CMD_68_0_0", {}, "1822,9", 0, 0, {"1822"}},
    {"CMD_68_0_0", {}, "x", -10521, 0, {"x"}},
};

class ClockRecordAnswers : public DovrelAnswers {};
TEST_P(ClockRecordAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ClockRecordAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The last list is what the outputs hold when the refused command's answer is kept; it is split
// just as in a successful exchange. Commands without outputs have an empty list.
const RefusedCase kRefused[] = {
    {"CMD_60_0_0", {}, "", {}},
    {"CMD_61_0_0", {"05-03-24", "10:15:00"}, "", {}},
    {"CMD_66_0_0", {"1", "2"}, "", {}},
    {"CMD_62_0_1", {}, "05-03-24 10:15:00", {"05", "03", "24", "10", "15", "00"}},
    {"CMD_68_0_0", {}, "12", {"12"}},
};

class ClockRecordRefused : public DovrelRefused {};
TEST_P(ClockRecordRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ClockRecordRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
