// The item database (command 107): data fields under the switches, the two record layouts with
// the output checks on and off, an item name that holds commas, and the answers of a refused
// command.
#include "drivers/engine/family/tests/family_topic.h"
#include "drivers/engine/family/tests/item_database_cases.h"

namespace korvel::engine::family::test {
namespace {

constexpr Topic kTopic = Topic::item_database;

const std::string k40 = text(40, 'n');

// The inputs of CMD_107_1_0: TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName.
std::vector<std::string> item(std::string plu = "12", std::string price = "4.50", std::string group = "3") {
    return {"A", std::move(plu), std::move(group), std::move(price), "", "10", "Milk"};
}

std::vector<FieldCase> fields(const ItemDatabaseCases& model) {
    const std::string longer_name = text(model.name + 1);
    return {
        always("CMD_107_0_0", {}, "I"),
        always("CMD_107_1_0", item(), "PA12,3,4.50,10,Milk"),
        always("CMD_107_1_0", {"A", "12", "3", "-3.50", "R", "10", "Milk"}, "PA12,3,-3.50,R10,Milk"),
        always("CMD_107_1_0", item("999999999", "999999.99", "99"), "PA999999999,99,999999.99,10,Milk"),
        always("CMD_107_1_0", {"A", "12", "3", "4.50", "", "10", text(model.name)}, "PA12,3,4.50,10," + text(model.name)),
        refused_when_checked("CMD_107_1_0", {"AB", "12", "3", "4.50", "", "10", k40},
                             "PA12,3,4.50,10," + k40.substr(0, model.name), "PAB12,3,4.50,10," + k40, -10502),
        refused_when_checked("CMD_107_1_0", {"A", "12", "3", "4.50", "AB", "10", "Milk"}, "PA12,3,4.50,A10,Milk",
                             "PA12,3,4.50,AB10,Milk", -10502),
        refused_when_checked("CMD_107_1_0", {"A", "12", "3", "4.50", "", "10", longer_name},
                             "PA12,3,4.50,10," + text(model.name), "PA12,3,4.50,10," + longer_name, -10502),
        refused_when_checked("CMD_107_1_0", {"A", "12", "3", "4.50", "", "x", "Milk"}, "PA12,3,4.50,x,Milk",
                             "PA12,3,4.50,x,Milk", -10505),
        refused_when_checked("CMD_107_1_0", {"A", "12", "3", "4.50", "", "1,5", "Milk"}, "PA12,3,4.50,1,5,Milk",
                             "PA12,3,4.50,1,5,Milk", -10505),
        refused_when_checked("CMD_107_1_0", {"A", "12", "3", "4.50", "", "", "Milk"}, "PA12,3,4.50,,Milk",
                             "PA12,3,4.50,,Milk", -10500),
        refused_when_checked("CMD_107_1_0", item("0"), "PA0,3,4.50,10,Milk", "PA0,3,4.50,10,Milk", -10512),
        refused_when_checked("CMD_107_1_0", item("1000000000"), "PA1000000000,3,4.50,10,Milk",
                             "PA1000000000,3,4.50,10,Milk", -10511),
        refused_when_checked("CMD_107_1_0", item("12a"), "PA12a,3,4.50,10,Milk", "PA12a,3,4.50,10,Milk", -10511),
        refused_when_checked("CMD_107_1_0", item("12", "999999.991"), "PA12,3,999999.991,10,Milk",
                             "PA12,3,999999.991,10,Milk", -10506),
        refused_when_checked("CMD_107_1_0", item("12", "1000000"), "PA12,3,1000000,10,Milk", "PA12,3,1000000,10,Milk",
                             -10506),
        refused_when_checked("CMD_107_1_0", item("12", "4,50"), "PA12,3,4,50,10,Milk", "PA12,3,4,50,10,Milk", -10506),
        refused_when_checked("CMD_107_1_0", item("12", "4.50", "100"), "PA12,100,4.50,10,Milk",
                             "PA12,100,4.50,10,Milk", -10511),
        refused_when_checked("CMD_107_1_0", item("12", "4.50", "0"), "PA12,0,4.50,10,Milk", "PA12,0,4.50,10,Milk",
                             -10512),
        refused_when_checked("CMD_107_1_0", item("12", "4.50", "x"), "PA12,x,4.50,10,Milk", "PA12,x,4.50,10,Milk",
                             -10511),
        always("CMD_107_2_0", {"5", "1.5"}, "A5,1.5"),
        refused_when_checked("CMD_107_2_0", {"12a", "1"}, "A12a,1", "A12a,1", -10511),
        refused_when_checked("CMD_107_2_0", {"0", "1"}, "A0,1", "A0,1", -10512),
        refused_when_checked("CMD_107_2_0", {"1234567890", "1"}, "A1234567890,1", "A1234567890,1", -10511),
        always("CMD_107_4_0", {}, "DA"),
        always("CMD_107_4_1", {"0"}, "D0"),
        always("CMD_107_4_2", {"9", "-1"}, "D9,-1"),
        // The number or range of a deletion has no bounds.
        always("CMD_107_4_1", {"1000000000"}, "D1000000000"),
        always("CMD_107_4_2", {"1000000000", "5"}, "D1000000000,5"),
        refused_when_checked("CMD_107_4_2", {"1", ""}, "D1,", "D1,", -10500),
        refused_when_checked("CMD_107_4_1", {"x"}, "Dx", "Dx", -10510),
        always("CMD_107_5_0", {"17"}, "R17"),
        refused_when_checked("CMD_107_5_0", {"12a"}, "R12a", "R12a", -10510),
        always("CMD_107_5_0", {"999999999"}, "R999999999"),
        refused_when_checked("CMD_107_5_0", {"0"}, "R0", "R0", -10512),
        refused_when_checked("CMD_107_5_0", {""}, "R", "R", -10500),
        refused_when_checked("CMD_107_5_0", {"1234567890"}, "R1234567890", "R1234567890", -10511),
        refused_when_checked("CMD_107_6_0", {"1000000000"}, "F1000000000", "F1000000000", -10511),
        always("CMD_107_9_0", {"17"}, "f17"),
        refused_when_checked("CMD_107_9_0", {"0"}, "f0", "f0", -10512),
        always("CMD_107_6_0", {"17"}, "F17"),
        always("CMD_107_7_0", {"17"}, "L17"),
        always("CMD_107_8_0", {}, "N"),
        always("CMD_107_10_0", {"17"}, "l17"),
        always("CMD_107_11_0", {}, "n"),
        always("CMD_107_12_0", {"17"}, "X17"),
        always("CMD_107_12_1", {"17"}, "x17"),
        refused_when_checked("CMD_107_12_1", {"1000000000"}, "x1000000000", "x1000000000", -10511),
        refused_when_checked("CMD_107_12_1", {"0"}, "x0", "x0", -10512),
    };
}

class ItemDatabaseFields : public FamilyDataField {};
TEST_P(ItemDatabaseFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_CASES(ItemDatabaseFields, of_part(&FamilyModel::item_database, fields));

const std::vector<std::string> kMilk = {"P", "17", "A", "05", "2.50", "10", "3", "7", "Milk"};

// kMilk with one item replaced.
std::vector<std::string> milk(size_t at, std::string value) {
    std::vector<std::string> items = kMilk;
    items[at] = std::move(value);
    return items;
}

// How a read answers: "R" and "F" join the result letter and the item number in the first item;
// "L", "N", "f", "l" and "n" give the number an item of its own.
enum class Layout { joined, apart };

// A read of item 17 answered with `items` in `layout`, which it returns as they are.
AnswerCase read(const char* method, Layout layout, std::vector<std::string> items, int32_t checked) {
    std::string answer = items[0] + (layout == Layout::apart ? "," : "") + items[1];
    for (size_t i = 2; i < items.size(); ++i) answer += "," + items[i];
    const bool takes_number = std::string(method) != "CMD_107_8_0" && std::string(method) != "CMD_107_11_0";
    return {method, takes_number ? std::vector<std::string>{"17"} : std::vector<std::string>{}, answer, checked, 0,
            std::move(items)};
}

constexpr Layout kJoined = Layout::joined;
constexpr Layout kApart = Layout::apart;

const AnswerCase kAnswers[] = {
    {"CMD_107_0_0", {}, "P,100,12,36", 0, 0, {"P", "100", "12", "36"}},
    {"CMD_107_0_0", {}, "P,100,x,36", -10521, 0, {"P", "100", "x", "36"}},
    {"CMD_107_0_0", {}, "F", -10524, 0, padded({"F"}, 4)},
    // A write answered "F" succeeds with the printer's letter; what follows the letter is not read.
    {"CMD_107_1_0", item(), "F", 0, 0, {"F"}},
    {"CMD_107_4_1", {"1"}, "F", 0, 0, {"F"}},
    {"CMD_107_1_0", item(), "P,ignored", 0, 0, {"P"}},
    {"CMD_107_2_0", {"5", "1"}, "X", -10515, 0, {"X"}},
    {"CMD_107_4_0", {}, "f", -10515, 0, {"f"}},
    {"CMD_107_4_0", {}, "P", 0, 0, {"P"}},
    read("CMD_107_5_0", kJoined, kMilk, 0),
    read("CMD_107_6_0", kJoined, kMilk, 0),
    read("CMD_107_7_0", kApart, kMilk, 0),
    read("CMD_107_8_0", kApart, kMilk, 0),
    {"CMD_107_5_0", {"17"}, "F", -10524, 0, padded({"F"}, 9)},
    // The joined layout read as the apart one shifts every item by one place.
    {"CMD_107_7_0", {"17"}, "P17,A,05,2.50,10,3,7,Milk", -10515, 0,
     {"P17", "A", "05", "2.50", "10", "3", "7", "Milk", ""}},
    // Only "R" wants a two-byte group, a numeric quantity left and an integer number.
    read("CMD_107_5_0", kJoined, milk(3, "5"), -10514),
    read("CMD_107_6_0", kJoined, milk(3, "5"), 0),
    read("CMD_107_5_0", kJoined, milk(7, "x"), -10516),
    read("CMD_107_6_0", kJoined, milk(7, "x"), 0),
    read("CMD_107_10_0", kApart, milk(7, "x"), 0),
    read("CMD_107_5_0", kJoined, milk(1, "1x"), -10521),
    read("CMD_107_6_0", kJoined, milk(1, "1x"), -10522),
    read("CMD_107_10_0", kApart, milk(1, "1x"), -10522),
    read("CMD_107_5_0", kJoined, milk(1, "0"), -10523),
    read("CMD_107_11_0", kApart, milk(1, "0"), -10523),
    read("CMD_107_9_0", kApart, milk(3, "100"), -10513),
    read("CMD_107_10_0", kApart, milk(2, "AB"), -10513),
    read("CMD_107_11_0", kApart, milk(8, text(37)), -10513),
    {"CMD_107_12_0", {"17"}, "P,18", 0, 0, {"P", "18"}},
    {"CMD_107_12_1", {"17"}, "P,18x", -10521, 0, {"P", "18x"}},
    {"CMD_107_12_0", {"17"}, "P", -10524, 0, {"P", ""}},
    {"CMD_107_12_0", {"17"}, "p,18", -10515, 0, {"p", "18"}},
};

// A read whose item name holds commas: where the name takes the rest of the answer its length
// counts them, elsewhere it ends at its first comma.
AnswerCase name_with_commas(const char* method, Layout layout, const std::string& name, int32_t checked_whole,
                            const ItemDatabaseCases& model) {
    AnswerCase read_back = read(method, layout, milk(8, name), model.name_takes_rest ? checked_whole : 0);
    if (!model.name_takes_rest) read_back.outputs.back() = name.substr(0, name.find(','));
    return read_back;
}

std::vector<AnswerCase> name_with_commas_cases(const ItemDatabaseCases& model) {
    return {
        name_with_commas("CMD_107_10_0", kApart, "Milk, 1 l, fresh", 0, model),
        name_with_commas("CMD_107_5_0", kJoined, "Tea, green", 0, model),
        name_with_commas("CMD_107_7_0", kApart, text(30) + "," + text(10), -10513, model),
        // The apart layout read as the joined one leaves the last comma in the name, or ends there.
        {"CMD_107_5_0", {"17"}, "P,17,A,05,2.50,10,3,7,Milk", -10524, 0,
         {"P", "", "17", "A", "05", "2.50", "10", "3", model.name_takes_rest ? "7,Milk" : "7"}},
    };
}

// The next free number (12_0) and the next used one (12_1) check it alike.
std::vector<AnswerCase> next_number_cases() {
    std::vector<AnswerCase> cases;
    for (const char* method : {"CMD_107_12_0", "CMD_107_12_1"}) {
        cases.push_back({method, {"17"}, "P,0", -10523, 0, {"P", "0"}});
        cases.push_back({method, {"17"}, "P,1000000000", -10522, 0, {"P", "1000000000"}});
    }
    return cases;
}

class ItemDatabaseAnswers : public FamilyAnswers {};
TEST_P(ItemDatabaseAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(ItemDatabaseAnswers, kAnswers);
class ItemDatabaseNameWithCommas : public FamilyAnswers {};
TEST_P(ItemDatabaseNameWithCommas, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(ItemDatabaseNameWithCommas, of_part(&FamilyModel::item_database, name_with_commas_cases));
class ItemDatabaseNextNumber : public FamilyAnswers {};
TEST_P(ItemDatabaseNextNumber, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_CASES(ItemDatabaseNextNumber, next_number_cases());

const RefusedCase kRefused[] = {
    {"CMD_107_2_0", {"5", "1"}, "F", {"F"}},
    {"CMD_107_4_0", {}, "F", {"F"}},
    {"CMD_107_5_0", {"17"}, "P17,A,05,2.50,10,3,7,Milk", kMilk},
    {"CMD_107_6_0", {"17"}, "F17,A", padded({"F", "17", "A"}, 9)},
};

class ItemDatabaseRefused : public FamilyRefused {};
TEST_P(ItemDatabaseRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
KORVEL_FAMILY_CASES(ItemDatabaseRefused, kRefused);

}  // namespace
}  // namespace korvel::engine::family::test
