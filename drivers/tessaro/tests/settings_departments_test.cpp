// Fiscal settings, barcode, payment names, last fiscal-memory record, departments and the
// diagnostic information (commands 83 to 90).
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::tessaro::test {
namespace {

std::vector<std::string> settings(std::string multiplier, std::string decimals, std::string currency,
                                  std::string enabled, std::string rate = "20.00") {
    std::vector<std::string> inputs = {multiplier, decimals, currency, enabled};
    inputs.resize(12, "20.00");
    inputs[11] = rate;
    return inputs;
}

const std::string kRates = ",20.00,20.00,20.00,20.00,20.00,20.00,20.00,";

const FieldCase kFields[] = {
    always("CMD_83_0_0", settings("0", "2", "BGN", "11110000"), "0,2,BGN,11110000" + kRates + "20.00"),
    refused_when_checked("CMD_83_0_0", settings("3", "2", "BGNLEV1", "111100001"),
                         "3,2,BGNLEV,11110000" + kRates + "20.00", "3,2,BGNLEV1,111100001" + kRates + "20.00",
                         -10502),
    refused_when_checked("CMD_83_0_0", settings("-1", "2", "BGN", "1"), "-1,2,BGN,1" + kRates + "20.00",
                         "-1,2,BGN,1" + kRates + "20.00", -10512),
    refused_when_checked("CMD_83_0_0", settings("x", "2", "BGN", "1"), "x,2,BGN,1" + kRates + "20.00",
                         "x,2,BGN,1" + kRates + "20.00", -10512),
    refused_when_checked("CMD_83_0_0", settings("4", "2", "BGN", "1"), "4,2,BGN,1" + kRates + "20.00",
                         "4,2,BGN,1" + kRates + "20.00", -10511),
    refused_when_checked("CMD_83_0_0", settings("1", "1", "BGN", "1"), "1,1,BGN,1" + kRates + "20.00",
                         "1,1,BGN,1" + kRates + "20.00", -10504),
    refused_when_checked("CMD_83_0_0", settings("1", "2", "BGN", "1", ""), "1,2,BGN,1" + kRates,
                         "1,2,BGN,1" + kRates, -10500),
    refused_when_checked("CMD_83_0_0", settings("1", "2", "BGN", "1", "x"), "1,2,BGN,1" + kRates + "x",
                         "1,2,BGN,1" + kRates + "x", -10505),
    always("CMD_83_0_1", {}, ""),
    always("CMD_84_0_0", {"1", text(32, '7')}, "1," + text(32, '7')),
    always("CMD_84_0_1", {"5", "123"}, "5;123"),
    refused_when_checked("CMD_84_0_0", {"6", "1"}, "6,1", "6,1", -10504),
    refused_when_checked("CMD_84_0_0", {"12", "1"}, "1,1", "12,1", -10502),
    refused_when_checked("CMD_84_0_1", {"1", text(33, '7')}, "1;" + text(32, '7'), "1;" + text(33, '7'), -10502),
    always("CMD_85_0_0", {"I", text(24)}, "I," + text(24)),
    refused_when_checked("CMD_85_0_0", {"i", "X"}, "i,X", "i,X", -10504),
    refused_when_checked("CMD_85_0_0", {"I", text(25)}, "I," + text(24), "I," + text(25), -10502),
    refused_when_checked("CMD_85_0_1", {"P"}, "P", "P", -10504),
    always("CMD_86_0_0", {}, "T"),
    always("CMD_86_0_1", {}, "T"),
    always("CMD_87_0_0", {"60", "B", text(28), text(34)}, "60,B," + text(28) + "\n" + text(34)),
    always("CMD_87_0_1", {"1", "BB", "X"}, "1,BB,X"),
    refused_when_checked("CMD_87_0_1", {"0", "B", "X"}, "0,B,X", "0,B,X", -10512),
    refused_when_checked("CMD_87_0_1", {"61", "B", "X"}, "61,B,X", "61,B,X", -10511),
    refused_when_checked("CMD_87_0_1", {"x", "B", "X"}, "x,B,X", "x,B,X", -10510),
    refused_when_checked("CMD_87_0_1", {"1", "B", text(29)}, "1,B," + text(28), "1,B," + text(29), -10502),
    refused_when_checked("CMD_87_0_0", {"1", "B", "X", text(35)}, "1,B,X\n" + text(34), "1,B,X\n" + text(35),
                         -10502),
    refused_when_checked("CMD_87_0_0", {"1", "B", "X", ""}, "1,B,X\n", "1,B,X\n", -10500),
    always("CMD_88_0_0", {"5"}, "5"),
    refused_when_checked("CMD_88_0_0", {"x"}, "x", "x", -10512),
    always("CMD_90_0_0", {}, "1"),
};

class SettingsFields : public TessaroDataField {};
TEST_P(SettingsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, SettingsFields, ::testing::ValuesIn(kFields), case_name);

const AnswerCase kAnswers[] = {
    {"CMD_83_0_1", {}, "2,2,BGN,11110000,0,20,20,9,0,0,0,0", 0, 0,
     {"2", "2", "BGN", "11110000", "0", "20", "20", "9", "0", "0", "0", "0"}},
    {"CMD_83_0_1", {}, "2,2,BGN,1", -10524, 0, padded({"2", "2", "BGN", "1"}, 12)},
    {"CMD_85_0_0", {"I", "X"}, "P,rest", 0, 0, {"P"}},
    {"CMD_85_0_0", {"I", "X"}, "", -10515, 0, {""}},
    {"CMD_85_0_1", {"I"}, "", 0, 0, {""}},
    {"CMD_85_0_1", {"I"}, "CARD,x", 0, 0, {"CARD"}},
    {"CMD_86_0_0", {}, "01-02-2024 10:20:30", 0, 0, {"01-02-2024 10:20:30"}},
    {"CMD_86_0_0", {}, "01-02-2024 10:20:301", -10513, 0, {"01-02-2024 10:20:301"}},
    {"CMD_86_0_1", {}, "01-02-2024 10:20:30", 0, 0, {"01", "02", "2024", "10", "20", "30"}},
    {"CMD_86_0_1", {}, "01-02-2024", -10524, 0, {"01", "02", "2024", "", "", ""}},
    {"CMD_88_0_0", {"5"}, "PB,1,2.00,3,4.00,NAME\nLINE", 0, 0, {"P", "B", "1", "2.00", "3", "4.00", "NAME", "LINE"}},
    {"CMD_88_0_0", {"5"}, "P,1,2.00,3,4.00,NAME,LINE", -10524, 0, {"P", "", "1", "2.00", "3", "4.00", "NAME", "LINE"}},
    {"CMD_90_0_0", {}, "TESSARO,2.01 15Mar24,4B2E,00000000,TS1,541", 0, 0,
     {"TESSARO", "2.01", "15Mar24", "4B2E", "00000000", "TS1", "541"}},
    // A blank inside a field moves every later field one output on.
    {"CMD_90_0_0", {}, "FP TESSARO,2.01 15Mar24,4B2E,0,TS1,541", 0, 0,
     {"FP", "TESSARO", "2.01", "15Mar24", "4B2E", "0", "TS1"}},
    {"CMD_90_0_0", {}, "TESSARO,2.01", -10524, 0, padded({"TESSARO", "2.01"}, 7)},
};

class SettingsAnswers : public TessaroAnswers {};
TEST_P(SettingsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, SettingsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_84_0_0", {"1", "1"}, "", {}},
    {"CMD_88_0_0", {"5"}, "PB,1,2", padded({"P", "B", "1", "2"}, 8)},
    {"CMD_90_0_0", {}, "A,B", padded({"A", "B"}, 7)},
};

class SettingsRefused : public TessaroRefused {};
TEST_P(SettingsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) { expect_failure_with_the_answer_kept_only_when_asked(); }
INSTANTIATE_TEST_SUITE_P(Tessaro, SettingsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::tessaro::test
