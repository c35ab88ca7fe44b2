// Outputs and result codes of the commands 60 to 124 for given answers of the printer, with the
// output checks on and off: first-character splits, fixed cuts, extra separators, whole answers,
// and the printer's result letter read as data.
#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

// Outputs that the answer leaves empty.
std::vector<std::string> padded(std::vector<std::string> outputs, size_t count) {
    outputs.resize(count);
    return outputs;
}

const std::string kTotals = "1.00,2.00,3,4,5,6,7,8";
const std::vector<std::string> kTotalsOutputs = {"1.00", "2.00", "3", "4", "5", "6", "7", "8"};

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

const AnswerCase kCases[] = {
    // Clock and receipt state.
    {"CMD_62_0_1", {}, "15-12-26 12", -10524, 0, {"15", "12", "26", "12", "", ""}},
    {"CMD_76_0_0", {}, "1,3,1250,500", 0, 0, {"1", "3", "1250", "500"}},
    {"CMD_76_0_0", {}, "1,3,1250", 0, 0, {"1", "3", "1250", ""}},
    {"CMD_76_0_0", {}, "10,3,1250,500", -10513, 0, {"10", "3", "1250", "500"}},
    {"CMD_76_0_0", {}, "1,1.5,1250,500", -10521, 0, {"1", "1.5", "1250", "500"}},
    {"CMD_76_0_0", {}, "1,3,x,500", -10516, 0, {"1", "3", "x", "500"}},

    // Fiscal memory and day totals: the result letter joined to the record number.
    {"CMD_64_0_0", {}, "X,1", -10515, 0, padded({"X", "", "1"}, 11)},
    {"CMD_70_0_0", {"10"}, ",0,0,0", -10515, 0, {"", "0", "0", "0"}},
    {"CMD_70_0_0", {"10"}, "P,0,x,0", -10516, 0, {"P", "0", "x", "0"}},

    // Departments.
    {"CMD_88_0_0", {"3"}, "PB,1,2.00,3,4.00,AB\nCD", 0, 0, {"P", "B", "1", "2.00", "3", "4.00", "AB", "CD"}},
    {"CMD_88_0_0", {"3"}, "P", 0, 0, padded({"P"}, 8)},
    {"CMD_88_0_0", {"3"}, "PB,1\n2,2.00,3,4.00,AB", 0, 0, {"P", "B", "1", "2", "2.00", "3", "4.00", "AB"}},
    {"CMD_88_0_0", {"3"}, "", -10524, 0, padded({}, 8)},

    // Printer information: the diagnostic answer is split at blanks too.
    {"CMD_90_0_0", {}, "A,B C D,E,F,G,H", 0, 0, {"A", "B", "C", "D", "E", "F", "G", "H"}},
    {"CMD_90_0_0", {}, "A X,B C D,E,F,G,H", 0, 0, {"A", "X", "B", "C", "D", "E", "F", "G"}},
    {"CMD_90_0_0", {}, "A,B C,E", -10524, 0, padded({"A", "B", "C", "E"}, 8)},
    {"CMD_97_0_0", {}, "20.00,-1,9.00,0,0,0,0,0", 0, 0, {"20.00", "-1", "9.00", "0", "0", "0", "0", "0"}},
    {"CMD_103_0_0", {}, "1," + kTotals + ",1,0000000001", 0, 0, with(with({"1"}, kTotalsOutputs), {"1", "0000000001"})},
    {"CMD_103_0_0", {}, "2," + kTotals + ",1,1", -10515, 0, with(with({"2"}, kTotalsOutputs), {"1", "1"})},
    {"CMD_103_0_0", {}, "0,1,2,x,4,5,6,7,8,1,1", -10516, 0, {"0", "1", "2", "x", "4", "5", "6", "7", "8", "1", "1"}},
    {"CMD_103_0_0", {}, "0," + kTotals + ",1", -10524, 0, with(with({"0"}, kTotalsOutputs), {"1", ""})},
    {"CMD_110_0_0", {}, "1,2,3,4,5,,,,x,12", 0, 0, {"1", "2", "3", "4", "5", "", "", "", "x", "12"}},

    // Reports: the items report answers with the result letter alone.
    {"CMD_108_0_0", {"2", ""}, "12,150.00,1,x,3,4,5,6,7,8", 0, 0,
     {"12", "150.00", "1", "x", "3", "4", "5", "6", "7", "8"}},
    {"CMD_111_0_0", {"S", "1", "100"}, "F", 0, 0, {"F"}},
    {"CMD_111_1_0", {"S", "1", "100", "5"}, "X", -10515, 0, {"X"}},
    {"CMD_111_2_0", {"P"}, "P,1", 0, 0, {"P"}},
    {"CMD_111_2_0", {"P"}, "", -10524, 0, {""}},

    // Closure reads: "P", "F" and "E" are data; each kind has its own rules.
    {"CMD_114_1_0", {"5"}, "F", -10524, 0, padded({"F"}, 11)},
    {"CMD_114_1_0", {"5"}, "E,5,3," + kTotals, 0, 0, with({"E", "5", "3"}, kTotalsOutputs)},
    {"CMD_114_1_0", {"5"}, "p,5,3," + kTotals, -10515, 0, with({"p", "5", "3"}, kTotalsOutputs)},
    {"CMD_114_1_0", {"5"}, "P,5,," + kTotals, -10524, 0, with({"P", "5", ""}, kTotalsOutputs)},
    {"CMD_114_3_0", {"5"}, "P,5,," + kTotals, -10524, 0, with({"P", "5", ""}, kTotalsOutputs)},
    {"CMD_114_2_0", {"5"}, "P,5,," + kTotals, 0, 0, with({"P", "5", ""}, kTotalsOutputs)},
    {"CMD_114_1_1", {"1", "9"}, "P,x,3," + kTotals, -10521, 0, with({"P", "x", "3"}, kTotalsOutputs)},
    {"CMD_114_2_1", {"1", "9"}, "P,x,3," + kTotals + ",extra", 0, 0, with({"P", "x", "3"}, kTotalsOutputs)},
    {"CMD_114_3_1", {"1", "9"}, "P,x,3," + kTotals, 0, 0, with({"P", "x", "3"}, kTotalsOutputs)},
    {"CMD_114_4_0", {"5"}, "P,x,3,4,77,151226 1200", 0, 0, {"P", "x", "3", "4", "77", "151226 1200"}},
    {"CMD_114_0_0", {"5"}, "P,3,2,11110000,20,20,9,0,0,0,0,0,151226", 0, 0,
     {"P", "3", "2", "11110000", "20", "20", "9", "0", "0", "0", "0", "0", "151226"}},
    {"CMD_114_0_0", {"5"}, "P,3,2,11110000,20,20,9,0,0,0,0,0", -10524, 0,
     {"P", "3", "2", "11110000", "20", "20", "9", "0", "0", "0", "0", "0", ""}},
    {"CMD_114_5_0", {"5"}, "P,2,1111,20,20,9,0,151226", 0, 0, {"P", "2", "1111", "20", "20", "9", "0", "151226"}},
    {"CMD_114_6_0", {"5"}, "P,,x", -10524, 0, {"P", ""}},
    {"CMD_114_6_0", {"5"}, "P,151226,x", 0, 0, {"P", "151226"}},

    // Logo and the daily reports of commands 117 and 118.
    {"CMD_115_1_0", {"5"}, "FFAA,00", 0, 0, {"FFAA"}},
    {"CMD_115_1_0", {"5"}, "", -10524, 0, {""}},
    {"CMD_122_0_0", {}, "12,3", 0, 0, {"12"}},
    {"CMD_124_0_0", {}, "x", -10521, 0, {"x"}},
    {"CMD_124_0_0", {}, "", -10524, 0, {""}},

    // Journal: the text follows the result letter whatever byte stands between them.
    {"CMD_119_2_2", {"1"}, "*;x", 0, 0, {"*", "x"}},
};

class Answers60To124 : public HarvinAnswers {};

TEST_P(Answers60To124, OutputsAndResult) { expect_outputs_and_result(); }

INSTANTIATE_TEST_SUITE_P(Harvin, Answers60To124, ::testing::ValuesIn(kCases), answer_case_name);

}  // namespace
}  // namespace korvel::harvin::test
