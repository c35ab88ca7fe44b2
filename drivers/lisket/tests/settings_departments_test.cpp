// Commands 83 to 88: fiscal settings, barcode, payment names, the date of the last fiscal-memory
// record and departments.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

// The inputs of CMD_83_0_0 with one of them replaced.
std::vector<std::string> settings(size_t at = 0, std::string value = "2") {
    // Twelve inputs in the order of the data field. settings() without arguments writes "2" over
    // the "2" at index 0, so it returns the list as it stands.
    std::vector<std::string> inputs = {"2",     "2",     "BGN",   "11110000", "20.00", "20.00",
                                       "9.00",  "0.00",  "0.00",  "0.00",     "0.00",  "0.00"};
    // There is no bounds check; the index must lie between 0 and 11.
    inputs[at] = std::move(value);
    return inputs;
}
// Joins the inputs with commas to build the expected data field. The comma is left out while the
// text is still empty, so the first input must not be empty; the cases below keep to that.
std::string settings_field(const std::vector<std::string>& inputs) {
    std::string field;
    for (const auto& input : inputs) field += (field.empty() ? "" : ",") + input;
    return field;
}

// The answer text and its twelve items have to match one for one, as the cases derive broken
// answers from the first and their expected outputs from the second.
const std::string kSettings = "2,2,BGN,11110000,20.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00";
const std::vector<std::string> kSettingOutputs = {"2",    "2",    "BGN",  "11110000", "20.00", "20.00",
                                                  "9.00", "0.00", "0.00", "0.00",     "0.00",  "0.00"};

// Works on a copy, so kSettingOutputs stays intact for the other cases.
std::vector<std::string> setting_outputs(size_t at, std::string value) {
    std::vector<std::string> outputs = kSettingOutputs;
    outputs[at] = std::move(value);
    return outputs;
}

// The expected field is built from the same helper as the inputs, and a cut shows as a shorter
// value at the same index: "LEVOVE1" goes out as the six bytes "LEVOVE", "111100001" as eight
// digits. The first setting runs from 0 to 3, where 4 gives -10511 but both -1 and "x" give
// -10512. A cut can turn a bad value into another valid one: in command 84 "12" is sent as "1".
// Command 87 holds two text lines of unequal length, 28 and 34 bytes, and "1a" gives -10510 there
// but -10512 in command 88.
const FieldCase kFields[] = {
    always("CMD_83_0_0", settings(0, "3"), settings_field(settings(0, "3"))),
    refused_when_checked("CMD_83_0_0", settings(0, "x"), settings_field(settings(0, "x")),
                         settings_field(settings(0, "x")), -10512),
    refused_when_checked("CMD_83_0_0", settings(0, "-1"), settings_field(settings(0, "-1")),
                         settings_field(settings(0, "-1")), -10512),
    refused_when_checked("CMD_83_0_0", settings(0, "4"), settings_field(settings(0, "4")),
                         settings_field(settings(0, "4")), -10511),
    refused_when_checked("CMD_83_0_0", settings(1, "1"), settings_field(settings(1, "1")),
                         settings_field(settings(1, "1")), -10504),
    always("CMD_83_0_0", settings(2, "LEVOVE"), settings_field(settings(2, "LEVOVE"))),
    refused_when_checked("CMD_83_0_0", settings(2, "LEVOVE1"), settings_field(settings(2, "LEVOVE")),
                         settings_field(settings(2, "LEVOVE1")), -10502),
    refused_when_checked("CMD_83_0_0", settings(3, "111100001"), settings_field(settings(3, "11110000")),
                         settings_field(settings(3, "111100001")), -10502),
    refused_when_checked("CMD_83_0_0", settings(6, "abc"), settings_field(settings(6, "abc")),
                         settings_field(settings(6, "abc")), -10505),
    always("CMD_83_0_1", {}, ""),
    always("CMD_84_0_0", {"1", "123"}, "1,123"),
    always("CMD_84_0_1", {"1", "123"}, "1;123"),
    refused_when_checked("CMD_84_0_0", {"6", "123"}, "6,123", "6,123", -10504),
    refused_when_checked("CMD_84_0_0", {"12", "123"}, "1,123", "12,123", -10502),
    refused_when_checked("CMD_84_0_1", {"1", text(33)}, "1;" + text(32), "1;" + text(33), -10502),
    refused_when_checked("CMD_85_0_0", {"IJ", text(25)}, "I," + text(24), "IJ," + text(25), -10502),
    always("CMD_85_0_1", {"L"}, "L"),
    always("CMD_87_0_0", {"1", "B", text(28), text(34)}, "1,B," + text(28) + "\n" + text(34)),
    refused_when_checked("CMD_87_0_0", {"1", "B", text(29), "b"}, "1,B," + text(28) + "\nb", "1,B," + text(29) + "\nb",
                         -10502),
    refused_when_checked("CMD_87_0_0", {"1", "B", "a", text(35)}, "1,B,a\n" + text(34), "1,B,a\n" + text(35), -10502),
    refused_when_checked("CMD_87_0_0", {"0", "B", "a", "b"}, "0,B,a\nb", "0,B,a\nb", -10512),
    refused_when_checked("CMD_87_0_0", {"61", "B", "a", "b"}, "61,B,a\nb", "61,B,a\nb", -10511),
    refused_when_checked("CMD_87_0_1", {"1a", "B", "a"}, "1a,B,a", "1a,B,a", -10510),
    refused_when_checked("CMD_87_0_1", {"1", "", "a"}, "1,,a", "1,,a", -10500),
    always("CMD_88_0_0", {"60"}, "60"),
    refused_when_checked("CMD_88_0_0", {"1a"}, "1a", "1a", -10512),
};

