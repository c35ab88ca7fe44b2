// The OPOS properties by property index: one table row per index with its access level, the
// capability it needs and its value (opos/property_runner.h runs them).
#include "marlune/fiscal_printers.h"
#include "opos/device_models.h"
#include "opos/property_runner.h"
#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"

namespace korvel::marlune {

using namespace opos::result_codes;
using namespace opos::property_indexes;

namespace {

// Answers OPOS property reads and writes from constant tables; apart from enabling the device, the
// methods at the end hold no logic for single properties. Each call wraps the object in a
// short-lived PropertyHolder and hands it with kProperties to the runner, which works on the row
// of the index asked for. Reads and writes have separate tables, so a property becomes writable
// only through a settings row as well. The values live in the object's own fields, which the
// printing methods read and change too.
constexpr int32_t kServiceObjectVersion = 1013001;
constexpr std::u16string_view kServiceObjectDescription = u"Korvel Fiscal Printers OPOS Service Object";
// With the terminator counted, 499 UTF-16 units are left for the text itself.
constexpr size_t kTextUnits = 500;  // terminator included

using opos::Access;
using opos::FiscalProperties;
using opos::PrinterAdapter;
using opos::sensor;
using opos::stored;
using opos::text;
using F = FiscalProperties;
using A = PrinterAdapter;

// A capability of 0 means that none is needed; CoverOpen, for instance, needs an enabled device
// and PIDXFptr_CapCoverSensor. The trailing true is the mark ErrorString also carries: reading
// ResultCode must not replace the very code the application asks for. The cover and receipt paper
// rows name an adapter getter beside the field, while the journal and slip rows answer from the
// field alone.
constexpr opos::NumberRow kNumberProperties[] = {
    {PIDX_Claimed, Access::Open, 0, stored<&F::Claimed>},
    {PIDX_DeviceEnabled, Access::Claimed, 0, stored<&F::DeviceEnabled>},
    {PIDX_FreezeEvents, Access::Open, 0, stored<&F::FreezeEvents>},
    {PIDX_OutputID, Access::Open, 0, stored<&F::OutputID>},
    {PIDX_ResultCode, Access::Any, 0, stored<&F::ResultCode>, true},
    {PIDX_ResultCodeExtended, Access::Any, 0, stored<&F::ResultCodeExtended>, true},
    {PIDX_ServiceObjectVersion, Access::Any, 0, opos::fixed<kServiceObjectVersion>},
    {PIDX_State, Access::Any, 0, stored<&F::State>},
    {PIDX_PowerNotify, Access::Open, 0, stored<&F::PowerNotify>},
    {PIDX_PowerState, Access::Open, 0, stored<&F::PowerState>},
    {PIDXFptr_AmountDecimalPlaces, Access::Enabled, 0, stored<&F::AmountDecimalPlaces>},
    {PIDXFptr_AsyncMode, Access::Open, 0, stored<&F::AsyncMode>},
    {PIDXFptr_CheckTotal, Access::Open, PIDXFptr_CapCheckTotal, stored<&F::CheckTotal>},
    {PIDXFptr_CountryCode, Access::Enabled, 0, stored<&F::CountryCode>},
    {PIDXFptr_CoverOpen, Access::Enabled, PIDXFptr_CapCoverSensor, sensor<&A::getCoverStatus, &F::CoverOpen>},
    {PIDXFptr_DayOpened, Access::Enabled, 0, stored<&F::DayOpened>},
    {PIDXFptr_DescriptionLength, Access::Open, 0, stored<&F::DescriptionLength>},
    {PIDXFptr_DuplicateReceipt, Access::Open, PIDXFptr_CapDuplicateReceipt, stored<&F::DuplicateReceipt>},
    {PIDXFptr_ErrorLevel, Access::Open, 0, stored<&F::ErrorLevel>},
    {PIDXFptr_ErrorOutID, Access::Enabled, 0, stored<&F::ErrorOutID>},
    {PIDXFptr_ErrorState, Access::Open, 0, stored<&F::ErrorState>},
    {PIDXFptr_ErrorStation, Access::Open, 0, stored<&F::ErrorStation>},
    {PIDXFptr_FlagWhenIdle, Access::Open, 0, stored<&F::FlagWhenIdle>},
    {PIDXFptr_JrnEmpty, Access::Enabled, PIDXFptr_CapJrnEmptySensor, stored<&F::JrnEmpty>},
    {PIDXFptr_JrnNearEnd, Access::Enabled, PIDXFptr_CapJrnNearEndSensor, stored<&F::JrnNearEnd>},
    {PIDXFptr_MessageLength, Access::Open, 0, stored<&F::MessageLength>},
    {PIDXFptr_NumHeaderLines, Access::Open, 0, stored<&F::NumHeaderLines>},
    {PIDXFptr_NumTrailerLines, Access::Open, 0, stored<&F::NumTrailerLines>},
    {PIDXFptr_NumVatRates, Access::Open, 0, stored<&F::NumVatRates>},
    {PIDXFptr_PrinterState, Access::Enabled, 0, stored<&F::PrinterState>},
    {PIDXFptr_QuantityDecimalPlaces, Access::Enabled, 0, stored<&F::QuantityDecimalPlaces>},
    {PIDXFptr_QuantityLength, Access::Enabled, 0, stored<&F::QuantityLength>},
    {PIDXFptr_RecEmpty, Access::Enabled, PIDXFptr_CapRecEmptySensor, sensor<&A::getRecPaperEmptyStatus, &F::RecEmpty>},
    {PIDXFptr_RecNearEnd, Access::Enabled, PIDXFptr_CapRecNearEndSensor,
     sensor<&A::getRecPaperNearEndStatus, &F::RecNearEnd>},
    {PIDXFptr_RemainingFiscalMemory, Access::Enabled, PIDXFptr_CapRemainingFiscalMemory,
     stored<&F::RemainingFiscalMemory>},
    {PIDXFptr_SlpEmpty, Access::Enabled, PIDXFptr_CapSlpEmptySensor, stored<&F::SlpEmpty>},
    {PIDXFptr_SlpNearEnd, Access::Enabled, PIDXFptr_CapSlpNearEndSensor, stored<&F::SlpNearEnd>},
    {PIDXFptr_SlipSelection, Access::Enabled, PIDXFptr_CapSlpPresent, stored<&F::SlipSelection>},
    {PIDXFptr_TrainingModeActive, Access::Enabled, PIDXFptr_CapTrainingMode, stored<&F::TrainingModeActive>},
    {PIDXFptr_ActualCurrency, Access::Enabled, 0, stored<&F::ActualCurrency>},
    {PIDXFptr_ContractorId, Access::Enabled, 0, stored<&F::ContractorId>},
    {PIDXFptr_DateType, Access::Enabled, 0, stored<&F::DateType>},
    {PIDXFptr_FiscalReceiptStation, Access::Enabled, PIDXFptr_CapFiscalReceiptStation,
     stored<&F::FiscalReceiptStation>},
    {PIDXFptr_FiscalReceiptType, Access::Enabled, PIDXFptr_CapFiscalReceiptType, stored<&F::FiscalReceiptType>},
    {PIDXFptr_MessageType, Access::Open, 0, stored<&F::MessageType>},
    {PIDXFptr_TotalizerType, Access::Enabled, PIDXFptr_CapTotalizerType, stored<&F::TotalizerType>},
};

// Has the signature of a text reader so that it can stand in a row beside the text<> readers. It
// needs nothing from the holder, and its optional is never empty.
std::optional<std::u16string> service_object_description(opos::PropertyHolder&) {
    return std::u16string(kServiceObjectDescription);
}

// PreLine and PostLine hang on one shared capability, so a model offers both or neither.
constexpr opos::TextRow kTextProperties[] = {
    {PIDX_CheckHealthText, Access::Open, 0, text<&F::CheckHealthText>},
    {PIDX_DeviceDescription, Access::Open, 0, text<&F::DeviceDescription>},
    {PIDX_DeviceName, Access::Open, 0, text<&F::DeviceName>},
    {PIDX_ServiceObjectDescription, Access::Open, 0, service_object_description},
    // ErrorString says why the last method failed, in any state: reading it leaves that
    // method's codes, so a program (or the control object) can read both in either order.
    {PIDXFptr_ErrorString, Access::Any, 0, text<&F::ErrorString>, true},
    {PIDXFptr_PredefinedPaymentLines, Access::Open, PIDXFptr_CapPredefinedPaymentLines,
     text<&F::PredefinedPaymentLines>},
    {PIDXFptr_ReservedWord, Access::Open, PIDXFptr_CapReservedWord, text<&F::ReservedWord>},
    {PIDXFptr_AdditionalHeader, Access::Enabled, PIDXFptr_CapAdditionalHeader, text<&F::AdditionalHeader>},
    {PIDXFptr_AdditionalTrailer, Access::Enabled, PIDXFptr_CapAdditionalTrailer, text<&F::AdditionalTrailer>},
    {PIDXFptr_ChangeDue, Access::Open, PIDXFptr_CapChangeDue, text<&F::ChangeDue>},
    {PIDXFptr_PostLine, Access::Enabled, PIDXFptr_CapPostPreLine, text<&F::PostLine>},
    {PIDXFptr_PreLine, Access::Enabled, PIDXFptr_CapPostPreLine, text<&F::PreLine>},
};

// The last column decides what happens to a written number. DeviceEnabled goes through
// enable_device because switching on has to reach the printer, not only the field. The station and
// the receipt type are tied to the monitor state because BeginFiscalReceipt chooses how to open by
// them, and a receipt under way was begun with the old values. MessageType takes its bounds, 1 and
// 50, from its row, so 51 falls outside.
constexpr opos::NumberSetting kNumberSettings[] = {
    {PIDX_DeviceEnabled, Access::Claimed, 0, opos::enable_device},
    {PIDX_FreezeEvents, Access::Open, 0, opos::store_flag<&F::FreezeEvents>},
    {PIDX_PowerNotify, Access::Open, 0, opos::store_number<&F::PowerNotify>},
    {PIDXFptr_AsyncMode, Access::Open, 0, opos::store_flag<&F::AsyncMode>},
    {PIDXFptr_CheckTotal, Access::Open, 0, opos::store_flag<&F::CheckTotal>},
    {PIDXFptr_DuplicateReceipt, Access::Open, PIDXFptr_CapDuplicateReceipt, opos::store_flag<&F::DuplicateReceipt>},
    {PIDXFptr_FlagWhenIdle, Access::Open, 0, opos::store_only<&F::FlagWhenIdle, 0>},
    {PIDXFptr_SlipSelection, Access::Enabled, PIDXFptr_CapSlpPresent, opos::store_number<&F::SlipSelection>},
    {PIDXFptr_ContractorId, Access::Enabled, 0, opos::store_number<&F::ContractorId>},
    {PIDXFptr_DateType, Access::Enabled, 0, opos::store_only<&F::DateType, 4>},
    {PIDXFptr_FiscalReceiptStation, Access::Enabled, 0,
     opos::in_monitor_state<opos::store_only<&F::FiscalReceiptStation, FPTR_RS_RECEIPT>>},
    {PIDXFptr_FiscalReceiptType, Access::Enabled, 0,
     opos::in_monitor_state<opos::store_but<&F::FiscalReceiptType, FPTR_RT_SERVICE, FPTR_RT_REFUND>>},
    {PIDXFptr_MessageType, Access::Open, 0, opos::store_within<&F::MessageType, 1, 50>},
};

// These rows name the field itself instead of a storing function. openReceipt prints
// AdditionalHeader straight after the printer opens the receipt, so a text set later shows on the
// next receipt at the earliest.
constexpr opos::TextSetting kTextSettings[] = {
    {PIDXFptr_AdditionalHeader, Access::Enabled, PIDXFptr_CapAdditionalHeader, &F::AdditionalHeader},
    {PIDXFptr_AdditionalTrailer, Access::Enabled, PIDXFptr_CapAdditionalTrailer, &F::AdditionalTrailer},
    {PIDXFptr_ChangeDue, Access::Open, PIDXFptr_CapChangeDue, &F::ChangeDue},
    {PIDXFptr_PostLine, Access::Enabled, PIDXFptr_CapPostPreLine, &F::PostLine},
    {PIDXFptr_PreLine, Access::Enabled, PIDXFptr_CapPostPreLine, &F::PreLine},
};

// The refused text is the same one GetData and GetTotalizer give, so an application can test for
// one text whichever way it asked. Designated initializers must follow the member order of
// PropertyTable.
constexpr opos::PropertyTable kProperties{
    .numbers = kNumberProperties,
    .capabilities_in_any_state = {},
    .texts = kTextProperties,
    .refused_text = u"[Error]",
    .unlisted_text_refused = false,
    .number_settings = kNumberSettings,
    .text_settings = kTextSettings,
    .text_units = kTextUnits,
};

// The holder of an object whose device record is `model` (none before OpenService found it).
opos::PropertyHolder holder_of(CFiscalPrinters& so, const opos::DeviceModel* model,
                               std::function<opos::SetAnswer()> enable = {}) {
    // The opened flag alone is not enough: without a model there are no capabilities to check, so
    // the holder counts as not open and gets an empty span. The span and the adapter pointer are
    // borrowed, so the holder must not outlive the call that built it.
    return {.properties = so,
            .open = so.opened && model,
            .capabilities = model ? model->family.capabilities : std::span<const opos::Capability>{},
            .adapter = so.adapter.get(),
            .enable = std::move(enable)};
}

}  // namespace

int32_t CFiscalPrinters::GetPropertyNumber(int32_t PropIndex) {
    // Built anew for each call, so the holder sees the present opened flag, model and adapter; one
    // kept between calls could point to an adapter that is gone.
    opos::PropertyHolder holder = holder_of(*this, model_);
    return opos::get_number(kProperties, holder, PropIndex);
}

std::u16string CFiscalPrinters::GetPropertyString(int32_t PropIndex) {
    opos::PropertyHolder holder = holder_of(*this, model_);
    // The return value is the text alone, with no room for a result code beside it.
    return opos::get_text(kProperties, holder, PropIndex);
}

void CFiscalPrinters::SetPropertyNumber(int32_t PropIndex, int32_t Number) {
    // The enable hook is supplied here because the DeviceEnabled row is among the number settings;
    // the other property methods leave it empty.
    opos::PropertyHolder holder = holder_of(*this, model_, [this]() -> opos::SetAnswer {
        // The printer is set up before the flag is raised: when that fails, DeviceEnabled keeps
        // its value and the write is answered with OPOS_E_NOHARDWARE.
        if (!initOnEnable()) return {OPOS_E_NOHARDWARE};
        DeviceEnabled = true;
        return {};
    });
    opos::set_number(kProperties, holder, PropIndex, Number);
}

void CFiscalPrinters::SetPropertyString(int32_t PropIndex, std::u16string_view Text) {
    opos::PropertyHolder holder = holder_of(*this, model_);
    opos::set_text(kProperties, holder, PropIndex, Text);
}

}  // namespace korvel::marlune
