// The item database (command 107) with Dovrel's limits: the data field of every letter code, the
// refusals by rule, and the two record layouts with their rules.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// The inputs of CMD_107_1_0 with one of them replaced.
std::vector<std::string> item(size_t at = 0, std::string value = "A") {
    // The fifth input, empty here, is the sign: it is written directly before the sixth without a
    // comma, so "+" and "10" go out as "+10".
    std::vector<std::string> inputs = {"A", "12", "5", "1.20", "", "10", "Bread"};
    // With the default arguments this writes "A" over "A", so item() gives the plain list. The
    // index is not checked and must stay below 7.
    inputs[at] = std::move(value);
    return inputs;
}

// The first input and the item number follow the command letter without a comma ("PA12"). Item
// numbers run from 1 to 999999999 and groups from 1 to 99. The price has an upper limit of
// 999999.99 but no lower one that stops "-5", and a price that is no number gives the same -10506
// as one that is too high. A name of 37 characters is cut to 36. In the short commands the
// letter's case matters: "F7" and "f7" belong to different methods, as do "X7" and "x7".
const FieldCase kFields[] = {
    always("CMD_107_0_0", {}, "I"),
    always("CMD_107_1_0", item(), "PA12,5,1.20,10,Bread"),
    always("CMD_107_1_0", item(4, "+"), "PA12,5,1.20,+10,Bread"),
    always("CMD_107_1_0", item(3, "-5"), "PA12,5,-5,10,Bread"),
    always("CMD_107_1_0", item(3, "999999.99"), "PA12,5,999999.99,10,Bread"),
    refused_when_checked("CMD_107_1_0", item(0, "AB"), "PA12,5,1.20,10,Bread", "PAB12,5,1.20,10,Bread", -10502),
    refused_when_checked("CMD_107_1_0", item(1, "12a"), "PA12a,5,1.20,10,Bread", "PA12a,5,1.20,10,Bread", -10511),
    refused_when_checked("CMD_107_1_0", item(1, "0"), "PA0,5,1.20,10,Bread", "PA0,5,1.20,10,Bread", -10512),
    refused_when_checked("CMD_107_1_0", item(1, "1000000000"), "PA1000000000,5,1.20,10,Bread",
                         "PA1000000000,5,1.20,10,Bread", -10511),
    refused_when_checked("CMD_107_1_0", item(2, "100"), "PA12,100,1.20,10,Bread", "PA12,100,1.20,10,Bread", -10511),
    refused_when_checked("CMD_107_1_0", item(2, "0"), "PA12,0,1.20,10,Bread", "PA12,0,1.20,10,Bread", -10512),
    refused_when_checked("CMD_107_1_0", item(3, "1000000"), "PA12,5,1000000,10,Bread", "PA12,5,1000000,10,Bread",
                         -10506),
    refused_when_checked("CMD_107_1_0", item(3, "x"), "PA12,5,x,10,Bread", "PA12,5,x,10,Bread", -10506),
    refused_when_checked("CMD_107_1_0", item(5, "abc"), "PA12,5,1.20,abc,Bread", "PA12,5,1.20,abc,Bread", -10505),
    refused_when_checked("CMD_107_1_0", item(6, text(37)), "PA12,5,1.20,10," + text(36), "PA12,5,1.20,10," + text(37),
                         -10502),
    always("CMD_107_2_0", {"12", "3"}, "A12,3"),
    always("CMD_107_4_0", {}, "DA"),
    always("CMD_107_4_1", {"0"}, "D0"),
    always("CMD_107_4_2", {"-1", "5"}, "D-1,5"),
    refused_when_checked("CMD_107_4_1", {"12a"}, "D12a", "D12a", -10510),
    always("CMD_107_5_0", {"7"}, "R7"),
    refused_when_checked("CMD_107_5_0", {"12a"}, "R12a", "R12a", -10510),
    always("CMD_107_6_0", {"7"}, "F7"),
    always("CMD_107_7_0", {"7"}, "L7"),
    always("CMD_107_8_0", {}, "N"),
    always("CMD_107_9_0", {"7"}, "f7"),
    always("CMD_107_10_0", {"7"}, "l7"),
    always("CMD_107_11_0", {}, "n"),
    always("CMD_107_12_0", {"7"}, "X7"),
    always("CMD_107_12_1", {"7"}, "x7"),
};

