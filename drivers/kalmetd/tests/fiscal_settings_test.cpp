// Number range, fiscal settings, payment names, tax rates and tax number (commands 66, 83, 85, 97
// and 99): data fields under the switches, and answers with the output checks on and off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

// The inputs of CMD_83_0_0 with one of them replaced.
std::vector<std::string> settings(size_t at = 0, std::string value = "2") {
    std::vector<std::string> inputs = {"2", "2", "BGN", "11100000", "0", "20", "9", "0", "0", "0", "0", "0"};
    inputs[at] = std::move(value);
    return inputs;
}
std::string settings_field(const std::vector<std::string>& inputs) {
    std::string field;
    for (const auto& input : inputs) field += (field.empty() ? "" : ",") + input;
    return field;
}

const FieldCase kFields[] = {
    always("CMD_66_0_0", {"-5", "2147483647"}, "-5,2147483647"),
    refused_when_checked("CMD_66_0_0", {"12a", "1"}, "12a,1", "12a,1", -10510),
    always("CMD_83_0_0", settings(), settings_field(settings())),
    always("CMD_83_0_0", settings(0, "03"), settings_field(settings(0, "03"))),
    always("CMD_83_0_0", settings(0, "0"), settings_field(settings(0, "0"))),
    always("CMD_83_0_0", settings(5, "-20"), settings_field(settings(5, "-20"))),
    refused_when_checked("CMD_83_0_0", settings(0, "x"), settings_field(settings(0, "x")),
                         settings_field(settings(0, "x")), -10512),
    refused_when_checked("CMD_83_0_0", settings(0, "4"), settings_field(settings(0, "4")),
                         settings_field(settings(0, "4")), -10511),
    refused_when_checked("CMD_83_0_0", settings(0, "-1"), settings_field(settings(0, "-1")),
                         settings_field(settings(0, "-1")), -10512),
    refused_when_checked("CMD_83_0_0", settings(1, "1"), settings_field(settings(1, "1")),
                         settings_field(settings(1, "1")), -10504),
    refused_when_checked("CMD_83_0_0", settings(2, "BGNEUR1"), settings_field(settings(2, "BGNEUR")),
                         settings_field(settings(2, "BGNEUR1")), -10502),
    refused_when_checked("CMD_83_0_0", settings(3, "111111111"), settings_field(settings(3, "11111111")),
                         settings_field(settings(3, "111111111")), -10502),
    refused_when_checked("CMD_83_0_0", settings(11, ""), settings_field(settings(11, "")),
                         settings_field(settings(11, "")), -10500),
    refused_when_checked("CMD_83_0_0", settings(7, "9%"), settings_field(settings(7, "9%")),
                         settings_field(settings(7, "9%")), -10505),
    always("CMD_83_0_1", {}, ""),
    always("CMD_85_0_0", {"I", "Voucher"}, "I,Voucher"),
    refused_when_checked("CMD_85_0_0", {"I", text(30)}, "I," + text(24), "I," + text(30), -10502),
    refused_when_checked("CMD_85_0_0", {"IJ", "V"}, "I,V", "IJ,V", -10502),
    always("CMD_85_0_1", {"L"}, "L"),
    refused_when_checked("CMD_85_0_1", {"M"}, "M", "M", -10504),
    refused_when_checked("CMD_85_0_1", {"i"}, "i", "i", -10504),
};

class KalmetDFiscalSettingsFields : public KalmetDDataField {};
TEST_P(KalmetDFiscalSettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDFiscalSettingsFields, ::testing::ValuesIn(kFields), case_name);

const std::string kAnswer = "2,2,BGN,11100000,0.00,20.00,9.00,0.00,0.00,0.00,0.00,0.00";
const std::vector<std::string> kOutputs = {"2",    "2",     "BGN",  "11100000", "0.00", "20.00",
                                           "9.00", "0.00",  "0.00", "0.00",     "0.00", "0.00"};

const AnswerCase kAnswers[] = {
    {"CMD_66_0_1", {}, "1,100,42", 0, 0, {"1", "100", "42"}},
    {"CMD_66_0_1", {}, "1,100,4x", -10521, 0, {"1", "100", "4x"}},
    {"CMD_83_0_1", {}, kAnswer, 0, 0, kOutputs},
    {"CMD_83_0_0", settings(), kAnswer, 0, 0, kOutputs},
    // The multiplier read back is compared as text: 03 is none of the list.
    {"CMD_83_0_1", {}, "03" + kAnswer.substr(1), -10515, 0, with({"03"}, {kOutputs.begin() + 1, kOutputs.end()})},
    {"CMD_83_0_1", {}, "4" + kAnswer.substr(1), -10515, 0, with({"4"}, {kOutputs.begin() + 1, kOutputs.end()})},
    {"CMD_83_0_1", {}, "2,2,BGNEUR1,1,0,0,0,0,0,0,0,0", -10513, 0,
     {"2", "2", "BGNEUR1", "1", "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"CMD_83_0_1", {}, "2,2,BGN,111111111111,0,0,0,0,0,0,0,0", 0, 0,
     {"2", "2", "BGN", "111111111111", "0", "0", "0", "0", "0", "0", "0", "0"}},
    {"CMD_83_0_1", {}, "2,2,BGN,1,0,0,0,0", -10524, 0, padded({"2", "2", "BGN", "1", "0", "0", "0", "0"}, 12)},
    // Only the first character of the result is kept; an empty result is none of the list.
    {"CMD_85_0_0", {"I", "Voucher"}, "Pxyz,1", 0, 0, {"P"}},
    {"CMD_85_0_0", {"I", "Voucher"}, ",P", -10515, 0, {""}},
    // A name is never tested; a comma in it stays in the name.
    {"CMD_85_0_1", {"I"}, "Voucher, paper", 0, 0, {"Voucher, paper"}},
    {"CMD_97_0_0", {}, "0.00,20.00,9.00,0,0,0,0,0", 0, 0, {"0.00", "20.00", "9.00", "0", "0", "0", "0", "0"}},
    {"CMD_97_0_0", {}, "0.00,20,00,9.00,0,0,0,0", 0, 0, {"0.00", "20", "00", "9.00", "0", "0", "0", "0"}},
    {"CMD_97_0_0", {}, "0.00,x,9.00,0,0,0,0,0", -10516, 0, {"0.00", "x", "9.00", "0", "0", "0", "0", "0"}},
    {"CMD_97_0_0", {}, "0,0,0,0,0,0,0", -10524, 0, padded({"0", "0", "0", "0", "0", "0", "0"}, 8)},
    {"CMD_99_0_0", {}, text(15, '1') + ",Firm", -10513, 0, {text(15, '1'), "Firm"}},
    {"CMD_99_0_0", {}, "123456789", -10524, 0, {"123456789", ""}},
};

class KalmetDFiscalSettingsAnswers : public KalmetDAnswers {};
TEST_P(KalmetDFiscalSettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDFiscalSettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
