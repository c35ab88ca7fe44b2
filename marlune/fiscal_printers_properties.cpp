// The OPOS properties by property index: one table row per index with its access level, the
// capability it needs and its value.
#include <algorithm>
#include <span>

#include "marlune/capabilities.h"
#include "marlune/fiscal_printers.h"
#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"

namespace korvel::marlune {

using namespace opos::result_codes;
using namespace opos::property_indexes;

namespace {

constexpr int32_t kServiceObjectVersion = 1013001;
constexpr std::u16string_view kServiceObjectDescription = u"Korvel Fiscal Printers OPOS Service Object";
constexpr std::u16string_view kRefused = u"[Error]";
constexpr size_t kTextUnits = 500;  // terminator included

enum class Access { Any, Open, Claimed, Enabled };

// The refusal of an access level (0 when it is met).
int32_t refusal(const CFiscalPrinters& so, Access access) {
    if (access == Access::Any) return OPOS_SUCCESS;
    if (!so.opened) return OPOS_E_CLOSED;
    if (access == Access::Open) return OPOS_SUCCESS;
    if (!so.Claimed) return OPOS_E_NOTCLAIMED;
    if (access == Access::Claimed) return OPOS_SUCCESS;
    return so.DeviceEnabled ? OPOS_SUCCESS : OPOS_E_DISABLED;
}

template <class Row>
const Row* find_row(std::span<const Row> rows, int32_t pidx) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.pidx == pidx; });
    return it == rows.end() ? nullptr : &*it;
}

// The guard of every property access: the property exists, the device's state allows the access
// and the device has the capability the property needs. OPOS_SUCCESS, or the code to answer.
template <class Row>
int32_t admission(const CFiscalPrinters& so, const Row* row) {
    if (!row) return OPOS_E_ILLEGAL;
    if (const int32_t refused = refusal(so, row->access)) return refused;
    if (row->capability && !so.capable(row->capability)) return OPOS_E_ILLEGAL;
    return OPOS_SUCCESS;
}

// A value read, or nothing when the printer could not be asked.
using NumberRead = std::optional<int32_t> (*)(CFiscalPrinters&);

struct NumberProperty {
    int32_t pidx;
    Access access;
    int32_t capability;  // 0: none needed
    NumberRead read;
    bool keepsResultCode = false;
};

template <auto Field>
std::optional<int32_t> stored(CFiscalPrinters& so) {
    return static_cast<int32_t>(so.*Field);
}

std::optional<int32_t> service_object_version(CFiscalPrinters&) { return kServiceObjectVersion; }

// A sensor read now: the adapter writes the stored flag.
template <int32_t (opos::PrinterAdapter::*Read)(bool&), bool opos::FiscalProperties::*Flag>
std::optional<int32_t> sensor(CFiscalPrinters& so) {
    if ((so.adapter.get()->*Read)(so.*Flag) != 0) return std::nullopt;
    return so.*Flag ? 1 : 0;
}

using C = CFiscalPrinters;
using W = FiscalPrintersWrapper;