class ItemFields : public DovrelDataField {};
TEST_P(ItemFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ItemFields, ::testing::ValuesIn(kFields), case_name);

// The nine outputs of a record as both layouts deliver them, with the group in two digits. It
// stands above kAnswers because that table copies it during initialisation.
const std::vector<std::string> kRecord = {"P", "7", "A", "05", "1.20", "10", "2", "8", "Bread"};

// In one layout the letter and the item number share a field ("P7,A,..."), in the other each has
// its own ("P,7,A,..."); both end in the same nine outputs. The rules differ by method: a group
// "5" fails CMD_107_5_0 with -10514 but passes CMD_107_6_0, "n/a" fails CMD_107_5_0 but passes
// CMD_107_7_0, and a number "x" gives -10521 in CMD_107_5_0 and -10522 in CMD_107_6_0. A lone "F"
// is a full answer for CMD_107_1_0, which has one output, yet gives -10524 where a record is
// expected.
const AnswerCase kAnswers[] = {
    {"CMD_107_0_0", {}, "P,1000,12,36", 0, 0, {"P", "1000", "12", "36"}},
    {"CMD_107_0_0", {}, "P,1000", -10524, 0, {"P", "1000", "", ""}},
    {"CMD_107_1_0", item(), "F", 0, 0, {"F"}},
    {"CMD_107_4_0", {}, "X", -10515, 0, {"X"}},
    {"CMD_107_5_0", {"7"}, "P7,A,05,1.20,10,2,8,Bread", 0, 0, kRecord},
    {"CMD_107_5_0", {"7"}, "F", -10524, 0, padded({"F"}, 9)},
    {"CMD_107_5_0", {"7"}, "P7,A,5,1.20,10,2,8,Bread", -10514, 0, {"P", "7", "A", "5", "1.20", "10", "2", "8", "Bread"}},
    {"CMD_107_6_0", {"7"}, "P7,A,5,1.20,10,2,8,Bread", 0, 0, {"P", "7", "A", "5", "1.20", "10", "2", "8", "Bread"}},
    {"CMD_107_5_0", {"7"}, "P7,A,05,1.20,10,2,n/a,Bread", -10516, 0,
     {"P", "7", "A", "05", "1.20", "10", "2", "n/a", "Bread"}},
    {"CMD_107_7_0", {"7"}, "P,7,A,05,1.20,10,2,n/a,Bread", 0, 0,
     {"P", "7", "A", "05", "1.20", "10", "2", "n/a", "Bread"}},
    {"CMD_107_5_0", {"7"}, "Px,A,05,1.20,10,2,8,Bread", -10521, 0,
     {"P", "x", "A", "05", "1.20", "10", "2", "8", "Bread"}},
    {"CMD_107_6_0", {"7"}, "Px,A,05,1.20,10,2,8,Bread", -10522, 0,
     {"P", "x", "A", "05", "1.20", "10", "2", "8", "Bread"}},
    // An item name is free text: a comma in it stays in the name.
    {"CMD_107_8_0", {}, "P,7,A,05,1.20,10,2,8,Bread, white", 0, 0,
     {"P", "7", "A", "05", "1.20", "10", "2", "8", "Bread, white"}},
    {"CMD_107_12_0", {"7"}, "P,8", 0, 0, {"P", "8"}},
    {"CMD_107_12_0", {"7"}, "P,0", -10523, 0, {"P", "0"}},
    {"CMD_107_12_1", {"7"}, "P,x", -10521, 0, {"P", "x"}},
};

// Not shared with ItemFields: each test of a fixture runs over all its instantiated cases, and a
// field case has no answer to compare.
class ItemAnswers : public DovrelAnswers {};
TEST_P(ItemAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ItemAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The letter is split from the number in a refused answer too: "F7,A" fills three outputs, and six
// empty ones make up the nine of a record.
const RefusedCase kRefused[] = {
    {"CMD_107_2_0", {"12", "3"}, "F", {"F"}},
    {"CMD_107_6_0", {"7"}, "F7,A", padded({"F", "7", "A"}, 9)},
};

class ItemRefused : public DovrelRefused {};
TEST_P(ItemRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, ItemRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
