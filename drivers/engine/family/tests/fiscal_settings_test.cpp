// Number range, fiscal settings, payment names, tax rates and tax number (commands 66, 83, 85,
// 97 and 99): data fields under the switches, and answers with the output checks on and off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::engine::family::test {
namespace {

// The twelve inputs of CMD_83_0_0 with one of them replaced, and what they send.
std::vector<std::string> settings(size_t at = 0, std::string value = "2") {
    std::vector<std::string> inputs = {"2", "2", "BGN", "11110000", "20.00", "20.00", "9.00", "0.00",
                                       "0.00", "0.00", "0.00", "0.00"};
    inputs[at] = std::move(value);
    return inputs;
}
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}
FieldCase settings_refused(size_t at, const std::string& value, int32_t code) {
    const std::string sent = joined(settings(at, value));
    return refused_when_checked("CMD_83_0_0", settings(at, value), sent, sent, code);
}

const std::string k25 = text(25, 'n');

const FieldCase kFields[] = {
    always("CMD_66_0_0", {"1", "100"}, "1,100"),
    always("CMD_66_0_0", {"-3", "0"}, "-3,0"),
    refused_when_checked("CMD_66_0_0", {"1.5", "2"}, "1.5,2", "1.5,2", -10510),
    refused_when_checked("CMD_66_0_0", {"1", ""}, "1,", "1,", -10500),
    always("CMD_66_0_1", {}, ""),
    always("CMD_83_0_0", settings(), joined(settings())),
    refused_when_checked("CMD_83_0_0", std::vector<std::string>(12), ",,,,,,,,,,,", ",,,,,,,,,,,", -10500),
    // Only the currency and the enabled groups are cut.
    refused_when_checked("CMD_83_0_0", settings(2, "BGNLEV12"), joined(settings(2, "BGNLEV")),
                         joined(settings(2, "BGNLEV12")), -10502),
    refused_when_checked("CMD_83_0_0", settings(3, "1111000011"), joined(settings(3, "11110000")),
                         joined(settings(3, "1111000011")), -10502),
    always("CMD_83_0_0", settings(11, "20.000000000001"), joined(settings(11, "20.000000000001"))),
    // A multiplier that is not a number fails as below its lower bound.
    settings_refused(0, "4", -10511),
    settings_refused(0, "-1", -10512),
    settings_refused(0, "x", -10512),
    settings_refused(1, "1", -10504),
    settings_refused(4, "", -10500),
    settings_refused(4, "9,5", -10505),
    settings_refused(11, "x", -10505),
    always("CMD_85_0_0", {"I", "Card"}, "I,Card"),
    refused_when_checked("CMD_85_0_0", {"IJ", k25}, "I," + k25.substr(0, 24), "IJ," + k25, -10502),
    refused_when_checked("CMD_85_0_0", {"M", "Card"}, "M,Card", "M,Card", -10504),
    refused_when_checked("CMD_85_0_0", {"i", "Card"}, "i,Card", "i,Card", -10504),
    refused_when_checked("CMD_85_0_0", {"L", ""}, "L,", "L,", -10500),
    always("CMD_85_0_1", {"K"}, "K"),
    refused_when_checked("CMD_85_0_1", {"KL"}, "K", "KL", -10502),
    refused_when_checked("CMD_85_0_1", {""}, "", "", -10500),
    always("CMD_97_0_0", {}, ""),
    always("CMD_99_0_0", {}, ""),
};

class FiscalSettingsFields : public ModelDataField {};
TEST_P(FiscalSettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
KORVEL_FAMILY_INSTANTIATE(FiscalSettingsFields, ::testing::ValuesIn(kFields), case_name);

const std::string kSettings = "2,2,BGN,11110000,20.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00";
const std::vector<std::string> kSettingsOutputs = {"2",    "2",    "BGN",  "11110000", "20.00", "20.00",
                                                   "9.00", "0.00", "0.00", "0.00",     "0.00",  "0.00"};

const AnswerCase kAnswers[] = {
    {"CMD_66_0_1", {}, "1,100,5", 0, 0, {"1", "100", "5"}},
    {"CMD_66_0_1", {}, "1,100,x", -10521, 0, {"1", "100", "x"}},
    {"CMD_66_0_1", {}, "1,,5", -10524, 0, {"1", "", "5"}},
    {"CMD_83_0_1", {}, kSettings, 0, 0, kSettingsOutputs},
    {"CMD_83_0_0", settings(), kSettings, 0, 0, kSettingsOutputs},
    {"CMD_83_0_1", {}, "4" + kSettings.substr(1), -10515, 0, with({"4"}, {kSettingsOutputs.begin() + 1, kSettingsOutputs.end()})},
    {"CMD_83_0_1", {}, "2,1" + kSettings.substr(3), -10515, 0,
     with({"2", "1"}, {kSettingsOutputs.begin() + 2, kSettingsOutputs.end()})},
    {"CMD_83_0_1", {}, "2,2,BGNLEVA,1,1,1,1,1,1,1,1,1", -10513, 0,
     {"2", "2", "BGNLEVA", "1", "1", "1", "1", "1", "1", "1", "1", "1"}},
    {"CMD_83_0_1", {}, "2,2,BGN,,1,1,1,1,1,1,1,1", -10524, 0, {"2", "2", "BGN", "", "1", "1", "1", "1", "1", "1", "1", "1"}},
    {"CMD_83_0_1", {}, "2,2,BGN,1,1,1,1,1,1,x,1,1", -10516, 0,
     {"2", "2", "BGN", "1", "1", "1", "1", "1", "1", "x", "1", "1"}},
    {"CMD_83_0_1", {}, "2,2,BGN,1,1,1,1,1,1,1,1", -10524, 0, {"2", "2", "BGN", "1", "1", "1", "1", "1", "1", "1", "1", ""}},
    // Only the first character of the answer is the result.
    {"CMD_85_0_0", {"I", "Card"}, "Pxyz,1", 0, 0, {"P"}},
    {"CMD_85_0_0", {"I", "Card"}, "F", 0, 0, {"F"}},
    {"CMD_85_0_0", {"I", "Card"}, "", -10515, 0, {""}},
    {"CMD_85_0_0", {"I", "Card"}, "X", -10515, 0, {"X"}},
    // A payment name keeps its commas.
    {"CMD_85_0_1", {"I"}, "Card", 0, 0, {"Card"}},
    {"CMD_85_0_1", {"I"}, "Card, debit", 0, 0, {"Card, debit"}},
    {"CMD_85_0_1", {"I"}, "", 0, 0, {""}},
    {"CMD_97_0_0", {}, "20.00,20.00,9.00,0,0,0,0,0", 0, 0, {"20.00", "20.00", "9.00", "0", "0", "0", "0", "0"}},
    {"CMD_97_0_0", {}, "20.00,20.00,9.x,0,0,0,0,0", -10516, 0, {"20.00", "20.00", "9.x", "0", "0", "0", "0", "0"}},
    {"CMD_97_0_0", {}, "20.00,20.00", -10524, 0, padded({"20.00", "20.00"}, 8)},
    {"CMD_99_0_0", {}, "123456789,Firm", 0, 0, {"123456789", "Firm"}},
    {"CMD_99_0_0", {}, "123456789012345,Firm", -10513, 0, {"123456789012345", "Firm"}},
    {"CMD_99_0_0", {}, "123456789,", -10524, 0, {"123456789", ""}},
};

class FiscalSettingsAnswers : public ModelAnswers {};
TEST_P(FiscalSettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
KORVEL_FAMILY_INSTANTIATE(FiscalSettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::engine::family::test