constexpr NumberProperty kNumberProperties[] = {
    {PIDX_Claimed, Access::Open, 0, stored<&C::Claimed>},
    {PIDX_DeviceEnabled, Access::Claimed, 0, stored<&C::DeviceEnabled>},
    {PIDX_FreezeEvents, Access::Open, 0, stored<&C::FreezeEvents>},
    {PIDX_OutputID, Access::Open, 0, stored<&C::OutputID>},
    {PIDX_ResultCode, Access::Any, 0, stored<&C::ResultCode>, true},
    {PIDX_ResultCodeExtended, Access::Any, 0, stored<&C::ResultCodeExtended>, true},
    {PIDX_ServiceObjectVersion, Access::Any, 0, service_object_version},
    {PIDX_State, Access::Any, 0, stored<&C::State>},
    {PIDX_PowerNotify, Access::Open, 0, stored<&C::PowerNotify>},
    {PIDX_PowerState, Access::Open, 0, stored<&C::PowerState>},
    {PIDXFptr_AmountDecimalPlaces, Access::Enabled, 0, stored<&C::AmountDecimalPlaces>},
    {PIDXFptr_AsyncMode, Access::Open, 0, stored<&C::AsyncMode>},
    {PIDXFptr_CheckTotal, Access::Open, PIDXFptr_CapCheckTotal, stored<&C::CheckTotal>},
    {PIDXFptr_CountryCode, Access::Enabled, 0, stored<&C::CountryCode>},
    {PIDXFptr_CoverOpen, Access::Enabled, PIDXFptr_CapCoverSensor, sensor<&W::getCoverStatus, &C::CoverOpen>},
    {PIDXFptr_DayOpened, Access::Enabled, 0, stored<&C::DayOpened>},
    {PIDXFptr_DescriptionLength, Access::Open, 0, stored<&C::DescriptionLength>},
    {PIDXFptr_DuplicateReceipt, Access::Open, PIDXFptr_CapDuplicateReceipt, stored<&C::DuplicateReceipt>},
    {PIDXFptr_ErrorLevel, Access::Open, 0, stored<&C::ErrorLevel>},
    {PIDXFptr_ErrorOutID, Access::Enabled, 0, stored<&C::ErrorOutID>},
    {PIDXFptr_ErrorState, Access::Open, 0, stored<&C::ErrorState>},
    {PIDXFptr_ErrorStation, Access::Open, 0, stored<&C::ErrorStation>},
    {PIDXFptr_FlagWhenIdle, Access::Open, 0, stored<&C::FlagWhenIdle>},
    {PIDXFptr_JrnEmpty, Access::Enabled, PIDXFptr_CapJrnEmptySensor, stored<&C::JrnEmpty>},
    {PIDXFptr_JrnNearEnd, Access::Enabled, PIDXFptr_CapJrnNearEndSensor, stored<&C::JrnNearEnd>},
    {PIDXFptr_MessageLength, Access::Open, 0, stored<&C::MessageLength>},
    {PIDXFptr_NumHeaderLines, Access::Open, 0, stored<&C::NumHeaderLines>},
    {PIDXFptr_NumTrailerLines, Access::Open, 0, stored<&C::NumTrailerLines>},
    {PIDXFptr_NumVatRates, Access::Open, 0, stored<&C::NumVatRates>},
    {PIDXFptr_PrinterState, Access::Enabled, 0, stored<&C::PrinterState>},
    {PIDXFptr_QuantityDecimalPlaces, Access::Enabled, 0, stored<&C::QuantityDecimalPlaces>},
    {PIDXFptr_QuantityLength, Access::Enabled, 0, stored<&C::QuantityLength>},
    {PIDXFptr_RecEmpty, Access::Enabled, PIDXFptr_CapRecEmptySensor,
     sensor<&W::getRecPaperEmptyStatus, &C::RecEmpty>},
    {PIDXFptr_RecNearEnd, Access::Enabled, PIDXFptr_CapRecNearEndSensor,
     sensor<&W::getRecPaperNearEndStatus, &C::RecNearEnd>},
    {PIDXFptr_RemainingFiscalMemory, Access::Enabled, PIDXFptr_CapRemainingFiscalMemory,
     stored<&C::RemainingFiscalMemory>},
    {PIDXFptr_SlpEmpty, Access::Enabled, PIDXFptr_CapSlpEmptySensor, stored<&C::SlpEmpty>},
    {PIDXFptr_SlpNearEnd, Access::Enabled, PIDXFptr_CapSlpNearEndSensor, stored<&C::SlpNearEnd>},
    {PIDXFptr_SlipSelection, Access::Enabled, PIDXFptr_CapSlpPresent, stored<&C::SlipSelection>},
    {PIDXFptr_TrainingModeActive, Access::Enabled, PIDXFptr_CapTrainingMode, stored<&C::TrainingModeActive>},
    {PIDXFptr_ActualCurrency, Access::Enabled, 0, stored<&C::ActualCurrency>},
    {PIDXFptr_ContractorId, Access::Enabled, 0, stored<&C::ContractorId>},
    {PIDXFptr_DateType, Access::Enabled, 0, stored<&C::DateType>},
    {PIDXFptr_FiscalReceiptStation, Access::Enabled, PIDXFptr_CapFiscalReceiptStation,
     stored<&C::FiscalReceiptStation>},
    {PIDXFptr_FiscalReceiptType, Access::Enabled, PIDXFptr_CapFiscalReceiptType, stored<&C::FiscalReceiptType>},
    {PIDXFptr_MessageType, Access::Open, 0, stored<&C::MessageType>},
    {PIDXFptr_TotalizerType, Access::Enabled, PIDXFptr_CapTotalizerType, stored<&C::TotalizerType>},
};

struct StringProperty {
    int32_t pidx;
    Access access;
    int32_t capability;
    std::u16string (*read)(const CFiscalPrinters&);
};

