// Commands 90 to 106: diagnostic information, printed line, fiscal-memory reports, display text,
// current receipt, operators report and drawer. Tax rates and number and the operators run in
// the family's tables.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::lisket::test {
namespace {

// Joined into the answers of command 103, these commas separate eight outputs of their own.
const std::string kRates = "0.00,20.00,20.00,9.00,0.00,0.00,0.00,0.00";

// Cutting works on each input before they are joined: "0101245" shrinks to "010124" while the date
// after it stays whole. Dates of four characters pass as well as those of six, and CMD_95_0_0
// accepts -1 but not "1a".
const FieldCase kFields[] = {
    refused_when_checked("CMD_92_0_0", {"01"}, "01", "01", -10504),
    always("CMD_94_0_0", {"0101", "311224"}, "0101,311224"),
    refused_when_checked("CMD_94_0_0", {"0101245", "311224"}, "010124,311224", "0101245,311224", -10502),
    always("CMD_95_0_0", {"0", "-1"}, "0,-1"),
    refused_when_checked("CMD_95_0_0", {"1a", "5"}, "1a,5", "1a,5", -10510),
    refused_when_checked("CMD_100_0_0", {text(41)}, text(40), text(41), -10502),
    always("CMD_103_0_0", {}, ""),
    refused_when_checked("CMD_106_0_0", {"abc"}, "abc", "abc", -10511),
};

class DiagnosticsFields : public LisketDataField {};
TEST_P(DiagnosticsFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Lisket, DiagnosticsFields, ::testing::ValuesIn(kFields), case_name);

// In command 90 blanks separate items as well as commas, so "1.05BG 12Feb24 1030" fills three of
// the eight outputs. When a blank in the name adds a ninth item, the last one, 44001234, is
// dropped and the result is still 0. A short answer is padded to eight outputs and gives -10524.
// Command 103 has eleven outputs: one item, the eight rates and two more.
const AnswerCase kAnswers[] = {
    {"CMD_90_0_0", {}, "LISKET,1.05BG 12Feb24 1030,7A1C,00000000,LK001234,44001234", 0, 0,
     {"LISKET", "1.05BG", "12Feb24", "1030", "7A1C", "00000000", "LK001234", "44001234"}},
    // A blank in the printer name moves every later output by one place.
    {"CMD_90_0_0", {}, "LISKET X,1.05BG 12Feb24 1030,7A1C,00000000,LK001234,44001234", 0, 0,
     {"LISKET", "X", "1.05BG", "12Feb24", "1030", "7A1C", "00000000", "LK001234"}},
    {"CMD_90_0_0", {}, "LISKET,1.05BG 12Feb24 1030,7A1C", -10524, 0,
     padded({"LISKET", "1.05BG", "12Feb24", "1030", "7A1C"}, 8)},
    {"CMD_103_0_0", {}, "1," + kRates + ",X,17", 0, 0,
     {"1", "0.00", "20.00", "20.00", "9.00", "0.00", "0.00", "0.00", "0.00", "X", "17"}},
    {"CMD_103_0_0", {}, "2," + kRates + ",0,0", -10515, 0,
     {"2", "0.00", "20.00", "20.00", "9.00", "0.00", "0.00", "0.00", "0.00", "0", "0"}},
    {"CMD_103_0_0", {}, "0," + kRates + ",0", -10524, 0,
     {"0", "0.00", "20.00", "20.00", "9.00", "0.00", "0.00", "0.00", "0.00", "0", ""}},
};

class DiagnosticsAnswers : public LisketAnswers {};
TEST_P(DiagnosticsAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Lisket, DiagnosticsAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

// Neither command has outputs, so only the failure itself can be seen, whether or not the answer
// is kept.
const RefusedCase kRefused[] = {
    {"CMD_105_0_0", {}, "", {}},
    {"CMD_106_0_0", {"50"}, "", {}},
};

class DiagnosticsRefused : public LisketRefused {};
TEST_P(DiagnosticsRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Lisket, DiagnosticsRefused, ::testing::ValuesIn(kRefused), refused_case_name);

}  // namespace
}  // namespace korvel::lisket::test
