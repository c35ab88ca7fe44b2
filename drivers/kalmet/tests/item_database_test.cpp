// The item database (command 107) as Kalmet's limits shape it: data fields under the switches,
// the two record layouts with the output checks on and off, and an item name that holds a comma,
// which keeps what follows it.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

const std::string k40 = text(40, 'n');

// The inputs of CMD_107_1_0: TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName.
std::vector<std::string> item(std::string plu = "15", std::string price = "2.50", std::string group = "3") {
    return {"B", std::move(plu), std::move(group), std::move(price), "", "10", "TEA"};
}

const FieldCase kFields[] = {
    // Nothing between the tax group and the number, nor between the third comma and the quantity.
    always("CMD_107_1_0", item(), "PB15,3,2.50,10,TEA"),
    always("CMD_107_1_0", {"B", "15", "3", "-5", "R", "10", "TEA"}, "PB15,3,-5,R10,TEA"),
    always("CMD_107_1_0", item("999999999", "999999.99", "99"), "PB999999999,99,999999.99,10,TEA"),
    refused_when_checked("CMD_107_1_0", {"BC", "15", "3", "2.50", "RS", "10", k40},
                         "PB15,3,2.50,R10," + k40.substr(0, 36), "PBC15,3,2.50,RS10," + k40, -10502),
    refused_when_checked("CMD_107_1_0", item("0"), "PB0,3,2.50,10,TEA", "PB0,3,2.50,10,TEA", -10512),
    refused_when_checked("CMD_107_1_0", item("1234567890"), "PB1234567890,3,2.50,10,TEA",
                         "PB1234567890,3,2.50,10,TEA", -10511),
    refused_when_checked("CMD_107_1_0", item("abc"), "PBabc,3,2.50,10,TEA", "PBabc,3,2.50,10,TEA", -10511),
    refused_when_checked("CMD_107_1_0", item("15", "1000000"), "PB15,3,1000000,10,TEA", "PB15,3,1000000,10,TEA",
                         -10506),
    refused_when_checked("CMD_107_1_0", item("15", "price"), "PB15,3,price,10,TEA", "PB15,3,price,10,TEA", -10506),
    refused_when_checked("CMD_107_1_0", item("15", "2.50", "100"), "PB15,100,2.50,10,TEA", "PB15,100,2.50,10,TEA",
                         -10511),
    refused_when_checked("CMD_107_1_0", item("15", "2.50", "x"), "PB15,x,2.50,10,TEA", "PB15,x,2.50,10,TEA", -10511),
    refused_when_checked("CMD_107_1_0", item("15", "2.50", "0"), "PB15,0,2.50,10,TEA", "PB15,0,2.50,10,TEA", -10512),
    refused_when_checked("CMD_107_1_0", {"B", "15", "3", "2.50", "", "ten", "TEA"}, "PB15,3,2.50,ten,TEA",
                         "PB15,3,2.50,ten,TEA", -10505),
    refused_when_checked("CMD_107_2_0", {"abc", "1"}, "Aabc,1", "Aabc,1", -10511),
    refused_when_checked("CMD_107_4_2", {"1", ""}, "D1,", "D1,", -10500),
    refused_when_checked("CMD_107_5_0", {"0"}, "R0", "R0", -10512),
    refused_when_checked("CMD_107_5_0", {"abc"}, "Rabc", "Rabc", -10510),
    refused_when_checked("CMD_107_5_0", {"1234567890"}, "R1234567890", "R1234567890", -10511),
    always("CMD_107_9_0", {"17"}, "f17"),
    always("CMD_107_12_1", {"17"}, "x17"),
};

class KalmetItemDatabaseFields : public KalmetDataField {};
TEST_P(KalmetItemDatabaseFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetItemDatabaseFields, ::testing::ValuesIn(kFields), case_name);

const std::vector<std::string> kTea = {"P", "15", "B", "03", "2.50", "0", "0", "10", "TEA"};

