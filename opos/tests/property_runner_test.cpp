// The property methods run from rows: access levels, capabilities, reads, setters and refusals.
#include "opos/property_runner.h"

#include <gtest/gtest.h>

#include "platform/opos/property_indexes.h"

namespace korvel::opos {
namespace {

using namespace property_indexes;
using F = FiscalProperties;

// A row gives the index, the access level a read needs, the capability it depends on (0 for none)
// and the reader. A true at the end makes the read leave ResultCode alone, without which reading
// ResultCode would overwrite the value asked for.
constexpr NumberRow kNumbers[] = {
    {PIDX_Claimed, Access::Open, 0, stored<&F::Claimed>},
    {PIDX_DeviceEnabled, Access::Claimed, 0, stored<&F::DeviceEnabled>},
    {PIDX_ResultCode, Access::Any, 0, stored<&F::ResultCode>, true},
    {PIDX_ServiceObjectVersion, Access::Any, 0, fixed<1013001>},
    {PIDXFptr_CheckTotal, Access::Open, PIDXFptr_CapCheckTotal, stored<&F::CheckTotal>},
    {PIDXFptr_JrnEmpty, Access::Enabled, PIDXFptr_CapJrnEmptySensor, stored<&F::JrnEmpty>},
    {PIDXFptr_PrinterState, Access::Enabled, 0, stored<&F::PrinterState>},
};
// A capability listed here can be read before the object is open and leaves ResultCode as it was;
// CapCoverSensor, which is not listed, is refused as closed.
constexpr int32_t kAnyState[] = {PIDXFptr_CapJrnPresent};
constexpr TextRow kTexts[] = {
    {PIDX_DeviceName, Access::Open, 0, text<&F::DeviceName>},
    {PIDXFptr_ErrorString, Access::Any, 0, text<&F::ErrorString>, true},
    {PIDXFptr_PredefinedPaymentLines, Access::Open, PIDXFptr_CapPredefinedPaymentLines,
     text<&F::PredefinedPaymentLines>},
    {PIDXFptr_AdditionalHeader, Access::Enabled, PIDXFptr_CapAdditionalHeader, text<&F::AdditionalHeader>},
};
// Reads and settings have separate tables, so a property may be settable without being readable
// here, such as DateType. The last column judges the value and stores it: store_only takes the one
// value given, store_but refuses those given, store_within takes both ends of its range, and
// in_monitor_state puts a check of PrinterState in front.
constexpr NumberSetting kNumberSettings[] = {
    {PIDX_DeviceEnabled, Access::Claimed, 0, enable_device},
    {PIDXFptr_CheckTotal, Access::Open, 0, store_flag<&F::CheckTotal>},
    {PIDXFptr_FlagWhenIdle, Access::Open, 0, store_only<&F::FlagWhenIdle, 0>},
    {PIDXFptr_DateType, Access::Enabled, 0, store_only<&F::DateType, 4>},
    {PIDXFptr_FiscalReceiptType, Access::Enabled, 0,
     in_monitor_state<store_but<&F::FiscalReceiptType, FPTR_RT_SERVICE, FPTR_RT_REFUND>>},
    {PIDXFptr_MessageType, Access::Open, 0, store_within<&F::MessageType, 1, 50>},
};
constexpr TextSetting kTextSettings[] = {
    {PIDX_CheckHealthText, Access::Any, 0, &F::CheckHealthText},
    {PIDXFptr_ChangeDue, Access::Open, PIDXFptr_CapChangeDue, &F::ChangeDue},
    {PIDXFptr_PostLine, Access::Enabled, 0, &F::PostLine},
};
// refused_text is what a listed text gives when its read is refused; with unlisted_text_refused
// false, an unknown index gives an empty text instead. text_units counts the terminator, so the
// longest text that can be set has 499 units.
constexpr PropertyTable kTable{
    .numbers = kNumbers,
    .capabilities_in_any_state = kAnyState,
    .texts = kTexts,
    .refused_text = u"[Error]",
    .unlisted_text_refused = false,
    .number_settings = kNumberSettings,
    .text_settings = kTextSettings,
    .text_units = 500,
};

// holder works on p itself, so a test changes the state through p and sees the runner's effects
// there. p is declared before holder because holder's initialiser refers to it.
class PropertyRunner : public ::testing::Test {
protected:
    PropertyRunner() { p.PredefinedPaymentLines = u"1, P, N, C, D, I, J, K, L"; }

