// The item database (command 107) with Lisket's limits: data fields, the record reads with the
// result letter joined to the item number or apart, and the names that keep their commas.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

// The inputs of CMD_107_1_0 with one of them replaced.
std::vector<std::string> item(size_t at = 0, std::string value = "B") {
    // In sending order the letter and the item number are joined behind the command letter, which
    // makes "PB12" of the first two. The index must be below 7; without arguments the list stays
    // as written, because "B" replaces "B".
    std::vector<std::string> inputs = {"B", "12", "3", "1.20", "", "5", "Coffee"};
    inputs[at] = std::move(value);
    return inputs;
}

// Four characters over the 36 that an item name may have.
const std::string k40 = text(40, 'n');
// The record without its result letter and item number, so that a case can put either "P123," or
// "P,123," in front of it.
const std::string kRecord = "B,03,1.20,100,3,97,Coffee";
// Must stay the same items as kRecord, since cases send one and expect the other.
const std::vector<std::string> kRecordItems = {"B", "03", "1.20", "100", "3", "97", "Coffee"};

// Two leading outputs and the seven of the record make the nine that a record read returns.
std::vector<std::string> record(std::string letter, std::string plu,
                                const std::vector<std::string>& rest = kRecordItems) {
    std::vector<std::string> outputs = {std::move(letter), std::move(plu)};
    outputs.insert(outputs.end(), rest.begin(), rest.end());
    return outputs;
}
// Positions count from the item after the number: 1 is "03", 5 is "97" and 6 is the name.
std::vector<std::string> with_item(size_t at, std::string value) {
    std::vector<std::string> items = kRecordItems;
    items[at] = std::move(value);
    return items;
}
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    // A comma is added only once there is text, so the first item must not be empty. The cases
    // replace later items only.
    for (const auto& i : items) text += (text.empty() ? "" : ",") + i;
    return text;
}

// Limits are inclusive: 999999.99 passes as a price and 999999.991 gives -10506, while -1 is
// accepted. The same number can pass in one method and fail in another: 1000000000 is sent by
// CMD_107_4_2 but refused by CMD_107_6_0. A refused number is never shortened, unlike the letter
// "BC" or a name of 40 characters.
const FieldCase kFields[] = {
    // An empty Replace puts nothing between the third comma and the quantity.
    always("CMD_107_1_0", item(), "PB12,3,1.20,5,Coffee"),
    always("CMD_107_1_0", item(4, "+"), "PB12,3,1.20,+5,Coffee"),
    refused_when_checked("CMD_107_1_0", item(0, "BC"), "PB12,3,1.20,5,Coffee", "PBC12,3,1.20,5,Coffee", -10502),
    refused_when_checked("CMD_107_1_0", item(6, k40), "PB12,3,1.20,5," + k40.substr(0, 36),
                         "PB12,3,1.20,5," + k40, -10502),
    refused_when_checked("CMD_107_1_0", item(1, "x"), "PBx,3,1.20,5,Coffee", "PBx,3,1.20,5,Coffee", -10511),
    refused_when_checked("CMD_107_1_0", item(2, "100"), "PB12,100,1.20,5,Coffee", "PB12,100,1.20,5,Coffee", -10511),
    always("CMD_107_1_0", item(3, "999999.99"), "PB12,3,999999.99,5,Coffee"),
    always("CMD_107_1_0", item(3, "-1"), "PB12,3,-1,5,Coffee"),
    refused_when_checked("CMD_107_1_0", item(3, "999999.991"), "PB12,3,999999.991,5,Coffee",
                         "PB12,3,999999.991,5,Coffee", -10506),
    refused_when_checked("CMD_107_1_0", item(5, "1,5"), "PB12,3,1.20,1,5,Coffee", "PB12,3,1.20,1,5,Coffee", -10505),
    refused_when_checked("CMD_107_2_0", {"0", "1"}, "A0,1", "A0,1", -10512),
    refused_when_checked("CMD_107_2_0", {"1a", "1"}, "A1a,1", "A1a,1", -10511),
    always("CMD_107_4_2", {"1000000000", "5"}, "D1000000000,5"),
    refused_when_checked("CMD_107_4_1", {"1a"}, "D1a", "D1a", -10510),
    always("CMD_107_5_0", {"999999999"}, "R999999999"),
    refused_when_checked("CMD_107_6_0", {"1000000000"}, "F1000000000", "F1000000000", -10511),
    refused_when_checked("CMD_107_10_0", {"x"}, "lx", "lx", -10510),
    always("CMD_107_7_0", {"5"}, "L5"),
    always("CMD_107_12_0", {"7"}, "X7"),
    always("CMD_107_12_1", {"7"}, "x7"),
};