template <auto Field>
std::u16string text(const CFiscalPrinters& so) {
    return so.*Field;
}

std::u16string service_object_description(const CFiscalPrinters&) {
    return std::u16string(kServiceObjectDescription);
}

constexpr StringProperty kStringProperties[] = {
    {PIDX_CheckHealthText, Access::Open, 0, text<&C::CheckHealthText>},
    {PIDX_DeviceDescription, Access::Open, 0, text<&C::DeviceDescription>},
    {PIDX_DeviceName, Access::Open, 0, text<&C::DeviceName>},
    {PIDX_ServiceObjectDescription, Access::Open, 0, service_object_description},
    {PIDXFptr_ErrorString, Access::Open, 0, text<&C::ErrorString>},
    {PIDXFptr_PredefinedPaymentLines, Access::Open, PIDXFptr_CapPredefinedPaymentLines,
     text<&C::PredefinedPaymentLines>},
    {PIDXFptr_ReservedWord, Access::Open, PIDXFptr_CapReservedWord, text<&C::ReservedWord>},
    {PIDXFptr_AdditionalHeader, Access::Enabled, PIDXFptr_CapAdditionalHeader, text<&C::AdditionalHeader>},
    {PIDXFptr_AdditionalTrailer, Access::Enabled, PIDXFptr_CapAdditionalTrailer, text<&C::AdditionalTrailer>},
    {PIDXFptr_ChangeDue, Access::Open, PIDXFptr_CapChangeDue, text<&C::ChangeDue>},
    {PIDXFptr_PostLine, Access::Enabled, PIDXFptr_CapPostPreLine, text<&C::PostLine>},
    {PIDXFptr_PreLine, Access::Enabled, PIDXFptr_CapPostPreLine, text<&C::PreLine>},
};

struct Answer {
    int32_t code = OPOS_SUCCESS;
    int32_t ext = 0;
};
constexpr Answer kIllegalValue{OPOS_E_ILLEGAL};
constexpr Answer kWrongStateAnswer{OPOS_E_EXTENDED, OPOS_EFPTR_WRONG_STATE};

struct NumberSetting {
    int32_t pidx;
    Access access;
    int32_t capability;
    Answer (*apply)(CFiscalPrinters&, int32_t);
};

template <auto Field>
Answer store_flag(CFiscalPrinters& so, int32_t n) {
    so.*Field = n != 0;
    return {};
}

template <auto Field>
Answer store_number(CFiscalPrinters& so, int32_t n) {
    so.*Field = n;
    return {};
}

struct TextSetting {
    int32_t pidx;
    Access access;
    int32_t capability;
    std::u16string CFiscalPrinters::*field;
};

constexpr TextSetting kTextSettings[] = {
    {PIDXFptr_AdditionalHeader, Access::Enabled, PIDXFptr_CapAdditionalHeader, &C::AdditionalHeader},
    {PIDXFptr_AdditionalTrailer, Access::Enabled, PIDXFptr_CapAdditionalTrailer, &C::AdditionalTrailer},
    {PIDXFptr_ChangeDue, Access::Open, PIDXFptr_CapChangeDue, &C::ChangeDue},
    {PIDXFptr_PostLine, Access::Enabled, PIDXFptr_CapPostPreLine, &C::PostLine},
    {PIDXFptr_PreLine, Access::Enabled, PIDXFptr_CapPostPreLine, &C::PreLine},
};

}  // namespace

int32_t CFiscalPrinters::GetPropertyNumber(int32_t PropIndex) {
    // Every device has the same capability indexes; the values are its record's.
    if (opos::capability_value(kFiscalCapabilities, PropIndex)) {
        if (!opened || !model_) {
            ResultCode = OPOS_E_CLOSED;
            return 0;
        }
        ResultCode = OPOS_SUCCESS;
        return opos::capability_value(model_->family.capabilities, PropIndex).value_or(0);
    }
    const NumberProperty* row = find_row<NumberProperty>(kNumberProperties, PropIndex);
    if (const int32_t refused = admission(*this, row)) {
        ResultCode = refused;
        // A state refusal of a property that needs an enabled device also clears the detail.
        if (refused != OPOS_E_ILLEGAL && row->access == Access::Enabled) ResultCodeExtended = 0;
        return 0;
    }
    const std::optional<int32_t> value = row->read(*this);
    if (!value) {
        ResultCode = OPOS_E_ILLEGAL;
        return 0;
    }
    if (!row->keepsResultCode) ResultCode = OPOS_SUCCESS;
    return *value;
}

