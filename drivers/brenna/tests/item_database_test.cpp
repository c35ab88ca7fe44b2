// The item database (command 107) as Brenna's limits shape it: data fields under the switches,
// the two record layouts with the output checks on and off, and an item name that holds commas.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

const std::string k40 = text(40, 'n');

// The inputs of CMD_107_1_0: TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName.
std::vector<std::string> item(size_t at = 0, std::string value = "B") {
    std::vector<std::string> inputs = {"B", "123", "5", "1.50", "", "10", "MILK"};
    inputs[at] = std::move(value);
    return inputs;
}

const FieldCase kFields[] = {
    // An empty Replace leaves the quantity right behind the third comma.
    always("CMD_107_1_0", item(), "PB123,5,1.50,10,MILK"),
    always("CMD_107_1_0", item(4, "+"), "PB123,5,1.50,+10,MILK"),
    always("CMD_107_1_0", item(3, "-1.50"), "PB123,5,-1.50,10,MILK"),
    always("CMD_107_1_0", item(3, "999999.99"), "PB123,5,999999.99,10,MILK"),
    refused_when_checked("CMD_107_1_0", {"AB", "123", "5", "1.50", "", "10", k40}, "PA123,5,1.50,10," + text(36, 'n'),
                         "PAB123,5,1.50,10," + k40, -10502),
    refused_when_checked("CMD_107_1_0", item(1, "12a"), "PB12a,5,1.50,10,MILK", "PB12a,5,1.50,10,MILK", -10511),
    refused_when_checked("CMD_107_1_0", item(1, "0"), "PB0,5,1.50,10,MILK", "PB0,5,1.50,10,MILK", -10512),
    refused_when_checked("CMD_107_1_0", item(2, "100"), "PB123,100,1.50,10,MILK", "PB123,100,1.50,10,MILK", -10511),
    refused_when_checked("CMD_107_1_0", item(3, "1000000"), "PB123,5,1000000,10,MILK", "PB123,5,1000000,10,MILK",
                         -10506),
    refused_when_checked("CMD_107_1_0", item(3, "abc"), "PB123,5,abc,10,MILK", "PB123,5,abc,10,MILK", -10506),
    refused_when_checked("CMD_107_1_0", item(4, "AB"), "PB123,5,1.50,A10,MILK", "PB123,5,1.50,AB10,MILK", -10502),
    refused_when_checked("CMD_107_1_0", item(5, "x"), "PB123,5,1.50,x,MILK", "PB123,5,1.50,x,MILK", -10505),
    always("CMD_107_2_0", {"7", "-2.5"}, "A7,-2.5"),
    refused_when_checked("CMD_107_2_0", {"x", "1"}, "Ax,1", "Ax,1", -10511),
    always("CMD_107_4_2", {"1", "100"}, "D1,100"),
    refused_when_checked("CMD_107_4_2", {"1", ""}, "D1,", "D1,", -10500),
    always("CMD_107_5_0", {"999999999"}, "R999999999"),
    refused_when_checked("CMD_107_5_0", {"0"}, "R0", "R0", -10512),
    refused_when_checked("CMD_107_6_0", {"1000000000"}, "F1000000000", "F1000000000", -10511),
    always("CMD_107_9_0", {"17"}, "f17"),
    always("CMD_107_12_1", {"17"}, "x17"),
};

class BrennaItemDatabaseFields : public BrennaDataField {};
TEST_P(BrennaItemDatabaseFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaItemDatabaseFields, ::testing::ValuesIn(kFields), case_name);

const std::vector<std::string> kMilk = {"P", "12", "B", "05", "1.50", "10", "2", "8", "Milk"};
const std::string kJoined = "P12,B,05,1.50,10,2,8,Milk";
const std::string kApart = "P,12,B,05,1.50,10,2,8,Milk";

// kMilk with one output replaced.
std::vector<std::string> milk(size_t at, std::string value) {
    std::vector<std::string> outputs = kMilk;
    outputs[at] = std::move(value);
    return outputs;
}

const AnswerCase kAnswers[] = {
    {"CMD_107_0_0", {}, "P,1000,12,36", 0, 0, {"P", "1000", "12", "36"}},
    {"CMD_107_0_0", {}, "F", -10524, 0, {"F", "", "", ""}},
    // A write answered "F" succeeds with the printer's letter.
    {"CMD_107_1_0", item(), "F", 0, 0, {"F"}},
    {"CMD_107_4_0", {}, "f", -10515, 0, {"f"}},
    // "R" and "F": the result letter and the item number joined in the first item.
    {"CMD_107_5_0", {"12"}, kJoined, 0, 0, kMilk},
    {"CMD_107_6_0", {"12"}, kJoined, 0, 0, kMilk},
    // The other reads give the number an item of its own.
    {"CMD_107_7_0", {"12"}, kApart, 0, 0, kMilk},
    {"CMD_107_8_0", {}, kApart, 0, 0, kMilk},
    {"CMD_107_7_0", {"12"}, kJoined, -10515, 0, {"P12", "B", "05", "1.50", "10", "2", "8", "Milk", ""}},
    // Only the read "R" wants a two-byte group, a numeric quantity left and an integer number.
    {"CMD_107_5_0", {"12"}, "P12,B,5,1.50,10,2,8,Milk", -10514, 0, milk(3, "5")},
    {"CMD_107_6_0", {"12"}, "P12,B,5,1.50,10,2,8,Milk", 0, 0, milk(3, "5")},
    {"CMD_107_5_0", {"12"}, "P12,B,05,1.50,10,2,none,Milk", -10516, 0, milk(7, "none")},
    {"CMD_107_9_0", {"12"}, "P,12,B,05,1.50,10,2,none,Milk", 0, 0, milk(7, "none")},
    {"CMD_107_5_0", {"12"}, "P1x,B,05,1.50,10,2,8,Milk", -10521, 0, milk(1, "1x")},
    {"CMD_107_10_0", {"12"}, "P,1x,B,05,1.50,10,2,8,Milk", -10522, 0, milk(1, "1x")},
    {"CMD_107_11_0", {}, "P,12,B,05,1.50,10,2,8," + text(37, 'n'), -10513, 0, milk(8, text(37, 'n'))},
    // An item name keeps its commas.
    {"CMD_107_7_0", {"12"}, "P,12,B,05,1.50,10,2,8,Milk, fresh, 1 l", 0, 0, milk(8, "Milk, fresh, 1 l")},
    {"CMD_107_5_0", {"12"}, "P12,B,05,1.50,10,2,8,Milk, fresh", 0, 0, milk(8, "Milk, fresh")},
    {"CMD_107_12_0", {"17"}, "P,5", 0, 0, {"P", "5"}},
    {"CMD_107_12_1", {"17"}, "P,0", -10523, 0, {"P", "0"}},
    {"CMD_107_12_1", {"17"}, "P,5x", -10521, 0, {"P", "5x"}},
};

class BrennaItemDatabaseAnswers : public BrennaAnswers {};
TEST_P(BrennaItemDatabaseAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaItemDatabaseAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::brenna::test