class ItemFields : public LisketDataField {};
TEST_P(ItemFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ItemFields, ::testing::ValuesIn(kFields), case_name);

// CMD_107_5_0 and CMD_107_6_0 expect the letter joined to the number, CMD_107_7_0 to CMD_107_10_0
// apart. Their checks differ too: "3" for "03" gives -10514 in CMD_107_5_0 and 0 in CMD_107_6_0,
// and the number "12a" gives -10521 in the first and -10522 in the second. The name of 30
// characters plus ",nnnnnn" is 37 long, one over the limit, so it gives -10513 although neither
// part is too long by itself.
const AnswerCase kAnswers[] = {
    {"CMD_107_0_0", {}, "P,120,3,36", 0, 0, {"P", "120", "3", "36"}},
    {"CMD_107_0_0", {}, "P,120,x,36", -10521, 0, {"P", "120", "x", "36"}},
    {"CMD_107_1_0", item(), "F", 0, 0, {"F"}},
    {"CMD_107_4_0", {}, "E", -10515, 0, {"E"}},
    {"CMD_107_5_0", {"123"}, "P123," + kRecord, 0, 0, record("P", "123")},
    {"CMD_107_6_0", {"123"}, "P123," + kRecord, 0, 0, record("P", "123")},
    // The result letter as an item of its own: an empty item number, every item one place on, and
    // the name takes the rest of the answer.
    {"CMD_107_5_0", {"123"}, "P,123," + kRecord, -10524, 0,
     record("P", "", {"123", "B", "03", "1.20", "100", "3", "97,Coffee"})},
    {"CMD_107_7_0", {"123"}, "P123," + kRecord, -10515, 0, padded({"P123", "B", "03", "1.20", "100", "3", "97",
                                                                    "Coffee"}, 9)},
    {"CMD_107_7_0", {"123"}, "P,123," + kRecord, 0, 0, record("P", "123")},
    {"CMD_107_5_0", {"123"}, "P123," + joined(with_item(1, "3")), -10514, 0, record("P", "123", with_item(1, "3"))},
    {"CMD_107_6_0", {"123"}, "P123," + joined(with_item(1, "3")), 0, 0, record("P", "123", with_item(1, "3"))},
    {"CMD_107_5_0", {"123"}, "P123," + joined(with_item(5, "x")), -10516, 0, record("P", "123", with_item(5, "x"))},
    {"CMD_107_8_0", {}, "P,123," + joined(with_item(5, "x")), 0, 0, record("P", "123", with_item(5, "x"))},
    {"CMD_107_5_0", {"123"}, "P12a," + kRecord, -10521, 0, record("P", "12a")},
    {"CMD_107_6_0", {"123"}, "P12a," + kRecord, -10522, 0, record("P", "12a")},
    {"CMD_107_5_0", {"123"}, "P0," + kRecord, -10523, 0, record("P", "0")},
    // An item name keeps its commas, also after the joined result letter; its length is checked
    // whole.
    {"CMD_107_9_0", {"123"}, "P,123," + kRecord + ", decaf", 0, 0, record("P", "123", with_item(6, "Coffee, decaf"))},
    {"CMD_107_6_0", {"123"}, "P123," + kRecord + ",a,b", 0, 0, record("P", "123", with_item(6, "Coffee,a,b"))},
    {"CMD_107_10_0", {"123"}, "P,123," + joined(with_item(6, text(30, 'n'))) + ",nnnnnn", -10513, 0,
     record("P", "123", with_item(6, text(30, 'n') + ",nnnnnn"))},
    {"CMD_107_11_0", {}, "F", -10524, 0, padded({"F"}, 9)},
    {"CMD_107_12_0", {"7"}, "P,7", 0, 0, {"P", "7"}},
    {"CMD_107_12_1", {"7"}, "P,1000000000", -10522, 0, {"P", "1000000000"}},
};

class ItemAnswers : public LisketAnswers {};
TEST_P(ItemAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ItemAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// A kept answer is still split in the usual way: "P1," in front of the record becomes the letter
// "P" and the number "1", followed by the seven items.
const RefusedCase kRefused[] = {
    {"CMD_107_2_0", {"1", "1"}, "P", {"P"}},
    {"CMD_107_5_0", {"1"}, "P1," + kRecord, record("P", "1")},
};

class ItemRefused : public LisketRefused {};
TEST_P(ItemRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Lisket, ItemRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::lisket::test
