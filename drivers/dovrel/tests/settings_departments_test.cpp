// Fiscal settings, barcodes, payment names, the last fiscal-memory record's date and time, and
// departments (commands 83 to 88).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

// The inputs of CMD_83_0_0 with one of them replaced.
std::vector<std::string> settings(size_t at = 0, std::string value = "2") {
    // Without arguments the first input is replaced by the "2" it already holds, so settings() is
    // the plain valid set. The index must stay below 12, the size of the list, because operator[]
    // does not check it.
    std::vector<std::string> inputs = {"2", "2", "BGN", "11110000", "0", "20", "20", "9", "0", "0", "0", "0"};
    inputs[at] = std::move(value);
    return inputs;
}

// Joins the inputs with commas to get the expected data field, so that a row need only name the
// input it changes. settings(6, "") becomes "2,2,BGN,11110000,0,20,,9,0,0,0,0", with the empty
// input still holding its place.
std::string settings_field(const std::vector<std::string>& inputs) {
    std::string field;
    // An empty field so far marks the first round, so the first input must not be empty: the comma
    // after it would be left out.
    for (const auto& input : inputs) field += (field.empty() ? "" : ",") + input;
    return field;
}

// One character over the 32 that CMD_84_0_1 takes; the cut row expects its first 32 characters.
const std::string k33 = text(33, 'b');

// Length is tested before value: "12" for CMD_84_0_0 gives -10502 and is cut to "1", while "6" has
// the right length but gives -10504. The code for "x" in a whole-number input differs by command:
// -10512 in the first input of CMD_83_0_0 and in CMD_88_0_0, but -10510 in CMD_87_0_0. In
// CMD_87_0_0 the first text is cut at 28 characters, while a second text of 34 passes uncut; "\n"
// parts the two.
const FieldCase kFields[] = {
    always("CMD_83_0_0", settings(), "2,2,BGN,11110000,0,20,20,9,0,0,0,0"),
    always("CMD_83_0_0", settings(0, "0"), settings_field(settings(0, "0"))),
    always("CMD_83_0_0", settings(0, "3"), settings_field(settings(0, "3"))),
    refused_when_checked("CMD_83_0_0", settings(0, "x"), settings_field(settings(0, "x")),
                         settings_field(settings(0, "x")), -10512),
    refused_when_checked("CMD_83_0_0", settings(0, "4"), settings_field(settings(0, "4")),
                         settings_field(settings(0, "4")), -10511),
    refused_when_checked("CMD_83_0_0", settings(1, "1"), settings_field(settings(1, "1")),
                         settings_field(settings(1, "1")), -10504),
    refused_when_checked("CMD_83_0_0", settings(2, "BGNEUR1"), settings_field(settings(2, "BGNEUR")),
                         settings_field(settings(2, "BGNEUR1")), -10502),
    refused_when_checked("CMD_83_0_0", settings(6, ""), settings_field(settings(6, "")),
                         settings_field(settings(6, "")), -10500),
    refused_when_checked("CMD_83_0_0", settings(6, "x"), settings_field(settings(6, "x")),
                         settings_field(settings(6, "x")), -10505),
    always("CMD_83_0_1", {}, ""),
    always("CMD_84_0_1", {"1", text(32, 'b')}, "1;" + text(32, 'b')),
    refused_when_checked("CMD_84_0_1", {"1", k33}, "1;" + k33.substr(0, 32), "1;" + k33, -10502),
    always("CMD_84_0_0", {"5", "123"}, "5,123"),
    refused_when_checked("CMD_84_0_0", {"6", "123"}, "6,123", "6,123", -10504),
    refused_when_checked("CMD_84_0_0", {"12", "123"}, "1,123", "12,123", -10502),
    always("CMD_85_0_0", {"I", "Card"}, "I,Card"),
    refused_when_checked("CMD_85_0_0", {"i", "Card"}, "i,Card", "i,Card", -10504),
    refused_when_checked("CMD_85_0_0", {"I", text(25)}, "I," + text(24), "I," + text(25), -10502),
    always("CMD_85_0_1", {"L"}, "L"),
    refused_when_checked("CMD_85_0_1", {"LK"}, "L", "LK", -10502),
    always("CMD_86_0_0", {}, "T"),
    always("CMD_86_0_1", {}, "T"),
    always("CMD_87_0_0", {"1", "B", "Bread", "White"}, "1,B,Bread\nWhite"),
    always("CMD_87_0_0", {"60", "BAB", text(28), text(34)}, "60,BAB," + text(28) + "\n" + text(34)),
    refused_when_checked("CMD_87_0_0", {"0", "B", "x", "y"}, "0,B,x\ny", "0,B,x\ny", -10512),
    refused_when_checked("CMD_87_0_0", {"61", "B", "x", "y"}, "61,B,x\ny", "61,B,x\ny", -10511),
    refused_when_checked("CMD_87_0_0", {"x", "B", "x", "y"}, "x,B,x\ny", "x,B,x\ny", -10510),
    refused_when_checked("CMD_87_0_0", {"1", "B", text(30), "y"}, "1,B," + text(28) + "\ny", "1,B," + text(30) + "\ny",
                         -10502),
    always("CMD_87_0_1", {"1", "B", "Bread"}, "1,B,Bread"),
    always("CMD_88_0_0", {"5"}, "5"),
    refused_when_checked("CMD_88_0_0", {"x"}, "x", "x", -10512),
    refused_when_checked("CMD_88_0_0", {"61"}, "61", "61", -10511),
};

