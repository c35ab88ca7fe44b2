// Receipt cancel and state, clock, service cash, diagnostics, sound, barcode, printed line,
// display, current receipt, operators report, drawer and duplicate: data fields under the
// switches, and answers with the output checks on and off.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmetd::test {
namespace {

// One byte more than CMD_100_0_0 takes: 40 bytes go out whole, and with cutting on the 41st is
// dropped.
const std::string k41 = text(41, 'b');

// Date and time are joined by a blank, and each is cut before joining, so 15-12-2026 leaves
// 15-12-20. In CMD_84_0_0 a first input of 12 is reported as too long (-10502), while the one-byte
// 6 gets -10504. The text after type 1 stops at 32 bytes, tried with 33 and 40. The form chooses
// the separator: a comma in CMD_84_0_0, a semicolon in CMD_84_0_1.
const FieldCase kFields[] = {
    always("CMD_103_0_0", {}, ""),
    refused_when_checked("CMD_61_0_0", {"15-12-2026", "12:30:45"}, "15-12-20 12:30:45", "15-12-2026 12:30:45",
                         -10502),
    refused_when_checked("CMD_61_0_0", {"15-12-26", ""}, "15-12-26 ", "15-12-26 ", -10500),
    // The sound is never tested, nor cut.
    always("CMD_80_0_0", {text(200, 's')}, text(200, 's')),
    always("CMD_84_0_0", {"3", "ABC"}, "3,ABC"),
    always("CMD_84_0_1", {"3", "ABC"}, "3;ABC"),
    refused_when_checked("CMD_84_0_0", {"6", "ABC"}, "6,ABC", "6,ABC", -10504),
    refused_when_checked("CMD_84_0_0", {"", "ABC"}, ",ABC", ",ABC", -10500),
    refused_when_checked("CMD_84_0_0", {"12", "ABC"}, "1,ABC", "12,ABC", -10502),
    refused_when_checked("CMD_84_0_1", {"1", text(40)}, "1;" + text(32), "1;" + text(40), -10502),
    refused_when_checked("CMD_84_0_1", {"1", text(33)}, "1;" + text(32), "1;" + text(33), -10502),
    always("CMD_92_0_0", {"1"}, "1"),
    always("CMD_100_0_0", {text(40)}, text(40)),
    refused_when_checked("CMD_100_0_0", {k41}, k41.substr(0, 40), k41, -10502),
    refused_when_checked("CMD_106_0_0", {"1.5"}, "1.5", "1.5", -10511),
    refused_when_checked("CMD_106_0_0", {""}, "", "", -10500),
    refused_when_checked("CMD_109_0_0", {"x"}, "x", "x", -10511),
};

class KalmetDClockDeviceFields : public KalmetDDataField {};
TEST_P(KalmetDClockDeviceFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDClockDeviceFields, ::testing::ValuesIn(kFields), case_name);

// The eight rates sit in the middle of the answer of CMD_103_0_0: one item before them and two
// after make eleven outputs.
const std::string kRates = "20.00,20.00,9.00,0,0,0,0,0";
const std::vector<std::string> kRatesOutputs = {"20.00", "20.00", "9.00", "0", "0", "0", "0", "0"};

// The clock text may take 17 bytes, so the added x gives -10513. CMD_62_0_1 takes two bytes at
// each of the places 0, 3, 6, 9, 12 and 15; a text of eight bytes fills three outputs and leaves
// the others empty. In CMD_90_0_0 the blank in KALMET D makes nine items of eight: the outputs
// after it move by one, the last number is lost, and the result is still 0. CMD_103_0_0 accepts 0
// as its first item and refuses 2 with -10515.
const AnswerCase kAnswers[] = {
    // The length of the clock text is tested before its presence.
    {"CMD_62_0_0", {}, "31-12-24 23:59:58", 0, 0, {"31-12-24 23:59:58"}},
    {"CMD_62_0_0", {}, "31-12-24 23:59:58x", -10513, 0, {"31-12-24 23:59:58x"}},
    {"CMD_62_0_0", {}, ",31-12-24", -10524, 0, {""}},
    {"CMD_62_0_0", {}, "31-12-24,23:59", 0, 0, {"31-12-24"}},
    // Fixed places of the first item, whatever stands between them.
    {"CMD_62_0_1", {}, "31-12-24 23:59:58", 0, 0, {"31", "12", "24", "23", "59", "58"}},
    {"CMD_62_0_1", {}, "31x12y24z23w59v58u99", 0, 0, {"31", "12", "24", "23", "59", "58"}},
    {"CMD_62_0_1", {}, "31-12-24", -10524, 0, {"31", "12", "24", "", "", ""}},
    // The whole first item is the result letter.
    {"CMD_70_0_0", {"10"}, "P1,1,2,3", -10515, 0, {"P1", "1", "2", "3"}},
    {"CMD_76_0_0", {}, "1,3,12.50,20.00", 0, 0, {"1", "3", "12.50", "20.00"}},
    {"CMD_76_0_0", {}, "1,3,12.50", -10524, 0, {"1", "3", "12.50", ""}},
    {"CMD_76_0_0", {}, "1,3,12.50,x", -10516, 0, {"1", "3", "12.50", "x"}},
    // Blanks separate items as commas do.
    {"CMD_90_0_0", {}, "KALMET-D 3.10BG 21Feb24 1030,A7C4,00000000,KD001804,54001804", 0, 0,
     {"KALMET-D", "3.10BG", "21Feb24", "1030", "A7C4", "00000000", "KD001804", "54001804"}},
    {"CMD_90_0_0", {}, "KALMET D,3.10BG,21Feb24,1030,A7C4,00000000,KD001804,54001804", 0, 0,
     {"KALMET", "D", "3.10BG", "21Feb24", "1030", "A7C4", "00000000", "KD001804"}},
    {"CMD_90_0_0", {}, "KALMET-D,3.10BG,21Feb24,1030,A7C4,00000000,KD001804", -10524, 0,
     {"KALMET-D", "3.10BG", "21Feb24", "1030", "A7C4", "00000000", "KD001804", ""}},
    {"CMD_103_0_0", {}, "0," + kRates + ",1,0000000012", 0, 0, with(with({"0"}, kRatesOutputs), {"1", "0000000012"})},
    {"CMD_103_0_0", {}, "2," + kRates + ",1,12", -10515, 0, with(with({"2"}, kRatesOutputs), {"1", "12"})},
    {"CMD_103_0_0", {}, "1,20,20,x,0,0,0,0,0,1,12", -10516, 0,
     {"1", "20", "20", "x", "0", "0", "0", "0", "0", "1", "12"}},
    {"CMD_103_0_0", {}, "1," + kRates + ",1", -10524, 0, with(with({"1"}, kRatesOutputs), {"1", ""})},
    {"CMD_103_0_0", {}, "1,2,3,4,5", -10524, 0, padded({"1", "2", "3", "4", "5"}, 11)},
};

class KalmetDClockDeviceAnswers : public KalmetDAnswers {};
TEST_P(KalmetDClockDeviceAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(KalmetD, KalmetDClockDeviceAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

}  // namespace
}  // namespace korvel::kalmetd::test
