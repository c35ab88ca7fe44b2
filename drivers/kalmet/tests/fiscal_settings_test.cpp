// Number range, fiscal settings, payment names, tax rates and tax number (commands 66, 83, 85, 97
// and 99): data fields under the switches, and answers with the output checks on and off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

// The twelve settings of CMD_83_0_0 with one of them replaced.
std::vector<std::string> settings(size_t at = 0, std::string value = "2") {
    std::vector<std::string> inputs = {"2",    "2",    "BGN",  "11",   "20.00", "9.00",
                                       "0.00", "0.00", "0.00", "0.00", "0.00",  "0.00"};
    inputs[at] = std::move(value);
    return inputs;
}

const std::string kSettingsField = "2,2,BGN,11,20.00,9.00,0.00,0.00,0.00,0.00,0.00,0.00";

const FieldCase kFields[] = {
    always("CMD_66_0_0", {"0010", "-5"}, "0010,-5"),
    refused_when_checked("CMD_66_0_0", {"1.5", "10"}, "1.5,10", "1.5,10", -10510),
    always("CMD_83_0_0", settings(), kSettingsField),
    always("CMD_83_0_0", settings(0, "03"), "03,2,BGN,11,20.00,9.00,0.00,0.00,0.00,0.00,0.00,0.00"),
    always("CMD_83_0_1", {}, ""),
    refused_when_checked("CMD_83_0_0", settings(0, "4"), "4" + kSettingsField.substr(1), "4" + kSettingsField.substr(1),
                         -10511),
    refused_when_checked("CMD_83_0_0", settings(0, "-1"), "-1" + kSettingsField.substr(1),
                         "-1" + kSettingsField.substr(1), -10512),
    refused_when_checked("CMD_83_0_0", settings(0, "x"), "x" + kSettingsField.substr(1), "x" + kSettingsField.substr(1),
                         -10512),
    refused_when_checked("CMD_83_0_0", settings(1, "1"), "2,1" + kSettingsField.substr(3),
                         "2,1" + kSettingsField.substr(3), -10504),
    // Cut to six bytes, the currency keeps the eleven commas around it.
    refused_when_checked("CMD_83_0_0", settings(2, "LEVA-BG"), "2,2,LEVA-B,11,20.00,9.00,0.00,0.00,0.00,0.00,0.00,0.00",
                         "2,2,LEVA-BG,11,20.00,9.00,0.00,0.00,0.00,0.00,0.00,0.00", -10502),
    refused_when_checked("CMD_83_0_0", settings(3, "111111111"),
                         "2,2,BGN,11111111,20.00,9.00,0.00,0.00,0.00,0.00,0.00,0.00",
                         "2,2,BGN,111111111,20.00,9.00,0.00,0.00,0.00,0.00,0.00,0.00", -10502),
    refused_when_checked("CMD_83_0_0", settings(8, "abc"), "2,2,BGN,11,20.00,9.00,0.00,0.00,abc,0.00,0.00,0.00",
                         "2,2,BGN,11,20.00,9.00,0.00,0.00,abc,0.00,0.00,0.00", -10505),
    refused_when_checked("CMD_83_0_0", settings(11, ""), "2,2,BGN,11,20.00,9.00,0.00,0.00,0.00,0.00,0.00,",
                         "2,2,BGN,11,20.00,9.00,0.00,0.00,0.00,0.00,0.00,", -10500),
    always("CMD_85_0_0", {"I", "Voucher"}, "I,Voucher"),
    refused_when_checked("CMD_85_0_0", {"i", "Voucher"}, "i,Voucher", "i,Voucher", -10504),
    refused_when_checked("CMD_85_0_0", {"IJ", "Voucher"}, "I,Voucher", "IJ,Voucher", -10502),
    refused_when_checked("CMD_85_0_0", {"J", text(25)}, "J," + text(24), "J," + text(25), -10502),
    refused_when_checked("CMD_85_0_0", {"J", ""}, "J,", "J,", -10500),
    always("CMD_85_0_1", {"L"}, "L"),
    refused_when_checked("CMD_85_0_1", {"i"}, "i", "i", -10504),
};

class KalmetFiscalSettingsFields : public KalmetDataField {};
TEST_P(KalmetFiscalSettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetFiscalSettingsFields, ::testing::ValuesIn(kFields), case_name);

