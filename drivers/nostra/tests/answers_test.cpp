// The answers of the Nostra rows with the output checks on and off: the splits (the result letter
// of command 64 alone in its item, the whole journal text of both journal reads, the item names
// read back up to 36 bytes) and the refusals with their codes.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::nostra::test {
namespace {

const std::string k30 = text(30, 'n');
const std::string k37 = text(37, 'n');

const AnswerCase kAnswers[] = {
    {"CMD_38_0_0", {}, "15,0", 0, 0, {"15", "0"}},
    {"CMD_38_0_0", {}, "-1,0", -10523, 0, {"-1", "0"}},
    {"CMD_38_0_0", {}, ",0", -10521, 0, {"", "0"}},
    {"CMD_43_0_1", {"C"}, "a,b,c", 0, 0, {"a,b,c"}},
    {"CMD_48_0_0", {"1", "0", "1"}, "12,345,6", 0, 0, {"12", "345"}},
    {"CMD_48_0_0", {"1", "0", "1"}, "12", -10521, 0, {"12", ""}},
    {"CMD_48_0_1", {"1", "0", "1"}, "12,-1", -10523, 0, {"12", "-1"}},
    {"CMD_50_0_0", {"010124", "310124"}, "P1.00,2,3,4,5,6,7,8,310124,9", 0, 0,
     {"P", "1.00", "2", "3", "4", "5", "6", "7", "8", "310124"}},
    {"CMD_50_0_0", {"010124", "310124"}, "P1.00,2", -10524, 0, padded({"P", "1.00", "2"}, 10)},
    {"CMD_51_0_1", {"1", "0", "5"}, "1,2,3,4,5,6,7," + text(15, '1') + ",9", 0, 0,
     {"1", "2", "3", "4", "5", "6", "7", text(15, '1'), "9"}},
    {"CMD_51_0_0", {"1", "0"}, "1,2,3,4,5,6,7," + text(15, '1') + ",9", -10513, 0,
     {"1", "2", "3", "4", "5", "6", "7", text(15, '1'), "9"}},
    {"CMD_53_0_1", {"P", "10"}, "D12.50", 0, 0, {"D", "12.50"}},
    {"CMD_53_0_1", {"P", "10"}, "F", -10524, 0, {"F", ""}},
    {"CMD_53_0_0", {"", "", "P", "10"}, "X1", -10515, 0, {"X", "1"}},
    {"CMD_56_0_0", {}, "120", -10524, 0, {"120", ""}},
    {"CMD_62_0_0", {}, "01-01-24 12:00:00,x", 0, 0, {"01-01-24 12:00:00"}},
    {"CMD_62_0_0", {}, "01-01-24 12:00:000", -10513, 0, {"01-01-24 12:00:000"}},
    {"CMD_62_0_1", {}, "01-01-24", -10524, 0, {"01", "01", "24", "", "", ""}},
    // The result letter of command 64 stands alone: the record number follows in an item of its own.
    {"CMD_64_0_0", {}, "P,37,1,2,3,4,5,6,7,8,120124,x", 0, 0,
     {"P", "37", "1", "2", "3", "4", "5", "6", "7", "8", "120124"}},
    {"CMD_64_0_0", {}, "P37,1,2,3,4,5,6,7,8,120124", -10515, 0,
     padded({"P37", "1", "2", "3", "4", "5", "6", "7", "8", "120124"}, 11)},
    {"CMD_65_0_0", {"0"}, "1,2,3,4,5,6,7", -10524, 0, padded({"1", "2", "3", "4", "5", "6", "7"}, 8)},
    {"CMD_66_0_1", {}, "1,100,5x", -10521, 0, {"1", "100", "5x"}},
    {"CMD_68_0_0", {}, "1788,x", 0, 0, {"1788"}},
    {"CMD_69_0_0", {"0", ""}, ",1.00,1,2,3,4,5,6,7,8", -10521, 0, {"", "1.00", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_70_0_0", {"10"}, "F,1,2,3", 0, 0, {"F", "1", "2", "3"}},
    {"CMD_70_0_0", {"10"}, ",1,2,3", -10515, 0, {"", "1", "2", "3"}},
    {"CMD_76_0_0", {}, "12,3,1.00,x", -10513, 0, {"12", "3", "1.00", "x"}},
    {"CMD_83_0_1", {}, "0,2,BGN,11110000,0,20,20,9", -10524, 0,
     padded({"0", "2", "BGN", "11110000", "0", "20", "20", "9"}, 12)},
    {"CMD_85_0_0", {"N", "Card"}, "P,x", 0, 0, {"P"}},
    {"CMD_85_0_0", {"N", "Card"}, "", -10515, 0, {""}},
    {"CMD_85_0_1", {"N"}, "", 0, 0, {""}},
    {"CMD_86_0_1", {}, "12.01.2024", -10524, 0, {"12", "01", "2024", "", "", ""}},
    {"CMD_88_0_0", {"5"}, "PB,1,2.00,3,4.00,Bread\nwhite", 0, 0, {"P", "B", "1", "2.00", "3", "4.00", "Bread", "white"}},
    {"CMD_88_0_0", {"5"}, "P,1,2.00,3,4.00,Bread,white", -10524, 0,
     {"P", "", "1", "2.00", "3", "4.00", "Bread", "white"}},
    {"CMD_90_0_0", {}, "NOSTRA,1.05BG 12Jan24 1030,4A1F,00000000,NS004512,36104512", 0, 0,
     {"NOSTRA", "1.05BG", "12Jan24", "1030", "4A1F", "00000000", "NS004512", "36104512"}},
    {"CMD_97_0_0", {}, "0,20,20,9,0", -10524, 0, padded({"0", "20", "20", "9", "0"}, 8)},
    {"CMD_99_0_0", {}, "123456789012345,Shop", -10513, 0, {"123456789012345", "Shop"}},
    {"CMD_103_0_0", {}, "2,1,2,3,4,5,6,7,8,0,0", -10515, 0, {"2", "1", "2", "3", "4", "5", "6", "7", "8", "0", "0"}},
    {"CMD_103_0_0", {}, "1,1,2,3,4,5,6,7,8,,0", -10524, 0, {"1", "1", "2", "3", "4", "5", "6", "7", "8", "", "0"}},
    // The item database: a record's name may be read back up to 36 bytes though 22 are programmed.
    {"CMD_107_7_0", {"25"}, "P,25,B,07,1.50,1,2,3," + k30, 0, 0, {"P", "25", "B", "07", "1.50", "1", "2", "3", k30}},
    {"CMD_107_8_0", {}, "P,25,B,7,1.50,1,2,x," + k37, -10513, 0, {"P", "25", "B", "7", "1.50", "1", "2", "x", k37}},
    {"CMD_107_5_0", {"25"}, "P25,B,7,1.50,1,2,3,Bread", -10514, 0, {"P", "25", "B", "7", "1.50", "1", "2", "3", "Bread"}},
    {"CMD_107_5_0", {"25"}, "F", -10524, 0, padded({"F"}, 9)},
    {"CMD_107_1_0", {"B", "25", "7", "1.50", "", "3", "Bread"}, "F", 0, 0, {"F"}},
    {"CMD_107_12_0", {"25"}, "p,26", -10515, 0, {"p", "26"}},
    {"CMD_110_0_0", {}, "1,2,3,4,5,,,,37,12a", -10521, 0, {"1", "2", "3", "4", "5", "", "", "", "37", "12a"}},
    {"CMD_110_0_0", {}, "1,2,3,4,5,,,,37,12", 0, 0, {"1", "2", "3", "4", "5", "", "", "", "37", "12"}},
    {"CMD_111_2_0", {"S"}, "X", -10515, 0, {"X"}},
    {"CMD_112_0_0", {"1"}, "1;2,3.00;4,5.00;6,7.00;8,9.00,,", 0, 0,
     {"1", "2", "3.00", "4", "5.00", "6", "7.00", "8", "9.00", "", ""}},
    {"CMD_113_0_0", {}, "x,1", -10521, 0, {"x"}},
    {"CMD_114_1_0", {"3"}, "P,A5,1,1,2,3,4,5,6,7,8", -10521, 0, {"P", "A5", "1", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_2_0", {"3"}, "P,A5,,1,2,3,4,5,6,7,8", 0, 0, {"P", "A5", "", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {"CMD_114_6_0", {"7"}, "E", -10524, 0, {"E", ""}},
    {"CMD_115_1_0", {"5"}, "AB,CD", 0, 0, {"AB"}},
    {"CMD_117_0_0", {"0", ""}, "37,1.00,1,2,3,4,5,6,7", -10524, 0,
     padded({"37", "1.00", "1", "2", "3", "4", "5", "6", "7"}, 10)},
    // Both journal reads keep the whole text behind the result letter, commas included.
    {"CMD_119_2_3", {"Z", "D1", "D2"}, "P,AB,CD", 0, 0, {"P", "AB,CD"}},
    {"CMD_119_2_3", {"Z", "D1", "D2"}, "PXAB", 0, 0, {"P", "AB"}},
    {"CMD_119_3_0", {}, "P,AB,CD", 0, 0, {"P", "AB,CD"}},
    {"CMD_119_3_0", {}, "*", 0, 0, {"*", ""}},
    {"CMD_119_3_0", {}, "", -10524, 0, {"", ""}},
    {"CMD_119_3_0", {}, "p,x", -10515, 0, {"p", "x"}},
};

class NostraAnswerCases : public NostraAnswers {};
TEST_P(NostraAnswerCases, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Nostra, NostraAnswerCases, ::testing::ValuesIn(kAnswers), answer_case_name);

// The printer refuses with an error bit: -4 without outputs, -5 with outputs, which hold the
// answer only when ALWAYS_GET_OUTPUT is on.
struct RefusedCase {
    const char* method;
    std::vector<std::string> inputs;
    std::string answer;
    std::vector<std::string> outputs;   // with ALWAYS_GET_OUTPUT on
};

class NostraRefusedByThePrinter : public NostraTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(NostraRefusedByThePrinter, FailsWithTheAnswerKeptOnlyWhenAsked) {
    const RefusedCase& c = GetParam();
    const std::string answer = c.answer;
    sim.on(code_of(c.method), [answer](const Request&) { return Reply::answer(answer, with_bits({{1, 1}})); });
    const int32_t expected = c.outputs.empty() ? -4 : -5;
    for (bool always_get_output : {true, false}) {
        link().ALWAYS_GET_OUTPUT = always_get_output;
        std::vector<std::string> outputs;
        EXPECT_EQ(call(c.method, c.inputs, outputs), expected) << always_get_output;
        EXPECT_EQ(outputs, always_get_output ? c.outputs : std::vector<std::string>(c.outputs.size()))
            << always_get_output;
        EXPECT_EQ(driver->LastErrorCode(), expected);
    }
}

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

INSTANTIATE_TEST_SUITE_P(Nostra, NostraRefusedByThePrinter, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.method) + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace korvel::nostra::test