class SettingsFields : public DovrelDataField {};
TEST_P(SettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, SettingsFields, ::testing::ValuesIn(kFields), case_name);

// The twelve values of the valid answer, which are the same as the inputs that settings() builds.
const std::vector<std::string> kSettingsOutputs = {"2", "2", "BGN", "11110000", "0", "20", "20", "9",
                                                   "0", "0", "0", "0"};

// CMD_86_0_0 returns the 19-character date and time whole, so a 20th character gives -10513;
// CMD_86_0_1 splits the same answer into six parts, and a date alone leaves three of them empty
// (-10524). CMD_88_0_0 takes its first two outputs from the single characters before the first
// comma, so "PB" gives "P" and "B", and "F" leaves the second empty. Its last two outputs are
// parted by "\n", so "Bread" alone leaves the eighth empty. CMD_85_0_0 drops what follows its
// first field.
const AnswerCase kAnswers[] = {
    {"CMD_83_0_1", {}, "2,2,BGN,11110000,0,20,20,9,0,0,0,0", 0, 0, kSettingsOutputs},
    {"CMD_83_0_1", {}, "4,2,BGN,11110000,0,20,20,9,0,0,0,0", -10515, 0,
     {"4", "2", "BGN", "11110000", "0", "20", "20", "9", "0", "0", "0", "0"}},
    {"CMD_83_0_1", {}, "2,2,BGN,11110000,0,20,20,9,0,0,0", -10524, 0,
     {"2", "2", "BGN", "11110000", "0", "20", "20", "9", "0", "0", "0", ""}},
    {"CMD_83_0_0", settings(), "2,2,BGN,11110000,0,20,x,9,0,0,0,0", -10516, 0,
     {"2", "2", "BGN", "11110000", "0", "20", "x", "9", "0", "0", "0", "0"}},
    {"CMD_85_0_0", {"I", "Card"}, "F", 0, 0, {"F"}},
    {"CMD_85_0_0", {"I", "Card"}, "P,more", 0, 0, {"P"}},
    {"CMD_85_0_0", {"I", "Card"}, "", -10515, 0, {""}},
    // A payment name is not tested; a comma in it stays in the name.
    {"CMD_85_0_1", {"I"}, "Card, gold", 0, 0, {"Card, gold"}},
    {"CMD_85_0_1", {"I"}, "", 0, 0, {""}},
    {"CMD_86_0_0", {}, "05-03-2024 20:15:00", 0, 0, {"05-03-2024 20:15:00"}},
    {"CMD_86_0_0", {}, "05-03-2024 20:15:001", -10513, 0, {"05-03-2024 20:15:001"}},
    {"CMD_86_0_1", {}, "05-03-2024 20:15:00", 0, 0, {"05", "03", "2024", "20", "15", "00"}},
    {"CMD_86_0_1", {}, "05-03-2024", -10524, 0, {"05", "03", "2024", "", "", ""}},
    {"CMD_88_0_0", {"5"}, "PB,1,2.00,3,4.00,Bread\nWhite", 0, 0,
     {"P", "B", "1", "2.00", "3", "4.00", "Bread", "White"}},
    {"CMD_88_0_0", {"5"}, "PB,1,2.00,3,4.00,Bread", -10524, 0, {"P", "B", "1", "2.00", "3", "4.00", "Bread", ""}},
    {"CMD_88_0_0", {"5"}, "F,1,2.00,3,4.00,Bread\nWhite", -10524, 0,
     {"F", "", "1", "2.00", "3", "4.00", "Bread", "White"}},
};

class SettingsAnswers : public DovrelAnswers {};
TEST_P(SettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, SettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// The split by position works on a short answer too: "FB" still gives "F" and "B", followed by six
// empty outputs. "2,2" fills two of the twelve settings.
const RefusedCase kRefused[] = {
    {"CMD_83_0_1", {}, "2,2", padded({"2", "2"}, 12)},
    {"CMD_84_0_0", {"1", "123"}, "", {}},
    {"CMD_85_0_1", {"I"}, "Card", {"Card"}},
    {"CMD_87_0_1", {"1", "B", "x"}, "", {}},
    {"CMD_88_0_0", {"5"}, "FB", padded({"F", "B"}, 8)},
};

class SettingsRefused : public DovrelRefused {};
TEST_P(SettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Dovrel, SettingsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::dovrel::test