    // Writes the state directly instead of going through set_number, so the enable callback does
    // not run and `enables` stays as it was.
    void open_claimed_enabled() {
        holder.open = true;
        p.Claimed = p.DeviceEnabled = true;
        p.PrinterState = FPTR_PS_MONITOR;
    }
    int32_t get(int32_t pidx) { return get_number(kTable, holder, pidx); }
    void set(int32_t pidx, int32_t value) { set_number(kTable, holder, pidx, value); }

    FiscalProperties p{OPOS_E_CLOSED, 1};
    int enables = 0;
    PropertyHolder holder{.properties = p,
                          .open = false,
                          .capabilities = kFiscalCapabilities,
                          .adapter = nullptr,
                          .enable = [this]() -> SetAnswer {
                              // Counts its runs and sets DeviceEnabled itself; the empty SetAnswer
                              // stands for success.
                              ++enables;
                              p.DeviceEnabled = true;
                              return {};
                          }};
};

TEST_F(PropertyRunner, ReadsFollowTheirAccessLevel) {
    EXPECT_EQ(get(PIDX_ServiceObjectVersion), 1013001);
    EXPECT_EQ(p.ResultCode, OPOS_SUCCESS) << "answered before OpenService";
    // A refused read also gives 0, the same as a true "not claimed", so ResultCode has to be
    // checked to tell them apart.
    EXPECT_EQ(get(PIDX_Claimed), 0);
    EXPECT_EQ(p.ResultCode, OPOS_E_CLOSED);
    EXPECT_EQ(get(PIDX_ResultCode), OPOS_E_CLOSED);
    EXPECT_EQ(get(PIDX_ResultCode), OPOS_E_CLOSED) << "reading ResultCode leaves it";

    holder.open = true;
    EXPECT_EQ(get(PIDX_DeviceEnabled), 0);
    EXPECT_EQ(p.ResultCode, OPOS_E_NOTCLAIMED);
    p.Claimed = true;
    // A leftover extended code is planted so that the check below can see the refusal clear it.
    p.ResultCodeExtended = 207;
    EXPECT_EQ(get(PIDXFptr_PrinterState), 0);
    EXPECT_EQ(p.ResultCode, OPOS_E_DISABLED);
    EXPECT_EQ(p.ResultCodeExtended, 0) << "as the methods' guard refuses";
    EXPECT_EQ(get(2), 0) << "no such property";
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL);
}

TEST_F(PropertyRunner, ACapabilityTheDeviceLacksRefusesTheProperty) {
    open_claimed_enabled();
    // The stored value is true, so the 0 read next can come from the refusal alone.
    p.JrnEmpty = true;
    EXPECT_EQ(get(PIDXFptr_JrnEmpty), 0);
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL) << "no journal sensor";
    set(PIDXFptr_CheckTotal, 1);
    // The setting row for CheckTotal names no capability while its read row does, so the write
    // succeeds and the read after it is refused.
    EXPECT_EQ(p.ResultCode, OPOS_SUCCESS);
    EXPECT_TRUE(p.CheckTotal);
    EXPECT_EQ(get(PIDXFptr_CheckTotal), 0);
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL) << "stored, but never read without CapCheckTotal";
}