const AnswerCase kAnswers[] = {
    // "F" is an answer, not a failure.
    {"CMD_107_4_1", {"1"}, "F", 0, 0, {"F"}},
    {"CMD_107_1_0", item(), "P,ignored", 0, 0, {"P"}},
    {"CMD_107_2_0", {"5", "1"}, "p", -10515, 0, {"p"}},
    // "R" and "F": the result letter and the item number joined in the first item.
    {"CMD_107_5_0", {"15"}, "P15,B,03,2.50,0,0,10,TEA", 0, 0, kTea},
    {"CMD_107_6_0", {"15"}, "P15,B,03,2.50,0,0,10,TEA", 0, 0, kTea},
    {"CMD_107_7_0", {"15"}, "P15,B,03,2.50,0,0,10,TEA", -10515, 0,
     {"P15", "B", "03", "2.50", "0", "0", "10", "TEA", ""}},
    {"CMD_107_5_0", {"15"}, "P,15,B,03,2.50,0,0,10,TEA", -10524, 0,
     {"P", "", "15", "B", "03", "2.50", "0", "0", "10,TEA"}},
    {"CMD_107_5_0", {"15"}, "P15,B,3,2.50,0,0,10,TEA", -10514, 0, {"P", "15", "B", "3", "2.50", "0", "0", "10", "TEA"}},
    {"CMD_107_6_0", {"15"}, "P15,B,3,2.50,0,0,10,TEA", 0, 0, {"P", "15", "B", "3", "2.50", "0", "0", "10", "TEA"}},
    {"CMD_107_5_0", {"15"}, "P15,B,03,2.50,0,0,x,TEA", -10516, 0, {"P", "15", "B", "03", "2.50", "0", "0", "x", "TEA"}},
    {"CMD_107_6_0", {"15"}, "P15,B,03,2.50,0,0,x,TEA", 0, 0, {"P", "15", "B", "03", "2.50", "0", "0", "x", "TEA"}},
    {"CMD_107_5_0", {"15"}, "P1x,B,03,2.50,0,0,10,TEA", -10521, 0,
     {"P", "1x", "B", "03", "2.50", "0", "0", "10", "TEA"}},
    {"CMD_107_6_0", {"15"}, "P1x,B,03,2.50,0,0,10,TEA", -10522, 0,
     {"P", "1x", "B", "03", "2.50", "0", "0", "10", "TEA"}},
    // "L", "N", "f", "l", "n": the number as an item of its own.
    {"CMD_107_7_0", {"15"}, "P,15,B,03,2.50,0,0,10,TEA", 0, 0, kTea},
    {"CMD_107_8_0", {}, "P,15,B,03,2.50,0,0,10,TEA", 0, 0, kTea},
    {"CMD_107_8_0", {}, "F", -10524, 0, padded({"F"}, 9)},
    {"CMD_107_11_0", {}, "P,0,B,03,2.50,0,0,10,TEA", -10523, 0, {"P", "0", "B", "03", "2.50", "0", "0", "10", "TEA"}},
    {"CMD_107_9_0", {"15"}, "P,15,B,100,2.50,0,0,10,TEA", -10513, 0,
     {"P", "15", "B", "100", "2.50", "0", "0", "10", "TEA"}},
    {"CMD_107_10_0", {"15"}, "P,15,BC,03,2.50,0,0,10,TEA", -10513, 0,
     {"P", "15", "BC", "03", "2.50", "0", "0", "10", "TEA"}},
    {"CMD_107_7_0", {"15"}, "P,15,B,03,2.50,0,0,10," + text(37), -10513, 0,
     {"P", "15", "B", "03", "2.50", "0", "0", "10", text(37)}},
    // A name that holds a comma comes back whole; the length rule counts the whole name.
    {"CMD_107_10_0", {"15"}, "P,15,B,03,2.50,0,0,10,TEA, green", 0, 0, with(padded(kTea, 8), {"TEA, green"})},
    {"CMD_107_5_0", {"15"}, "P15,B,03,2.50,0,0,10,TEA,green", 0, 0, with(padded(kTea, 8), {"TEA,green"})},
    {"CMD_107_8_0", {}, "P,15,B,03,2.50,0,0,10," + text(30) + "," + text(6), -10513, 0,
     with(padded(kTea, 8), {text(30) + "," + text(6)})},
    {"CMD_107_12_0", {"17"}, "P,1000000000", -10522, 0, {"P", "1000000000"}},
};

class KalmetItemDatabaseAnswers : public KalmetAnswers {};
TEST_P(KalmetItemDatabaseAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetItemDatabaseAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_107_4_0", {}, "F", {"F"}},
    {"CMD_107_5_0", {"15"}, "P15,B", padded({"P", "15", "B"}, 9)},
};

class ItemDatabaseRefused : public KalmetRefused {};
TEST_P(ItemDatabaseRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Kalmet, ItemDatabaseRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::kalmet::test
