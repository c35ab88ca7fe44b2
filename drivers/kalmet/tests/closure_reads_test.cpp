// The fiscal-memory closure reads (command 114): the members that exist, data fields under the
// switches, and the record answers with the output checks on and off.
#include <set>

#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

// The kind goes after the closure number, or between the two ends of a range: closure 25 of kind 1
// is sent as "25,1", the range 1 to 30 of kind 3 as "1,3,30". A minus sign passes because only the
// integer form is tested. In the last row the empty start wins over the malformed end, so the
// result is -10500 and not -10510.
const FieldCase kFields[] = {
    always("CMD_114_1_0", {"25"}, "25,1"),
    always("CMD_114_3_1", {"1", "30"}, "1,3,30"),
    always("CMD_114_0_0", {"0"}, "0,0"),
    always("CMD_114_4_0", {"-7"}, "-7,4"),
    refused_when_checked("CMD_114_5_0", {"1.5"}, "1.5,5", "1.5,5", -10510),
    refused_when_checked("CMD_114_6_0", {""}, ",6", ",6", -10500),
    refused_when_checked("CMD_114_2_1", {"5", ""}, "5,2,", "5,2,", -10500),
    refused_when_checked("CMD_114_1_1", {"", "x"}, ",1,x", ",1,x", -10500),
};

// A fixture of its own keeps this table apart, since googletest runs each TEST_P of a fixture
// against all the tables instantiated for it.
class KalmetClosureReadFields : public KalmetDataField {};
TEST_P(KalmetClosureReadFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetClosureReadFields, ::testing::ValuesIn(kFields), case_name);

const std::string kSums = "1,2,3,4,5,6,7,8";
// Must stay the comma split of kSums; the values differ so that a shifted or swapped output shows.
const std::vector<std::string> kSumOutputs = {"1", "2", "3", "4", "5", "6", "7", "8"};

// Each row gives the answer, the result with the output checks on, the result with them off, and
// the outputs, which are filled even where the check fails. Items beyond the last output are
// dropped, as the 9 and 10 after kSums show.
const AnswerCase kAnswers[] = {
    {"CMD_114_0_0", {"1"}, "P,1,2,1,20,9,0,0,0,0,0,0,010126", 0, 0,
     {"P", "1", "2", "1", "20", "9", "0", "0", "0", "0", "0", "0", "010126"}},
    {"CMD_114_1_0", {"1"}, "P,12,34," + kSums, 0, 0, with({"P", "12", "34"}, kSumOutputs)},
    {"CMD_114_1_1", {"1", "2"}, "F,12,34," + kSums + ",9,10", 0, 0, with({"F", "12", "34"}, kSumOutputs)},
    // Only kind 1 reads its closure as an integer, and only kind 2 leaves the receipts untested.
    {"CMD_114_1_0", {"1"}, "P,12a,34," + kSums, -10521, 0, with({"P", "12a", "34"}, kSumOutputs)},
    {"CMD_114_3_0", {"1"}, "P,12a,34," + kSums, 0, 0, with({"P", "12a", "34"}, kSumOutputs)},
    {"CMD_114_2_0", {"1"}, "P,12,," + kSums, 0, 0, with({"P", "12", ""}, kSumOutputs)},
    {"CMD_114_2_1", {"1", "2"}, "P,12,," + kSums, 0, 0, with({"P", "12", ""}, kSumOutputs)},
    {"CMD_114_1_0", {"1"}, "P,12,," + kSums, -10524, 0, with({"P", "12", ""}, kSumOutputs)},
    {"CMD_114_3_1", {"1", "2"}, "P,12,," + kSums, -10524, 0, with({"P", "12", ""}, kSumOutputs)},
    {"CMD_114_3_0", {"1"}, "p,12,34," + kSums, -10515, 0, with({"p", "12", "34"}, kSumOutputs)},
    {"CMD_114_6_0", {"1"}, "F", -10524, 0, {"F", ""}},
};

class KalmetClosureReadAnswers : public KalmetAnswers {};
TEST_P(KalmetClosureReadAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetClosureReadAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// Comparing whole sets makes a missing read fail as well as an added one, whatever the table's
// order. Kinds 0 to 6 all read a single closure; only 1, 2 and 3 also take a range.
TEST(KalmetClosureReads, EveryKindAndTheRangesOfTotalsNetSumsAndTaxes) {
    std::set<std::string> reads;
    for (const auto& command : kalmet_table().commands()) {
        if (command.code == 114) reads.insert(command.name);
    }
    EXPECT_EQ(reads, (std::set<std::string>{"CMD_114_0_0", "CMD_114_1_0", "CMD_114_1_1", "CMD_114_2_0", "CMD_114_2_1",
                                            "CMD_114_3_0", "CMD_114_3_1", "CMD_114_4_0", "CMD_114_5_0",
                                            "CMD_114_6_0"}));
}

}  // namespace
}  // namespace korvel::kalmet::test
