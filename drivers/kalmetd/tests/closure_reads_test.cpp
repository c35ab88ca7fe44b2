// Fiscal-memory records of closures (command 114): the kinds and their range forms, data fields
// under the switches, and the checks that differ between the kinds.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

// The kind, the middle number of the method's name, is sent after the first input, and a range
// form puts its second input behind it: 25 and 30 under kind 2 go out as 25,2,30. The two ends are
// not compared (30,3,25 passes), and -3 passes too. An empty second input is refused with -10500
// like an empty first one.
const FieldCase kFields[] = {
    always("CMD_114_0_0", {"25"}, "25,0"),
    always("CMD_114_1_0", {"25"}, "25,1"),
    always("CMD_114_2_1", {"25", "30"}, "25,2,30"),
    always("CMD_114_3_1", {"30", "25"}, "30,3,25"),
    always("CMD_114_4_0", {"-3"}, "-3,4"),
    always("CMD_114_5_0", {"1"}, "1,5"),
    refused_when_checked("CMD_114_1_0", {""}, ",1", ",1", -10500),
    refused_when_checked("CMD_114_1_0", {"1.5"}, "1.5,1", "1.5,1", -10510),
    refused_when_checked("CMD_114_1_1", {"1", ""}, "1,1,", "1,1,", -10500),
};

class ClosureReadsFields : public KalmetDDataField {};
TEST_P(ClosureReadsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, ClosureReadsFields, ::testing::ValuesIn(kFields), case_name);

// The list is compared in table order, so a row of command 114 that is added, dropped or moved
// fails here. Only kinds 1, 2 and 3 have a range form.
TEST(KalmetDClosureReads, EveryKindAndTheRangesOfTotalsNetAndTax) {
    std::vector<std::string> names;
    for (const auto& command : kalmetd_table().commands()) {
        if (command.code == 114) names.push_back(command.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"CMD_114_0_0", "CMD_114_1_0", "CMD_114_1_1", "CMD_114_2_0",
                                               "CMD_114_2_1", "CMD_114_3_0", "CMD_114_3_1", "CMD_114_4_0",
                                               "CMD_114_5_0", "CMD_114_6_0"}));
}

// The eight sums close the eleven outputs of kinds 1 to 3, after the letter, the closure and the
// receipts.
const std::string kSums = "1,2,3,4,5,6,7,8";
const std::vector<std::string> kSumOutputs = {"1", "2", "3", "4", "5", "6", "7", "8"};

// The letter is an item of its own here, with a comma behind it. In CMD_114_1_0 the letter E
// passes, a small p gives -10515, and F with nothing after it gives -10524 with the other ten
// outputs empty. An item past the last output is dropped without an error, like the 9 in
// CMD_114_3_1. Kind 5 needs eight items, so seven give -10524.
const AnswerCase kAnswers[] = {
    {"CMD_114_0_0", {"1"}, "P,1,2,11110000,0,20,9,0,0,0,0,0,150224", 0, 0,
     {"P", "1", "2", "11110000", "0", "20", "9", "0", "0", "0", "0", "0", "150224"}},
    {"CMD_114_1_0", {"1"}, "E,211,5," + kSums, 0, 0, with({"E", "211", "5"}, kSumOutputs)},
    {"CMD_114_1_0", {"1"}, "F", -10524, 0, padded({"F"}, 11)},
    {"CMD_114_1_0", {"1"}, "p,211,5," + kSums, -10515, 0, with({"p", "211", "5"}, kSumOutputs)},
    // The receipts of the net sums are not tested; those of the totals and tax sums are.
    {"CMD_114_2_0", {"1"}, "P,211,," + kSums, 0, 0, with({"P", "211", ""}, kSumOutputs)},
    {"CMD_114_2_1", {"1", "2"}, "P,211,," + kSums, 0, 0, with({"P", "211", ""}, kSumOutputs)},
    {"CMD_114_1_1", {"1", "2"}, "P,211,," + kSums, -10524, 0, with({"P", "211", ""}, kSumOutputs)},
    {"CMD_114_3_0", {"1"}, "P,211,," + kSums, -10524, 0, with({"P", "211", ""}, kSumOutputs)},
    // Only the closure of the totals is tested as an integer.
    {"CMD_114_1_0", {"1"}, "P,x,5," + kSums, -10521, 0, with({"P", "x", "5"}, kSumOutputs)},
    {"CMD_114_2_0", {"1"}, "P,x,5," + kSums, 0, 0, with({"P", "x", "5"}, kSumOutputs)},
    {"CMD_114_3_1", {"1", "2"}, "P,x,5," + kSums + ",9", 0, 0, with({"P", "x", "5"}, kSumOutputs)},
    {"CMD_114_4_0", {"1"}, "P,211,1,0,1,150224", 0, 0, {"P", "211", "1", "0", "1", "150224"}},
    {"CMD_114_5_0", {"1"}, "P,2,1111,0,20,9,0", -10524, 0, {"P", "2", "1111", "0", "20", "9", "0", ""}},
    {"CMD_114_6_0", {"1"}, "P,150224", 0, 0, {"P", "150224"}},
};

class ClosureReadsAnswers : public KalmetDAnswers {};
TEST_P(ClosureReadsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, ClosureReadsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
