// The item database (command 107) as KalmetD's limits shape it: data fields under the switches,
// the two record layouts with the output checks on and off, and an item name that holds a comma.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

const std::string k40 = text(40, 'n');

// The inputs of CMD_107_1_0: TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName.
std::vector<std::string> item(size_t at = 0, std::string value = "B") {
    std::vector<std::string> inputs = {"B", "123", "5", "1.50", "", "10", "MILK"};
    inputs[at] = std::move(value);
    return inputs;
}

const FieldCase kFields[] = {
    always("CMD_107_1_0", item(), "PB123,5,1.50,10,MILK"),
    always("CMD_107_1_0", item(4, "A"), "PB123,5,1.50,A10,MILK"),
    always("CMD_107_1_0", item(3, "-1.50"), "PB123,5,-1.50,10,MILK"),
    always("CMD_107_1_0", item(3, "999999.99"), "PB123,5,999999.99,10,MILK"),
    refused_when_checked("CMD_107_1_0", {"BC", "123", "5", "1.50", "AB", "10", k40},
                         "PB123,5,1.50,A10," + k40.substr(0, 36), "PBC123,5,1.50,AB10," + k40, -10502),
    refused_when_checked("CMD_107_1_0", item(1, "12a"), "PB12a,5,1.50,10,MILK", "PB12a,5,1.50,10,MILK", -10511),
    refused_when_checked("CMD_107_1_0", item(2, "100"), "PB123,100,1.50,10,MILK", "PB123,100,1.50,10,MILK", -10511),
    refused_when_checked("CMD_107_1_0", item(2, "0"), "PB123,0,1.50,10,MILK", "PB123,0,1.50,10,MILK", -10512),
    refused_when_checked("CMD_107_1_0", item(3, "1000000"), "PB123,5,1000000,10,MILK", "PB123,5,1000000,10,MILK",
                         -10506),
    refused_when_checked("CMD_107_1_0", item(3, "cheap"), "PB123,5,cheap,10,MILK", "PB123,5,cheap,10,MILK", -10506),
    refused_when_checked("CMD_107_1_0", item(4, "AB"), "PB123,5,1.50,A10,MILK", "PB123,5,1.50,AB10,MILK", -10502),
    refused_when_checked("CMD_107_1_0", item(5, ""), "PB123,5,1.50,,MILK", "PB123,5,1.50,,MILK", -10500),
    refused_when_checked("CMD_107_1_0", item(5, "x"), "PB123,5,1.50,x,MILK", "PB123,5,1.50,x,MILK", -10505),
    refused_when_checked("CMD_107_1_0", item(6, text(37)), "PB123,5,1.50,10," + text(36),
                         "PB123,5,1.50,10," + text(37), -10502),
    always("CMD_107_2_0", {"7", "2.5"}, "A7,2.5"),
    refused_when_checked("CMD_107_2_0", {"0", "1"}, "A0,1", "A0,1", -10512),
    refused_when_checked("CMD_107_2_0", {"1234567890", "1"}, "A1234567890,1", "A1234567890,1", -10511),
    always("CMD_107_4_1", {"-5"}, "D-5"),
    always("CMD_107_4_2", {"1", "100"}, "D1,100"),
    always("CMD_107_5_0", {"999999999"}, "R999999999"),
    refused_when_checked("CMD_107_5_0", {"0"}, "R0", "R0", -10512),
    refused_when_checked("CMD_107_5_0", {""}, "R", "R", -10500),
    always("CMD_107_9_0", {"17"}, "f17"),
    always("CMD_107_12_1", {"17"}, "x17"),
};

class KalmetDItemDatabaseFields : public KalmetDDataField {};
TEST_P(KalmetDItemDatabaseFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDItemDatabaseFields, ::testing::ValuesIn(kFields), case_name);

const std::vector<std::string> kMilk = {"P", "123", "B", "05", "1.50", "2", "3", "4", "MILK"};
const std::string kJoined = "P123,B,05,1.50,2,3,4,MILK";
const std::string kApart = "P,123,B,05,1.50,2,3,4,MILK";

// kMilk with one output replaced.
std::vector<std::string> milk(size_t at, std::string value) {
    std::vector<std::string> outputs = kMilk;
    outputs[at] = std::move(value);
    return outputs;
}

const AnswerCase kAnswers[] = {
    {"CMD_107_0_0", {}, "P,1000,12,36", 0, 0, {"P", "1000", "12", "36"}},
    {"CMD_107_0_0", {}, "P,1000,x,36", -10521, 0, {"P", "1000", "x", "36"}},
    // A write answered "F" succeeds with the printer's letter.
    {"CMD_107_1_0", item(), "F", 0, 0, {"F"}},
    {"CMD_107_4_2", {"1", "2"}, "X", -10515, 0, {"X"}},
    // "R" and "F": the result letter and the item number joined in the first item.
    {"CMD_107_5_0", {"123"}, kJoined, 0, 0, kMilk},
    {"CMD_107_6_0", {"123"}, kJoined, 0, 0, kMilk},
    {"CMD_107_5_0", {"123"}, kApart, -10524, 0, {"P", "", "123", "B", "05", "1.50", "2", "3", "4,MILK"}},
    {"CMD_107_5_0", {"123"}, "F", -10524, 0, padded({"F"}, 9)},
    // The read "R" wants a two-byte group, a numeric quantity left and an item number that
    // reads as an integer; the others are lenient there.
    {"CMD_107_5_0", {"123"}, "P123,B,5,1.50,2,3,4,MILK", -10514, 0, milk(3, "5")},
    {"CMD_107_6_0", {"123"}, "P123,B,5,1.50,2,3,4,MILK", 0, 0, milk(3, "5")},
    {"CMD_107_5_0", {"123"}, "P123,B,05,1.50,2,3,x,MILK", -10516, 0, milk(7, "x")},
    {"CMD_107_8_0", {}, "P,123,B,05,1.50,2,3,x,MILK", 0, 0, milk(7, "x")},
    {"CMD_107_5_0", {"123"}, "P12x,B,05,1.50,2,3,4,MILK", -10521, 0, milk(1, "12x")},
    {"CMD_107_6_0", {"123"}, "P12x,B,05,1.50,2,3,4,MILK", -10522, 0, milk(1, "12x")},
    // "L", "N", "f", "l", "n": the number as an item of its own.
    {"CMD_107_7_0", {"123"}, kApart, 0, 0, kMilk},
    {"CMD_107_7_0", {"123"}, kJoined, -10515, 0, {"P123", "B", "05", "1.50", "2", "3", "4", "MILK", ""}},
    {"CMD_107_11_0", {}, kApart, 0, 0, kMilk},
    {"CMD_107_9_0", {"123"}, "P,123,B,100,1.50,2,3,4,MILK", -10513, 0, milk(3, "100")},
    {"CMD_107_10_0", {"123"}, "P,0,B,05,1.50,2,3,4,MILK", -10523, 0, milk(1, "0")},
    // A name is free text: a comma in it stays in the name.
    {"CMD_107_7_0", {"123"}, "P,123,B,05,1.50,2,3,4,MILK,FRESH", 0, 0, milk(8, "MILK,FRESH")},
    {"CMD_107_12_0", {"17"}, "P,5", 0, 0, {"P", "5"}},
    {"CMD_107_12_0", {"17"}, "P,0", -10523, 0, {"P", "0"}},
    {"CMD_107_12_1", {"17"}, "P,5x", -10521, 0, {"P", "5x"}},
};

class KalmetDItemDatabaseAnswers : public KalmetDAnswers {};
TEST_P(KalmetDItemDatabaseAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDItemDatabaseAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
