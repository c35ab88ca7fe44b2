// The property tables: which index answers what, under which access level and capability.
#include <gtest/gtest.h>

#include "marlune/capabilities.h"
#include "service_fixture.h"

namespace korvel::testing {
namespace {

using namespace marlune;

// Drives the property getters and setters of the service object through its states (not open,
// opened, claimed, enabled) and checks both the answer and the ResultCode left behind. The codes
// tell what is missing: 101 before OpenService, 103 before ClaimDevice, 105 before the device is
// enabled, and 106 for an index, value or capability that is refused or a printer that fails to
// answer. The fixture gives each test a fresh object and fake printer, and enable() takes the
// object through all the steps at once.
TEST_F(ServiceTest, BeforeOpenServiceOnlyTheAnyLevelAnswers) {
    EXPECT_EQ(so.GetPropertyNumber(8), 1013001);
    EXPECT_EQ(so.ResultCode, 0);
    EXPECT_EQ(so.GetPropertyNumber(9), 1);
    EXPECT_EQ(so.GetPropertyNumber(1), 0);
    EXPECT_EQ(so.ResultCode, 101);
    EXPECT_EQ(so.GetPropertyNumber(16501), 0);
    EXPECT_EQ(so.ResultCode, 101);
    EXPECT_EQ(so.GetPropertyString(1000003), u"[Error]");
    EXPECT_EQ(so.ResultCode, 101);
}

// Index 6 reads ResultCode and index 7 ResultCodeExtended, and neither read may store a result of
// its own: if the first read of 6 set the code to 0, the second would answer 0 instead of 114.
TEST_F(ServiceTest, ReadingResultCodeLeavesItAsItIs) {
    so.ResultCode = 114;
    so.ResultCodeExtended = 207;
    EXPECT_EQ(so.GetPropertyNumber(6), 114);
    EXPECT_EQ(so.GetPropertyNumber(6), 114);
    EXPECT_EQ(so.GetPropertyNumber(7), 207);
    EXPECT_EQ(so.ResultCode, 114);
}

struct NumberCase {
    int32_t pidx;
    int32_t value;
    int32_t resultCode;
};

TEST_F(ServiceTest, NumberPropertiesOfAnEnabledDevice) {
    enable();
    so.SetPropertyNumber(16003, 1);
    ASSERT_EQ(so.ResultCode, 0) << "CheckTotal is stored without a capability check";
    // A 0 with code 0 is a real value, as for 16503, whose table entry holds 0; a 0 with 106 is a
    // refusal, as for 16557, one past the last table index. 16003 was stored as 1 above and is
    // still refused on reading.
    const NumberCase cases[] = {
        {1, 1, 0},          {3, 1, 0},           {14, 2000, 0},      {501, 1, 0},        {502, 0, 0},
        {16001, 2, 0},      {16003, 0, 106},     {16004, 128, 0},    {16007, 46, 0},     {16014, 0, 106},
        {16015, 0, 106},    {16016, 46, 0},      {16017, 6, 0},      {16018, 2, 0},      {16019, 8, 0},
        {16020, 1, 0},      {16021, 3, 0},       {16022, 8, 0},      {16025, 1500, 0},   {16026, 0, 106},
        {16028, 0, 106},    {16029, 0, 106},     {16030, 2, 0},      {16031, 3, 0},      {16032, 4, 0},
        {16033, 1, 0},      {16034, 4, 0},       {16035, 24, 0},     {16036, 2, 0},      {16501, 1, 0},
        {16503, 0, 0},      {16548, 1, 0},       {16556, 1, 0},      {16557, 0, 106},    {15, 0, 106},
    };
    for (const NumberCase& c : cases) {
        // The -1 shows that each read writes the code itself, success included; without it a 0
        // left by the previous row could pass for this one's.
        so.ResultCode = -1;
        EXPECT_EQ(so.GetPropertyNumber(c.pidx), c.value) << c.pidx;
        EXPECT_EQ(so.ResultCode, c.resultCode) << c.pidx;
    }
}

TEST_F(ServiceTest, TheCapabilityTableHasTheFixedValues) {
    int fiscal = 0, fiscalTrue = 0;
    // The filter leaves out the five common entries (501 to 505), so 61 entries give 56. The
    // fiscal values are flags of 0 or 1, so their sum counts the ones that are on.
    for (const Capability& c : kFiscalCapabilities)
        if (c.pidx > 16500) {
            ++fiscal;
            fiscalTrue += c.value;
        }
    EXPECT_EQ(fiscal, 56);
    EXPECT_EQ(fiscalTrue, 27);
    EXPECT_EQ(kFiscalCapabilities.size(), 61u);
}

TEST_F(ServiceTest, AccessLevelsOfNumberProperties) {
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    so.ResultCodeExtended = 5;
    EXPECT_EQ(so.GetPropertyNumber(3), 0);
    EXPECT_EQ(so.ResultCode, 103) << "DeviceEnabled needs the claim";
    EXPECT_EQ(so.GetPropertyNumber(16001), 0);
    EXPECT_EQ(so.ResultCode, 103);
    // A refused read clears the extended code too: the 5 set above is gone.
    EXPECT_EQ(so.ResultCodeExtended, 0);
    ASSERT_EQ(so.ClaimDevice(100), 0);
    EXPECT_EQ(so.GetPropertyNumber(16020), 0);
    EXPECT_EQ(so.ResultCode, 105);
    EXPECT_EQ(so.GetPropertyNumber(16016), 46);
    EXPECT_EQ(so.ResultCode, 0);
}

TEST_F(ServiceTest, SensorPropertiesAskThePrinterNow) {
    enable();
    printer->flags.coverOpen = 1;
    printer->flags.recNearEnd = 1;
    EXPECT_EQ(so.GetPropertyNumber(16005), 1);
    EXPECT_EQ(so.GetPropertyNumber(16023), 0);
    EXPECT_EQ(so.GetPropertyNumber(16024), 1);
    // Three sensor reads but one cover query: only 16005 asks for the cover.
    EXPECT_EQ(printer->count("getCoverStatus"), 1u);
    // coverOpen is still 1 here, so the 0 that follows comes from the failed exchange (-4) and not
    // from the sensor.
    printer->results["getCoverStatus"] = -4;
    EXPECT_EQ(so.GetPropertyNumber(16005), 0);
    EXPECT_EQ(so.ResultCode, 106);
}

TEST_F(ServiceTest, StringProperties) {
    ASSERT_EQ(so.OpenService(u"", kTanzania), 0);
    so.ResultCodeExtended = 9;
    EXPECT_EQ(so.GetPropertyString(1000002), u"Korvel fiscal printer Harvin Tanzania");
    EXPECT_EQ(so.ResultCodeExtended, 0);
    EXPECT_EQ(so.GetPropertyString(1000003), u"KorvelHarvin_TZA");
    EXPECT_EQ(so.GetPropertyString(1000004), u"Korvel Fiscal Printers OPOS Service Object");
    EXPECT_EQ(so.GetPropertyString(1016002), u"1, P, N, C, D, I, J, K, L");
    EXPECT_EQ(so.GetPropertyString(1016003), u"[Error]");
    EXPECT_EQ(so.ResultCode, 106) << "no reserved word";
    EXPECT_EQ(so.GetPropertyString(1016004), u"[Error]");
    EXPECT_EQ(so.ResultCode, 103);
    // An unknown string index answers an empty text, unlike the refused indexes above, which
    // answer "[Error]"; both leave 106.
    EXPECT_EQ(so.GetPropertyString(1016099), u"");
    EXPECT_EQ(so.ResultCode, 106);

    // Once claimed and enabled, 1016004 gets past the access check that gave 103 and is refused
    // with 106 instead.
    ASSERT_EQ(so.ClaimDevice(100), 0);
    so.SetPropertyNumber(3, 1);
    EXPECT_EQ(so.GetPropertyString(1016004), u"[Error]");
    EXPECT_EQ(so.ResultCode, 106);
}

// One call of SetPropertyNumber: the state the object is put in before it, and the two codes and
// the stored value expected after it.
struct SetCase {
    const char* what;
    int32_t pidx;
    int32_t number;
    int32_t printerState;
    int32_t resultCode;
    int32_t extended;
    int32_t readBack;  // GetPropertyNumber afterwards (-1: not read)
};

TEST_F(ServiceTest, SetPropertyNumberStoresOrRefuses) {
    enable();
    // The rows run in order on one object, so a row sees what earlier rows stored. Message type 51
    // is refused and reads back 24, the value from before; 50 is then accepted and reads back 50.
    const SetCase cases[] = {
        {"message type 51", 16035, 51, 1, 106, 0, 24},
        {"message type 50", 16035, 50, 1, 0, 0, 50},
        {"receipt type in a receipt", 16034, 4, 2, 114, 207, -1},
        {"receipt type 5", 16034, 5, 1, 106, 0, 4},
        {"receipt type 1", 16034, 1, 1, 0, 0, 1},
        {"receipt station 2", 16033, 2, 1, 106, 0, 1},
        {"date type 2", 16032, 2, 1, 106, 0, 4},
        {"contractor", 16031, 17, 1, 0, 0, 17},
        {"flag when idle on", 16013, 1, 1, 106, 0, 0},
        {"flag when idle off", 16013, 0, 1, 0, 0, 0},
        {"duplicate receipt", 16008, 1, 1, 0, 0, 1},
        {"slip selection", 16028, 2, 1, 106, 0, -1},
        {"power notify", 13, 1, 1, 0, 0, 1},
        {"unknown index", 16001, 3, 1, 106, 0, 2},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        so.PrinterState = c.printerState;
        // 77 is in no row's expectation, so it shows that the setter writes the extended code on
        // success and on refusal.
        so.ResultCodeExtended = 77;
        so.SetPropertyNumber(c.pidx, c.number);
        EXPECT_EQ(so.ResultCode, c.resultCode);
        EXPECT_EQ(so.ResultCodeExtended, c.extended);
        // Back to state 1, so that the state of a row such as "receipt type in a receipt" (2) does
        // not reach the read-back.
        so.PrinterState = 1;
        if (c.readBack >= 0) {
            EXPECT_EQ(so.GetPropertyNumber(c.pidx), c.readBack);
        }
    }
}

TEST_F(ServiceTest, SettersFollowTheirAccessLevels) {
    so.SetPropertyNumber(16035, 3);
    EXPECT_EQ(so.ResultCode, 101);
    so.SetPropertyNumber(3, 1);
    EXPECT_EQ(so.ResultCode, 101);
    ASSERT_EQ(so.OpenService(u"", kBulgaria), 0);
    so.SetPropertyNumber(16035, 3);
    EXPECT_EQ(so.ResultCode, 0);
    so.SetPropertyNumber(16031, 3);
    EXPECT_EQ(so.ResultCode, 103);
    // The device is open but not claimed, yet the answer is 106 and not 103: the missing
    // capability decides here.
    so.SetPropertyString(1016006, u"change");
    EXPECT_EQ(so.ResultCode, 106) << "no change-due capability";
}

TEST_F(ServiceTest, SetPropertyStringRefusesEveryTextOfThisPrinter) {
    enable();
    for (int32_t pidx : {1016004, 1016005, 1016006, 1016007, 1016008, 1000001}) {
        so.SetPropertyString(pidx, u"line");
        EXPECT_EQ(so.ResultCode, 106) << pidx;
    }
    // A refused text must not be stored either.
    EXPECT_TRUE(so.PostLine.empty());
}

}  // namespace
}  // namespace korvel::testing
