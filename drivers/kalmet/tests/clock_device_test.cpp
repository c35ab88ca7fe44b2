// Receipt cancel and state, clock, service cash, diagnostics, sound, barcode, line type,
// display, current receipt, operators report, drawer and duplicate: data fields under the
// switches, answers with the output checks on and off, and commands that the printer refuses.
#include <algorithm>
#include <iterator>

#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::kalmet::test {
namespace {

const std::string k40 = text(40, 'b');
const std::string k41 = text(41, 'b');
const std::string k100 = text(100, 's');

const FieldCase kFields[] = {
    refused_when_checked("CMD_61_0_0", {"15-12-2026", "12:30:45"}, "15-12-20 12:30:45", "15-12-2026 12:30:45",
                         -10502),
    refused_when_checked("CMD_61_0_0", {"01-02-24", ""}, "01-02-24 ", "01-02-24 ", -10500),
    // The sound data is never tested nor cut.
    always("CMD_80_0_0", {k100}, k100),
    always("CMD_84_0_0", {"1", "987"}, "1,987"),
    always("CMD_84_0_1", {"1", "987"}, "1;987"),
    refused_when_checked("CMD_84_0_1", {"1", text(33)}, "1;" + text(32), "1;" + text(33), -10502),
    refused_when_checked("CMD_92_0_0", {"0"}, "0", "0", -10504),
    refused_when_checked("CMD_92_0_0", {"12"}, "12", "12", -10504),
    refused_when_checked("CMD_92_0_0", {" 1"}, " 1", " 1", -10504),
    refused_when_checked("CMD_100_0_0", {k41}, k40, k41, -10502),
    // Inv is the data field, never cut; only its presence is tested.
    always("CMD_103_0_0", {"1"}, "1"),
    always("CMD_103_0_0", {k41}, k41),
    refused_when_checked("CMD_103_0_0", {""}, "", "", -10500),
    refused_when_checked("CMD_106_0_0", {"500"}, "500", "500", -10511),
    refused_when_checked("CMD_106_0_0", {""}, "", "", -10500),
};

class KalmetClockDeviceFields : public KalmetDataField {};
TEST_P(KalmetClockDeviceFields, SentBytesUnderEverySwitchCombination) { expect_sent_bytes(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetClockDeviceFields, ::testing::ValuesIn(kFields), case_name);

const std::string kRates = "20.00,20.00,9.00,0,0,0,0,0";
const std::vector<std::string> kRatesOutputs = {"20.00", "20.00", "9.00", "0", "0", "0", "0", "0"};

const AnswerCase kAnswers[] = {
    // The length of the clock text is tested before its presence.
    {"CMD_62_0_0", {}, "31-12-24 23:59:58", 0, 0, {"31-12-24 23:59:58"}},
    {"CMD_62_0_0", {}, "31-12-24 23:59:58x", -10513, 0, {"31-12-24 23:59:58x"}},
    {"CMD_62_0_0", {}, "a,b", 0, 0, {"a"}},
    // Fixed places of the first item, whatever stands between them.
    {"CMD_62_0_1", {}, "31-12-24 23:59:58", 0, 0, {"31", "12", "24", "23", "59", "58"}},
    {"CMD_62_0_1", {}, "31.12.24 23.59.58", 0, 0, {"31", "12", "24", "23", "59", "58"}},
    {"CMD_62_0_1", {}, "31-12-24", -10524, 0, {"31", "12", "24", "", "", ""}},
    {"CMD_62_0_1", {}, "31-12-24 2", -10524, 0, {"31", "12", "24", "2", "", ""}},
    {"CMD_70_0_0", {"10"}, "p,100.00,10.00,0.00", -10515, 0, {"p", "100.00", "10.00", "0.00"}},
    {"CMD_76_0_0", {}, "1,3,12.50,0.00", 0, 0, {"1", "3", "12.50", "0.00"}},
    {"CMD_76_0_0", {}, "10,3,12.50,0.00", -10513, 0, {"10", "3", "12.50", "0.00"}},
    {"CMD_76_0_0", {}, "1,3,12.50", -10524, 0, {"1", "3", "12.50", ""}},
    {"CMD_76_0_0", {}, "1,3.5,12.50,0.00", -10521, 0, {"1", "3.5", "12.50", "0.00"}},
    {"CMD_76_0_0", {}, "1,3,12.50,1.2.3", -10516, 0, {"1", "3", "12.50", "1.2.3"}},
    // Comma fields, then blanks inside them.
    {"CMD_90_0_0", {}, "KALMET,1.05BG 02Feb24 1030,4A7C,00110000,KL001234,44001234", 0, 0,
     {"KALMET", "1.05BG", "02Feb24", "1030", "4A7C", "00110000", "KL001234", "44001234"}},
    {"CMD_90_0_0", {}, "a,b c,d", -10524, 0, padded({"a", "b", "c", "d"}, 8)},
    {"CMD_90_0_0", {}, "Kal met,b c,d,e,f,g", 0, 0, {"Kal", "met", "b", "c", "d", "e", "f", "g"}},
    {"CMD_90_0_0", {}, "a, b c,d,e,f,g", -10524, 0, {"a", "", "b", "c", "d", "e", "f", "g"}},
    {"CMD_90_0_0", {}, "a ,b c,d,e,f,g,h,i", 0, 0, {"a", "b", "c", "d", "e", "f", "g", "h"}},
    // Ten items for ten outputs; Inv takes none.
    {"CMD_103_0_0", {"1"}, "0," + kRates + ",12", 0, 0, with(with({"0"}, kRatesOutputs), {"12"})},
    {"CMD_103_0_0", {"1"}, "2," + kRates + ",12", -10515, 0, with(with({"2"}, kRatesOutputs), {"12"})},
    {"CMD_103_0_0", {"1"}, "1,20,20,x,0,0,0,0,0,12", -10516, 0, {"1", "20", "20", "x", "0", "0", "0", "0", "0", "12"}},
    {"CMD_103_0_0", {"1"}, "1," + kRates, -10524, 0, with(with({"1"}, kRatesOutputs), {""})},
    {"CMD_103_0_0", {"1"}, "1," + kRates + ",12,13", 0, 0, with(with({"1"}, kRatesOutputs), {"12"})},
};

class KalmetClockDeviceAnswers : public KalmetAnswers {};
TEST_P(KalmetClockDeviceAnswers, OutputsAndResult) { expect_outputs_and_result(); }
INSTANTIATE_TEST_SUITE_P(Kalmet, KalmetClockDeviceAnswers, ::testing::ValuesIn(kAnswers), answer_case_name);

const RefusedCase kRefused[] = {
    {"CMD_60_0_0", {}, "", {}},
    {"CMD_61_0_0", {"01-02-24", "10:00:00"}, "", {}},
    {"CMD_62_0_1", {}, "31-12-24 23:59:58", {"31", "12", "24", "23", "59", "58"}},
    {"CMD_76_0_0", {}, "1,3,12.50,0.00", {"1", "3", "12.50", "0.00"}},
    {"CMD_103_0_0", {"1"}, "0," + kRates + ",12", with(with({"0"}, kRatesOutputs), {"12"})},
    {"CMD_105_0_0", {}, "", {}},
    {"CMD_106_0_0", {"50"}, "", {}},
};

class ClockDeviceRefused : public KalmetRefused {};
TEST_P(ClockDeviceRefused, FailsWithTheAnswerKeptOnlyWhenAsked) {
    expect_failure_with_the_answer_kept_only_when_asked();
}
INSTANTIATE_TEST_SUITE_P(Kalmet, ClockDeviceRefused, ::testing::ValuesIn(kRefused), refused_case_name);

// Inv is an input declared among the outputs: the public method reads it and leaves it as the
// caller passed it, and the ten outputs get only what this answer gives them.
TEST_F(KalmetTest, TheCurrentReceiptTakesInvBetweenItsOutputs) {
    sim.on(103, [](const Request&) { return Reply::answer("1,1,2,3,4,5,6,7,8,0000042"); });
    std::string out[10];
    std::fill(std::begin(out), std::end(out), "stale");
    const std::string inv = "I";
    EXPECT_EQ(driver->CMD_103_0_0(out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7], out[8], inv, out[9]),
              0);
    EXPECT_EQ(commands().back().data, "I");
    EXPECT_EQ(inv, "I");
    EXPECT_EQ(out[0], "1");
    EXPECT_EQ(out[8], "8");
    EXPECT_EQ(out[9], "0000042");
}

}  // namespace
}  // namespace korvel::kalmet::test