TEST_F(PropertyRunner, CapabilitiesAnswerTheDevicesValues) {
    // A planted code shows whether a read touches ResultCode: it survives the first read and is
    // replaced by the second.
    p.ResultCode = 114;
    EXPECT_EQ(get(PIDXFptr_CapJrnPresent), 0);
    EXPECT_EQ(p.ResultCode, 114) << "an any-state capability leaves ResultCode";
    EXPECT_EQ(get(PIDXFptr_CapCoverSensor), 0);
    EXPECT_EQ(p.ResultCode, OPOS_E_CLOSED);
    holder.open = true;
    EXPECT_EQ(get(PIDXFptr_CapCoverSensor), 1);
    EXPECT_EQ(get(501), 1) << "CapPowerReporting";
    EXPECT_EQ(p.ResultCode, OPOS_SUCCESS);
}

TEST_F(PropertyRunner, TextsAndTheirRefusals) {
    p.DeviceName = u"KorvelHarvin_TZA";
    EXPECT_EQ(get_text(kTable, holder, PIDX_DeviceName), u"[Error]");
    EXPECT_EQ(p.ResultCode, OPOS_E_CLOSED);
    open_claimed_enabled();
    EXPECT_EQ(get_text(kTable, holder, PIDX_DeviceName), u"KorvelHarvin_TZA");
    EXPECT_EQ(get_text(kTable, holder, PIDXFptr_PredefinedPaymentLines), u"1, P, N, C, D, I, J, K, L");
    EXPECT_EQ(get_text(kTable, holder, PIDXFptr_AdditionalHeader), u"[Error]");
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL);
    EXPECT_EQ(get_text(kTable, holder, 1000099), u"") << "no such property: nothing given";
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL);

    p.ErrorString = u"why";
    // Both codes are planted, because a caller reads ErrorString after a failure and must still
    // find the codes that belong to it.
    p.ResultCode = 114;
    p.ResultCodeExtended = 203;
    EXPECT_EQ(get_text(kTable, holder, PIDXFptr_ErrorString), u"why");
    EXPECT_EQ(p.ResultCode, 114) << "ErrorString leaves the codes of the method it explains";
    EXPECT_EQ(p.ResultCodeExtended, 203);
}

TEST_F(PropertyRunner, SettersStoreWhatTheyTakeAndKeepTheValueWhenTheyRefuse) {
    holder.open = true;
    p.Claimed = true;  // and not enabled
    const struct {
        int32_t pidx, value, code, extended;
        // The member pointer lets each row name the field to inspect, and `kept` is what that
        // field must hold after the call, whether the value was taken or refused.
        int32_t F::*field;
        int32_t kept;
    } cases[] = {
        {PIDXFptr_MessageType, 51, OPOS_E_ILLEGAL, 0, &F::MessageType, 24},
        {PIDXFptr_MessageType, 0, OPOS_E_ILLEGAL, 0, &F::MessageType, 24},
        {PIDXFptr_MessageType, 50, OPOS_SUCCESS, 0, &F::MessageType, 50},
        {PIDXFptr_DateType, 2, OPOS_E_DISABLED, 0, &F::DateType, 0},
        {PIDXFptr_FiscalReceiptType, 3, OPOS_E_DISABLED, 0, &F::FiscalReceiptType, 0},
    };
    for (const auto& c : cases) {
        // Set again for each row, since the row that stores 50 would otherwise leave its value to
        // the next.
        p.MessageType = 24;
        // 999 must be gone after a success as well as after a refusal.
        p.ResultCodeExtended = 999;
        set(c.pidx, c.value);
        // Access is judged before the value: DateType 2 would be illegal, as 4 is the value it
        // takes, but with the device not enabled the answer is OPOS_E_DISABLED.
        EXPECT_EQ(p.ResultCode, c.code) << c.pidx << " " << c.value;
        EXPECT_EQ(p.ResultCodeExtended, c.extended);
        EXPECT_EQ(p.*c.field, c.kept);
    }
    set(PIDXFptr_FlagWhenIdle, 1);
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL);
    set(PIDXFptr_FlagWhenIdle, 0);
    EXPECT_EQ(p.ResultCode, OPOS_SUCCESS);
    set(16500, 1);
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL) << "no such property";
}

