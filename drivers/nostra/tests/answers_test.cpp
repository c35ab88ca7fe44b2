// The answers of the Nostra rows with the output checks on and off: the splits (the whole journal
// text of both journal reads among them) and the refusals with their codes.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::nostra::test {
namespace {

// A row holds the method, its inputs, the answer's data, the result with the output checks on, the
// result with them off, and the outputs. Refused answers list outputs too, because the split does
// not depend on the checks. In the "P1.00,2" row of CMD_50_0_0 the letter is parted from the
// number, three outputs are filled, the other seven stay empty, and the checks give -10524.
// Surplus items are dropped once the outputs run out, like the x of "1788,x", while the one output
// of CMD_43_0_1 takes the whole text with its commas.
const AnswerCase kAnswers[] = {
    {"CMD_38_0_0", {}, "15,0", 0, 0, {"15", "0"}},
    {"CMD_38_0_0", {}, "-1,0", -10523, 0, {"-1", "0"}},
    {"CMD_38_0_0", {}, ",0", -10521, 0, {"", "0"}},
    {"CMD_43_0_1", {"C"}, "a,b,c", 0, 0, {"a,b,c"}},
    {"CMD_50_0_0", {"010124", "310124"}, "P1.00,2,3,4,5,6,7,8,310124,9", 0, 0,
     {"P", "1.00", "2", "3", "4", "5", "6", "7", "8", "310124"}},
    {"CMD_50_0_0", {"010124", "310124"}, "P1.00,2", -10524, 0, padded({"P", "1.00", "2"}, 10)},
    {"CMD_51_0_1", {"1", "0", "5"}, "1,2,3,4,5,6,7," + text(15, '1') + ",9", 0, 0,
     {"1", "2", "3", "4", "5", "6", "7", text(15, '1'), "9"}},
    {"CMD_51_0_0", {"1", "0"}, "1,2,3,4,5,6,7," + text(15, '1') + ",9", -10513, 0,
     {"1", "2", "3", "4", "5", "6", "7", text(15, '1'), "9"}},
    {"CMD_62_0_0", {}, "01-01-24 12:00:00,x", 0, 0, {"01-01-24 12:00:00"}},
    {"CMD_62_0_0", {}, "01-01-24 12:00:000", -10513, 0, {"01-01-24 12:00:000"}},
    {"CMD_62_0_1", {}, "01-01-24", -10524, 0, {"01", "01", "24", "", "", ""}},
    {"CMD_68_0_0", {}, "1788,x", 0, 0, {"1788"}},
    {"CMD_70_0_0", {"10"}, "F,1,2,3", 0, 0, {"F", "1", "2", "3"}},
    {"CMD_70_0_0", {"10"}, ",1,2,3", -10515, 0, {"", "1", "2", "3"}},
    {"CMD_76_0_0", {}, "12,3,1.00,x", -10513, 0, {"12", "3", "1.00", "x"}},
    {"CMD_88_0_0", {"5"}, "PB,1,2.00,3,4.00,Bread\nwhite", 0, 0, {"P", "B", "1", "2.00", "3", "4.00", "Bread", "white"}},
    {"CMD_88_0_0", {"5"}, "P,1,2.00,3,4.00,Bread,white", -10524, 0,
     {"P", "", "1", "2.00", "3", "4.00", "Bread", "white"}},
    {"CMD_90_0_0", {}, "NOSTRA,1.05BG 12Jan24 1030,4A1F,00000000,NS004512,36104512", 0, 0,
     {"NOSTRA", "1.05BG", "12Jan24", "1030", "4A1F", "00000000", "NS004512", "36104512"}},
    {"CMD_103_0_0", {}, "2,1,2,3,4,5,6,7,8,0,0", -10515, 0, {"2", "1", "2", "3", "4", "5", "6", "7", "8", "0", "0"}},
    {"CMD_103_0_0", {}, "1,1,2,3,4,5,6,7,8,,0", -10524, 0, {"1", "1", "2", "3", "4", "5", "6", "7", "8", "", "0"}},
    {"CMD_111_2_0", {"S"}, "X", -10515, 0, {"X"}},
    {"CMD_112_0_0", {"1"}, "1;2,3.00;4,5.00;6,7.00;8,9.00,,", 0, 0,
     {"1", "2", "3.00", "4", "5.00", "6", "7.00", "8", "9.00", "", ""}},
    {"CMD_113_0_0", {}, "x,1", -10521, 0, {"x"}},
    {"CMD_114_1_0", {"3"}, "P,A5,1,1,2,3,4,5,6,7,8", -10521, 0, {"P", "A5", "1", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_2_0", {"3"}, "P,A5,,1,2,3,4,5,6,7,8", 0, 0, {"P", "A5", "", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_6_0", {"7"}, "E", -10524, 0, {"E", ""}},
    {"CMD_115_1_0", {"5"}, "AB,CD", 0, 0, {"AB"}},
    // Both journal reads keep the whole text behind the result letter, commas included.
    {"CMD_119_2_3", {"Z", "D1", "D2"}, "P,AB,CD", 0, 0, {"P", "AB,CD"}},
    {"CMD_119_2_3", {"Z", "D1", "D2"}, "PXAB", 0, 0, {"P", "AB"}},
    {"CMD_119_3_0", {}, "P,AB,CD", 0, 0, {"P", "AB,CD"}},
    {"CMD_119_3_0", {}, "*", 0, 0, {"*", ""}},
    {"CMD_119_3_0", {}, "", -10524, 0, {"", ""}},
    {"CMD_119_3_0", {}, "p,x", -10515, 0, {"p", "x"}},
};

// gtest runs every TEST_P of a suite over every table bound to that suite, so these rows get a
// fixture of their own instead of sharing NostraAnswers.
class NostraAnswerCases : public NostraAnswers {};
TEST_P(NostraAnswerCases, OutputsAndResult) { expect_outputs_and_result(); }
// The name function has to give each row a distinct name, or gtest stops; the method alone would
// not do, since CMD_119_3_0 has four rows.
INSTANTIATE_TEST_SUITE_P(Nostra, NostraAnswerCases, ::testing::ValuesIn(kAnswers), answer_case_name);

// The printer refuses with the bit "command cannot be performed in the current fiscal mode".
class NostraRefusedByThePrinter : public NostraRefused {};
TEST_P(NostraRefusedByThePrinter, FailsWithTheAnswerKeptOnlyWhenAsked) {
    // Byte 1, bit 1 is entry 8 * 1 + 1 = 9, one of the profile's error bits, so the status alone
    // fails a command whose answer would otherwise pass.
    expect_failure_with_the_answer_kept_only_when_asked(with_bits({{1, 1}}));
}

// No result code here, because the status decides the failure and not the data. The last column is
// what the outputs hold when the answer is kept, split as after a success: "P,a,b" gives "P" and
// "a,b".
const RefusedCase kRefused[] = {
    {"CMD_39_0_0", {}, "15", {"15"}},
    {"CMD_48_0_0", {"1", "0", "1"}, "12,345", {"12", "345"}},
    {"CMD_49_0_3", {"A", "1", "1", "0"}, "", {}},
    {"CMD_58_3_2", {"", "5", "1"}, "", {}},
    {"CMD_88_0_0", {"5"}, "PB,1,2,3,4,x,y", {"P", "B", "1", "2", "3", "4", "x", "y"}},
    {"CMD_105_0_0", {}, "", {}},
    {"CMD_107_4_0", {}, "F", {"F"}},
    {"CMD_115_0_0", {"5", "ABC"}, "", {}},
    {"CMD_119_3_0", {}, "P,a,b", {"P", "a,b"}},
};

INSTANTIATE_TEST_SUITE_P(Nostra, NostraRefusedByThePrinter, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::nostra::test