class SettingsFields : public LisketDataField {};
TEST_P(SettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, SettingsFields, ::testing::ValuesIn(kFields), case_name);

// Answers are not held to the input limits: the nine digits "111100001" come back whole with code
// 0, though the same input would be cut to eight. Taking the text up to the last comma leaves
// eleven items, so output 11 is empty and the code is -10524. A date and time of 19 bytes passes
// and one of 20 gives -10513. CMD_86_0_1 splits the same text into six parts. For command 88 "PB"
// fills two one-byte outputs, and the line feed separates the last two.
const AnswerCase kAnswers[] = {
    {"CMD_83_0_1", {}, kSettings, 0, 0, kSettingOutputs},
    {"CMD_83_0_1", {}, "4" + kSettings.substr(1), -10515, 0, setting_outputs(0, "4")},
    {"CMD_83_0_1", {}, kSettings.substr(0, kSettings.rfind(',')), -10524, 0, setting_outputs(11, "")},
    {"CMD_83_0_1", {}, "2,2,BGN,111100001,20.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00", 0, 0,
     setting_outputs(3, "111100001")},
    {"CMD_83_0_0", settings(), "2,2,BGN,11110000,20.00,x,9.00,0.00,0.00,0.00,0.00,0.00", -10516, 0,
     setting_outputs(5, "x")},
    {"CMD_85_0_0", {"I", "Card"}, "P", 0, 0, {"P"}},
    {"CMD_85_0_0", {"I", "Card"}, "Fx,y", 0, 0, {"F"}},
    {"CMD_86_0_0", {}, "31-12-2024 23:59:58", 0, 0, {"31-12-2024 23:59:58"}},
    {"CMD_86_0_0", {}, "31-12-2024 23:59:580", -10513, 0, {"31-12-2024 23:59:580"}},
    {"CMD_86_0_1", {}, "31-12-2024 23:59:58", 0, 0, {"31", "12", "2024", "23", "59", "58"}},
    {"CMD_86_0_1", {}, "31-12-2024", -10524, 0, {"31", "12", "2024", "", "", ""}},
    {"CMD_88_0_0", {"1"}, "PB,3,12.00,40,150.00,Coffee\nand tea", 0, 0,
     {"P", "B", "3", "12.00", "40", "150.00", "Coffee", "and tea"}},
    {"CMD_88_0_0", {"1"}, "PB,3,12.00,40,150.00", -10524, 0, {"P", "B", "3", "12.00", "40", "150.00", "", ""}},
};

class SettingsAnswers : public LisketAnswers {};
TEST_P(SettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, SettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// Covers one command that has outputs to keep, all twelve settings, and one that has none.
const RefusedCase kRefused[] = {
    {"CMD_83_0_1", {}, kSettings, kSettingOutputs},
    {"CMD_87_0_1", {"1", "B", "a"}, "", {}},
};

class SettingsRefused : public LisketRefused {};
TEST_P(SettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Lisket, SettingsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::lisket::test