std::u16string CFiscalPrinters::GetPropertyString(int32_t PropIndex) {
    // ErrorString says why the last method failed, in any state: reading it leaves that method's
    // codes, so a program (or the control object) can read both in either order.
    if (PropIndex == PIDXFptr_ErrorString) return ErrorString;
    ResultCodeExtended = 0;
    const StringProperty* row = find_row<StringProperty>(kStringProperties, PropIndex);
    if (const int32_t refused = admission(*this, row)) {
        ResultCode = refused;
        return row ? std::u16string(kRefused) : std::u16string();
    }
    ResultCode = OPOS_SUCCESS;
    return row->read(*this);
}

void CFiscalPrinters::SetPropertyNumber(int32_t PropIndex, int32_t Number) {
    // Inside the member so that enabling can run the enable initialisation.
    static constexpr NumberSetting kSettings[] = {
        {PIDX_DeviceEnabled, Access::Claimed, 0,
         [](C& so, int32_t n) -> Answer {
             if (n == 0) {
                 so.DeviceEnabled = false;
                 return {};
             }
             if (so.DeviceEnabled) return {};
             if (!so.initOnEnable()) return {OPOS_E_NOHARDWARE};
             so.DeviceEnabled = true;
             return {};
         }},
        {PIDX_FreezeEvents, Access::Open, 0, store_flag<&C::FreezeEvents>},
        {PIDX_PowerNotify, Access::Open, 0, store_number<&C::PowerNotify>},
        {PIDXFptr_AsyncMode, Access::Open, 0, store_flag<&C::AsyncMode>},
        {PIDXFptr_CheckTotal, Access::Open, 0, store_flag<&C::CheckTotal>},
        {PIDXFptr_DuplicateReceipt, Access::Open, PIDXFptr_CapDuplicateReceipt, store_flag<&C::DuplicateReceipt>},
        {PIDXFptr_FlagWhenIdle, Access::Open, 0,
         [](C& so, int32_t n) { return n != 0 ? kIllegalValue : store_flag<&C::FlagWhenIdle>(so, n); }},
        {PIDXFptr_SlipSelection, Access::Enabled, PIDXFptr_CapSlpPresent, store_number<&C::SlipSelection>},
        {PIDXFptr_ContractorId, Access::Enabled, 0, store_number<&C::ContractorId>},
        {PIDXFptr_DateType, Access::Enabled, 0,
         [](C& so, int32_t n) { return n != 4 ? kIllegalValue : store_number<&C::DateType>(so, n); }},
        {PIDXFptr_FiscalReceiptStation, Access::Enabled, 0,
         [](C& so, int32_t n) {
             if (so.PrinterState != FPTR_PS_MONITOR) return kWrongStateAnswer;
             return n != 1 ? kIllegalValue : store_number<&C::FiscalReceiptStation>(so, n);
         }},
        {PIDXFptr_FiscalReceiptType, Access::Enabled, 0,
         [](C& so, int32_t n) {
             if (so.PrinterState != FPTR_PS_MONITOR) return kWrongStateAnswer;
             return n == 5 || n == 7 ? kIllegalValue : store_number<&C::FiscalReceiptType>(so, n);
         }},
        {PIDXFptr_MessageType, Access::Open, 0,
         [](C& so, int32_t n) { return n < 1 || n > 50 ? kIllegalValue : store_number<&C::MessageType>(so, n); }},
    };

    ResultCodeExtended = 0;
    const NumberSetting* row = find_row<NumberSetting>(kSettings, PropIndex);
    if (const int32_t refused = admission(*this, row)) {
        ResultCode = refused;
        return;
    }
    const Answer answer = row->apply(*this, Number);
    ResultCode = answer.code;
    ResultCodeExtended = answer.ext;
}

void CFiscalPrinters::SetPropertyString(int32_t PropIndex, std::u16string_view Text) {
    ResultCodeExtended = 0;
    const TextSetting* row = find_row<TextSetting>(kTextSettings, PropIndex);
    if (const int32_t refused = admission(*this, row)) {
        ResultCode = refused;
        return;
    }
    if (Text.size() >= kTextUnits) {
        ResultCode = OPOS_E_ILLEGAL;
        return;
    }
    this->*(row->field) = Text;
    ResultCode = OPOS_SUCCESS;
}

}  // namespace korvel::marlune
