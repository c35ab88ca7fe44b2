// Fiscal-memory closure reads (command 114): data fields of every kind and range, the result
// letter, and the tests that differ between the record kinds.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

// The closure number comes first in the data field, then the record kind taken from the method
// name, then the second input if there is one: CMD_114_2_1 with 10 and 25 sends "10,2,25". Zero
// and negative numbers pass, so the check is on the form of the number and not on its range.
// Cutting changes nothing here, hence the two equal texts in the refused rows.
const FieldCase kFields[] = {
    always("CMD_114_0_0", {"10"}, "10,0"),
    always("CMD_114_2_0", {"10"}, "10,2"),
    always("CMD_114_2_1", {"10", "25"}, "10,2,25"),
    always("CMD_114_1_1", {"-3", "0"}, "-3,1,0"),
    always("CMD_114_6_0", {"0"}, "0,6"),
    refused_when_checked("CMD_114_1_1", {"1", "x"}, "1,1,x", "1,1,x", -10510),
    refused_when_checked("CMD_114_3_1", {"1", ""}, "1,3,", "1,3,", -10500),
};

class ClosureFields : public LisketDataField {};
TEST_P(ClosureFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ClosureFields, ::testing::ValuesIn(kFields), case_name);

// "P,7,<receipts>,<eight sums>".
std::string sums_record(const std::string& closure, const std::string& receipts) {
    // The eight sums differ from one another, so a swapped or shifted output cannot go unnoticed.
    // The record has eleven items.
    return "P," + closure + "," + receipts + ",1,2,3,4,5,6,7,8";
}
// Must list the same items in the same order as sums_record.
std::vector<std::string> sums_outputs(const std::string& closure, const std::string& receipts) {
    return {"P", closure, receipts, "1", "2", "3", "4", "5", "6", "7", "8"};
}

// The same fault counts for one record kind and not for another: closure "7a" gives -10521 in
// CMD_114_1_1 but 0 in CMD_114_2_0 and CMD_114_3_0. Outputs are filled even when the result is an
// error. The result letter is compared exactly, so both "p" and "P " give -10515, and an item
// beyond the last output is dropped.
const AnswerCase kAnswers[] = {
    {"CMD_114_0_0", {"1"}, "P,1,2,11110000,0,20,20,9,0,0,0,0,010124 1200", 0, 0,
     {"P", "1", "2", "11110000", "0", "20", "20", "9", "0", "0", "0", "0", "010124 1200"}},
    {"CMD_114_1_0", {"7"}, sums_record("7", "12"), 0, 0, sums_outputs("7", "12")},
    {"CMD_114_1_1", {"7", "9"}, sums_record("7a", "12"), -10521, 0, sums_outputs("7a", "12")},
    {"CMD_114_2_0", {"7"}, sums_record("7a", ""), 0, 0, sums_outputs("7a", "")},
    {"CMD_114_1_0", {"7"}, sums_record("7", ""), -10524, 0, sums_outputs("7", "")},
    {"CMD_114_3_1", {"7", "9"}, sums_record("7a", ""), -10524, 0, sums_outputs("7a", "")},
    {"CMD_114_3_0", {"7"}, sums_record("7a", "12"), 0, 0, sums_outputs("7a", "12")},
    {"CMD_114_4_0", {"7"}, "E", -10524, 0, padded({"E"}, 6)},
    {"CMD_114_5_0", {"7"}, "P,2,11110000,0,20,20,9,010124", 0, 0,
     {"P", "2", "11110000", "0", "20", "20", "9", "010124"}},
    {"CMD_114_6_0", {"7"}, "P,01-01-24 12:00,extra", 0, 0, {"P", "01-01-24 12:00"}},
    {"CMD_114_6_0", {"7"}, "p,010124", -10515, 0, {"p", "010124"}},
    {"CMD_114_6_0", {"7"}, "P ,010124", -10515, 0, {"P ", "010124"}},
};

class ClosureAnswers : public LisketAnswers {};
TEST_P(ClosureAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ClosureAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::lisket::test