const std::string kRates = "20.00,9.00,0,0,0,0,0,0";
const std::vector<std::string> kRatesOutputs = {"20.00", "9.00", "0", "0", "0", "0", "0", "0"};

const AnswerCase kAnswers[] = {
    {"CMD_66_0_1", {}, "1,100,37", 0, 0, {"1", "100", "37"}},
    {"CMD_66_0_1", {}, "1,,37", -10524, 0, {"1", "", "37"}},
    {"CMD_83_0_1", {}, "2,2,BGN,11100000," + kRates, 0, 0, with({"2", "2", "BGN", "11100000"}, kRatesOutputs)},
    {"CMD_83_0_1", {}, "2,2,BGN,11100000,20.00,9.00,0,0,0,0,0", -10524, 0,
     padded({"2", "2", "BGN", "11100000", "20.00", "9.00", "0", "0", "0", "0", "0"}, 12)},
    {"CMD_83_0_1", {}, "4,2,BGN,1," + kRates, -10515, 0, with({"4", "2", "BGN", "1"}, kRatesOutputs)},
    {"CMD_83_0_1", {}, "03,2,BGN,1," + kRates, -10515, 0, with({"03", "2", "BGN", "1"}, kRatesOutputs)},
    {"CMD_83_0_1", {}, "0,1,BGN,1," + kRates, -10515, 0, with({"0", "1", "BGN", "1"}, kRatesOutputs)},
    {"CMD_83_0_1", {}, "0,2,LEVA-BG,1," + kRates, -10513, 0, with({"0", "2", "LEVA-BG", "1"}, kRatesOutputs)},
    {"CMD_83_0_1", {}, "0,2,BGN," + text(30, '1') + "," + kRates, 0, 0,
     with({"0", "2", "BGN", text(30, '1')}, kRatesOutputs)},
    {"CMD_83_0_0", settings(), "0,2,BGN,1,20.00,x,0,0,0,0,0,0", -10516, 0,
     {"0", "2", "BGN", "1", "20.00", "x", "0", "0", "0", "0", "0", "0"}},
    // Only the first character of the result item is taken.
    {"CMD_85_0_0", {"I", "Voucher"}, "PX", 0, 0, {"P"}},
    {"CMD_85_0_0", {"I", "Voucher"}, "F,1", 0, 0, {"F"}},
    {"CMD_85_0_0", {"I", "Voucher"}, "", -10515, 0, {""}},
    {"CMD_85_0_0", {"I", "Voucher"}, "p", -10515, 0, {"p"}},
    // The name is not checked: an empty one succeeds, a comma stays in it.
    {"CMD_85_0_1", {"I"}, "Voucher", 0, 0, {"Voucher"}},
    {"CMD_97_0_0", {}, kRates, 0, 0, kRatesOutputs},
    {"CMD_97_0_0", {}, "20.00,9.00,0,0,0,0,0", -10524, 0, padded({"20.00", "9.00", "0", "0", "0", "0", "0"}, 8)},
    {"CMD_97_0_0", {}, "20.00,9.00,0,0,x,y,0,0", -10516, 0, {"20.00", "9.00", "0", "0", "x", "y", "0", "0"}},
    {"CMD_99_0_0", {}, "12345678901234,EIK", 0, 0, {"12345678901234", "EIK"}},
    {"CMD_99_0_0", {}, "123456789012345,EIK", -10513, 0, {"123456789012345", "EIK"}},
    {"CMD_99_0_0", {}, "123456789", -10524, 0, {"123456789", ""}},
    {"CMD_99_0_0", {}, "123456789,Firm, Ltd", 0, 0, {"123456789", "Firm, Ltd"}},
};

class KalmetFiscalSettingsAnswers : public KalmetAnswers {};
TEST_P(KalmetFiscalSettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetFiscalSettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_66_0_0", {"1", "10"}, "", {}},
    {"CMD_83_0_1", {}, "2,2,BGN", padded({"2", "2", "BGN"}, 12)},
    {"CMD_85_0_1", {"I"}, "Voucher", {"Voucher"}},
};

class FiscalSettingsRefused : public KalmetRefused {};
TEST_P(FiscalSettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Kalmet, FiscalSettingsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::kalmet::test
