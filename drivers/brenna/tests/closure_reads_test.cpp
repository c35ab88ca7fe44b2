// Fiscal-memory records of closures (command 114): the kinds and their range forms, data fields
// under the switches, and the checks that differ between the kinds.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const FieldCase kFields[] = {
    always("CMD_114_0_0", {"5"}, "5,0"),
    always("CMD_114_1_0", {"25"}, "25,1"),
    always("CMD_114_3_1", {"10", "12"}, "10,3,12"),
    // No bound and no order between the two closures.
    always("CMD_114_2_1", {"12", "3"}, "12,2,3"),
    always("CMD_114_4_0", {"-3"}, "-3,4"),
    always("CMD_114_5_0", {"1"}, "1,5"),
    refused_when_checked("CMD_114_1_0", {""}, ",1", ",1", -10500),
    refused_when_checked("CMD_114_1_0", {"1a"}, "1a,1", "1a,1", -10510),
    refused_when_checked("CMD_114_1_1", {"1", "x"}, "1,1,x", "1,1,x", -10510),
};

class ClosureReadsFields : public BrennaDataField {};
TEST_P(ClosureReadsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, ClosureReadsFields, ::testing::ValuesIn(kFields), case_name);

TEST(BrennaClosureReads, EveryKindAndTheRangesOfTotalsNetAndTax) {
    std::vector<std::string> names;
    for (const auto& command : brenna_table().commands()) {
        if (command.code == 114) names.push_back(command.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"CMD_114_0_0", "CMD_114_1_0", "CMD_114_1_1", "CMD_114_2_0",
                                               "CMD_114_2_1", "CMD_114_3_0", "CMD_114_3_1", "CMD_114_4_0",
                                               "CMD_114_5_0", "CMD_114_6_0"}));
}

const std::string kSums = "1,2,3,4,5,6,7,8";
const std::vector<std::string> kSumOutputs = {"1", "2", "3", "4", "5", "6", "7", "8"};

const AnswerCase kAnswers[] = {
    {"CMD_114_0_0", {"5"}, "P,1,2,11110000,0,20,20,9,0,0,0,0,150224", 0, 0,
     {"P", "1", "2", "11110000", "0", "20", "20", "9", "0", "0", "0", "0", "150224"}},
    {"CMD_114_1_0", {"1"}, "E,211,5," + kSums, 0, 0, with({"E", "211", "5"}, kSumOutputs)},
    {"CMD_114_1_0", {"1"}, "p,211,5," + kSums, -10515, 0, with({"p", "211", "5"}, kSumOutputs)},
    {"CMD_114_1_0", {"1"}, "P,12", -10524, 0, padded({"P", "12"}, 11)},
    {"CMD_114_6_0", {"1"}, "E", -10524, 0, {"E", ""}},
    // The receipts of the net sums are not tested; those of the totals and tax sums are.
    {"CMD_114_2_0", {"1"}, "P,211,," + kSums, 0, 0, with({"P", "211", ""}, kSumOutputs)},
    {"CMD_114_3_0", {"1"}, "P,211,," + kSums, -10524, 0, with({"P", "211", ""}, kSumOutputs)},
    // Only the totals test their closure as an integer.
    {"CMD_114_1_0", {"1"}, "P,x,5," + kSums, -10521, 0, with({"P", "x", "5"}, kSumOutputs)},
    {"CMD_114_1_1", {"1", "2"}, "P,x,5," + kSums, -10521, 0, with({"P", "x", "5"}, kSumOutputs)},
    {"CMD_114_2_0", {"1"}, "P,x,5," + kSums, 0, 0, with({"P", "x", "5"}, kSumOutputs)},
    {"CMD_114_3_0", {"1"}, "P,x,5," + kSums, 0, 0, with({"P", "x", "5"}, kSumOutputs)},
    {"CMD_114_4_0", {"1"}, "P,x,1,0,1,150224", 0, 0, {"P", "x", "1", "0", "1", "150224"}},
    {"CMD_114_5_0", {"1"}, "P,2,1111,0,20,9,0", -10524, 0, {"P", "2", "1111", "0", "20", "9", "0", ""}},
};

class ClosureReadsAnswers : public BrennaAnswers {};
TEST_P(ClosureReadsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, ClosureReadsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::brenna::test