TEST_F(PropertyRunner, ASettingOfAnOpenReceiptIsRefusedInItsState) {
    open_claimed_enabled();
    p.FiscalReceiptType = FPTR_RT_SALES;
    p.PrinterState = FPTR_PS_FISCAL_RECEIPT;
    set(PIDXFptr_FiscalReceiptType, FPTR_RT_GENERIC);
    // FPTR_RT_GENERIC is an acceptable type, as the same call shows once the state is back to
    // monitor, so the open receipt alone causes this refusal.
    EXPECT_EQ(p.ResultCode, OPOS_E_EXTENDED);
    EXPECT_EQ(p.ResultCodeExtended, OPOS_EFPTR_WRONG_STATE);
    EXPECT_EQ(p.FiscalReceiptType, FPTR_RT_SALES);
    p.PrinterState = FPTR_PS_MONITOR;
    set(PIDXFptr_FiscalReceiptType, FPTR_RT_REFUND);
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL);
    set(PIDXFptr_FiscalReceiptType, FPTR_RT_GENERIC);
    EXPECT_EQ(p.ResultCode, OPOS_SUCCESS);
    EXPECT_EQ(p.FiscalReceiptType, FPTR_RT_GENERIC);
    set(PIDXFptr_DateType, 2);
    // With the device enabled the value itself is now judged, so 2 is illegal here and not
    // answered as disabled.
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL);
}

TEST_F(PropertyRunner, EnablingRunsTheObjectsInitialisationOnce) {
    holder.open = true;
    set(PIDX_DeviceEnabled, 1);
    EXPECT_EQ(p.ResultCode, OPOS_E_NOTCLAIMED);
    p.Claimed = true;
    set(PIDX_DeviceEnabled, 1);
    set(PIDX_DeviceEnabled, 1);
    // The first attempt was refused for want of a claim and the third found the device already
    // enabled, so the callback ran for the second alone.
    EXPECT_EQ(enables, 1);
    EXPECT_TRUE(p.DeviceEnabled);
    set(PIDX_DeviceEnabled, 0);
    // Disabling also prepares the next step: on a device still enabled, the replaced callback
    // would not be run.
    EXPECT_FALSE(p.DeviceEnabled);
    EXPECT_EQ(p.ResultCode, OPOS_SUCCESS);
    holder.enable = [] { return SetAnswer{OPOS_E_NOHARDWARE}; };
    set(PIDX_DeviceEnabled, 1);
    EXPECT_EQ(p.ResultCode, OPOS_E_NOHARDWARE);
    // This callback does not touch the flag, so false shows that the runner does not set it when
    // enabling fails.
    EXPECT_FALSE(p.DeviceEnabled);
}

TEST_F(PropertyRunner, TextSettings) {
    set_text(kTable, holder, PIDX_CheckHealthText, u"set before OpenService");
    EXPECT_EQ(p.ResultCode, OPOS_SUCCESS);
    EXPECT_EQ(p.CheckHealthText, u"set before OpenService");
    set_text(kTable, holder, PIDXFptr_ChangeDue, u"x");
    EXPECT_EQ(p.ResultCode, OPOS_E_CLOSED);
    holder.open = true;
    set_text(kTable, holder, PIDXFptr_ChangeDue, u"x");
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL) << "no CapChangeDue";
    EXPECT_EQ(p.ChangeDue, u"");
    // PostLine can be set on an enabled device alone, so without this the length checks below
    // would not be reached.
    open_claimed_enabled();
    // 500 characters and a terminator need 501 units, one more than text_units; 499 and a
    // terminator fill the 500 exactly.
    set_text(kTable, holder, PIDXFptr_PostLine, std::u16string(500, u'a'));
    EXPECT_EQ(p.ResultCode, OPOS_E_ILLEGAL) << "no room for the terminator";
    set_text(kTable, holder, PIDXFptr_PostLine, std::u16string(499, u'a'));
    EXPECT_EQ(p.ResultCode, OPOS_SUCCESS);
    EXPECT_EQ(p.PostLine.size(), 499u);
}

}  // namespace
}  // namespace korvel::opos
