// Fiscal settings, barcode, payment names and the date of the last fiscal-memory record
// (commands 83 to 86): data fields under the switches, and answers with the output checks on and
// off.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

// The inputs of CMD_83_0_0 with one of them replaced.
std::vector<std::string> settings(size_t at = 0, std::string value = "2") {
    std::vector<std::string> inputs = {"2",     "2",    "BGN",  "11110000", "0.00", "20.00",
                                       "20.00", "9.00", "0.00", "0.00",     "0.00", "0.00"};
    inputs[at] = std::move(value);
    return inputs;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ",") + part;
    return text;
}

const FieldCase kFields[] = {
    always("CMD_83_0_0", settings(), "2,2,BGN,11110000,0.00,20.00,20.00,9.00,0.00,0.00,0.00,0.00"),
    always("CMD_83_0_0", settings(0, "0"), joined(settings(0, "0"))),
    always("CMD_83_0_0", settings(0, "03"), joined(settings(0, "03"))),
    always("CMD_83_0_0", settings(2, "BGNLEV"), joined(settings(2, "BGNLEV"))),
    refused_when_checked("CMD_83_0_0", settings(2, "EURO123"), joined(settings(2, "EURO12")),
                         joined(settings(2, "EURO123")), -10502),
    refused_when_checked("CMD_83_0_0", settings(3, "111100001"), joined(settings(3, "11110000")),
                         joined(settings(3, "111100001")), -10502),
    refused_when_checked("CMD_83_0_0", settings(0, "4"), joined(settings(0, "4")), joined(settings(0, "4")), -10511),
    refused_when_checked("CMD_83_0_0", settings(0, "-1"), joined(settings(0, "-1")), joined(settings(0, "-1")),
                         -10512),
    refused_when_checked("CMD_83_0_0", settings(0, "x"), joined(settings(0, "x")), joined(settings(0, "x")), -10512),
    refused_when_checked("CMD_83_0_0", settings(1, "1"), joined(settings(1, "1")), joined(settings(1, "1")), -10504),
    refused_when_checked("CMD_83_0_0", settings(5, "20,00"), joined(settings(5, "20,00")),
                         joined(settings(5, "20,00")), -10505),
    refused_when_checked("CMD_83_0_0", settings(11, "20,00"), joined(settings(11, "20,00")),
                         joined(settings(11, "20,00")), -10505),
    refused_when_checked("CMD_83_0_0", settings(7, ""), joined(settings(7, "")), joined(settings(7, "")), -10500),
    always("CMD_83_0_1", {}, ""),
    always("CMD_84_0_0", {"1", "ABC"}, "1,ABC"),
    always("CMD_84_0_1", {"1", "ABC"}, "1;ABC"),
    refused_when_checked("CMD_84_0_0", {"6", "ABC"}, "6,ABC", "6,ABC", -10504),
    refused_when_checked("CMD_84_0_0", {"12", "ABC"}, "1,ABC", "12,ABC", -10502),
    refused_when_checked("CMD_84_0_1", {"1", text(33)}, "1;" + text(32), "1;" + text(33), -10502),
    refused_when_checked("CMD_84_0_1", {"", ""}, ";", ";", -10500),
    always("CMD_85_0_0", {"I", "CARD"}, "I,CARD"),
    refused_when_checked("CMD_85_0_0", {"i", "CARD"}, "i,CARD", "i,CARD", -10504),
    refused_when_checked("CMD_85_0_0", {"IJ", "CARD"}, "I,CARD", "IJ,CARD", -10502),
    refused_when_checked("CMD_85_0_0", {"L", text(25)}, "L," + text(24), "L," + text(25), -10502),
    refused_when_checked("CMD_85_0_1", {"M"}, "M", "M", -10504),
};

class BrennaFiscalSettingsFields : public BrennaDataField {};
TEST_P(BrennaFiscalSettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaFiscalSettingsFields, ::testing::ValuesIn(kFields), case_name);

const std::string kSettings = "2,2,BGN,11110000,0.00,20.00,20.00,9.00,0.00,0.00,0.00,0.00";
const std::vector<std::string> kSettingOutputs = settings();

// kSettingOutputs with one output replaced.
std::vector<std::string> read_back(size_t at, std::string value) { return settings(at, std::move(value)); }

const AnswerCase kAnswers[] = {
    {"CMD_83_0_1", {}, kSettings, 0, 0, kSettingOutputs},
    {"CMD_83_0_0", settings(), kSettings, 0, 0, kSettingOutputs},
    {"CMD_83_0_1", {}, "2,2,BGN,11110000,0.00,20.00,20.00,9.00,0.00,0.00,0.00", -10524, 0, read_back(11, "")},
    {"CMD_83_0_1", {}, joined(read_back(0, "4")), -10515, 0, read_back(0, "4")},
    // The written multiplier is read as a number, the multiplier read back as a text of the list.
    {"CMD_83_0_1", {}, joined(read_back(0, "03")), -10515, 0, read_back(0, "03")},
    {"CMD_83_0_1", {}, joined(read_back(1, "1")), -10515, 0, read_back(1, "1")},
    {"CMD_83_0_1", {}, joined(read_back(2, "EURO123")), -10513, 0, read_back(2, "EURO123")},
    {"CMD_83_0_1", {}, joined(read_back(6, "x")), -10516, 0, read_back(6, "x")},
    // Only the first character of the answer is the result.
    {"CMD_85_0_0", {"I", "CARD"}, "P", 0, 0, {"P"}},
    {"CMD_85_0_0", {"I", "CARD"}, "F,1", 0, 0, {"F"}},
    {"CMD_85_0_0", {"I", "CARD"}, "", -10515, 0, {""}},
    {"CMD_85_0_0", {"I", "CARD"}, "X", -10515, 0, {"X"}},
    // A payment name is never tested, and keeps its commas.
    {"CMD_85_0_1", {"K"}, "", 0, 0, {""}},
    {"CMD_85_0_1", {"K"}, "VOUCHER, GIFT", 0, 0, {"VOUCHER, GIFT"}},
    {"CMD_86_0_0", {}, "05-06-2024 13:45:10", 0, 0, {"05-06-2024 13:45:10"}},
    {"CMD_86_0_0", {}, "05-06-2024 13:45:10x", -10513, 0, {"05-06-2024 13:45:10x"}},
    {"CMD_86_0_1", {}, "05-06-2024 13:45:10", 0, 0, {"05", "06", "2024", "13", "45", "10"}},
    {"CMD_86_0_1", {}, "05-06-2024", -10524, 0, {"05", "06", "2024", "", "", ""}},
};

class BrennaFiscalSettingsAnswers : public BrennaAnswers {};
TEST_P(BrennaFiscalSettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Brenna, BrennaFiscalSettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_84_0_0", {"1", "ABC"}, "", {}},
    {"CMD_85_0_1", {"I"}, "CARD", {"CARD"}},
};

class FiscalSettingsRefused : public BrennaRefusedInFiscalMode {};
TEST_P(FiscalSettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_refusal(); }
INSTANTIATE_TEST_SUITE_P(Brenna, FiscalSettingsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::brenna::test
