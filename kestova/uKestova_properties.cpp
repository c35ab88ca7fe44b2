// The properties by OPOS property index, as rows (opos/property_runner.h runs them): who may read
// and write what, and the enabling.
#include "kestova/uErrLog.h"
#include "kestova/uKestova.h"
#include "opos/device_models.h"
#include "opos/property_runner.h"
#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

using namespace opos::result_codes;
using namespace opos::property_indexes;

// OPOS packs a version as major * 1000000 + minor * 1000 + build, so 1013001 reads as 1.13.1.
constexpr int32_t kServiceObjectVersion = 1013001;

using opos::Access;
using opos::FiscalProperties;
using opos::PrinterAdapter;
using opos::stored;
using opos::text;
using F = FiscalProperties;
using A = PrinterAdapter;
// The sensors are read now, and answered as the read left them whatever it answered.
using opos::sensor_as_left;

// TrainingModeActive is answered while CapTrainingMode is false, and refused while it is true.
std::optional<int32_t> training_mode_while_not_capable(opos::PropertyHolder& holder) {
    // An empty optional is the refusal; a number, here 1 or 0, is the answer to hand out.
    if (holder.capable(PIDXFptr_CapTrainingMode)) return std::nullopt;
    return holder.properties.TrainingModeActive ? 1 : 0;
}

// The holder goes unused: it is there because a text row takes a reader of this one signature, and
// this text is the same for every object.
std::optional<std::u16string> service_object_description(opos::PropertyHolder&) {
    return u"SERVICE_OBJECT_DESCRIPTION";
}

// Group A rows leave ResultCode as it is; group O rows need an open object, group E the guard.
constexpr opos::NumberRow kNumberProperties[] = {
    {PIDX_Claimed, Access::Open, 0, stored<&F::Claimed>},
    {PIDX_DeviceEnabled, Access::Claimed, 0, stored<&F::DeviceEnabled>},
    {PIDX_FreezeEvents, Access::Open, 0, stored<&F::FreezeEvents>},
    {PIDX_OutputID, Access::Open, 0, stored<&F::OutputID>},
    {PIDX_ResultCode, Access::Any, 0, stored<&F::ResultCode>, true},
    {PIDX_ResultCodeExtended, Access::Any, 0, stored<&F::ResultCodeExtended>, true},
    {PIDX_ServiceObjectVersion, Access::Any, 0, opos::fixed<kServiceObjectVersion>, true},
    {PIDX_State, Access::Any, 0, stored<&F::State>, true},
    {PIDX_PowerNotify, Access::Open, 0, stored<&F::PowerNotify>},
    {PIDX_PowerState, Access::Open, 0, stored<&F::PowerState>},
    {PIDXFptr_AmountDecimalPlaces, Access::Enabled, 0, stored<&F::AmountDecimalPlaces>},
    {PIDXFptr_AsyncMode, Access::Open, 0, stored<&F::AsyncMode>},
    {PIDXFptr_CheckTotal, Access::Open, PIDXFptr_CapCheckTotal, stored<&F::CheckTotal>},
    {PIDXFptr_CountryCode, Access::Enabled, 0, stored<&F::CountryCode>},
    {PIDXFptr_CoverOpen, Access::Enabled, PIDXFptr_CapCoverSensor, sensor_as_left<&A::getCoverStatus, &F::CoverOpen>},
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
    {PIDXFptr_RecEmpty, Access::Enabled, PIDXFptr_CapRecEmptySensor, sensor_as_left<&A::getRecPaperEmptyStatus, &F::RecEmpty>},
    {PIDXFptr_RecNearEnd, Access::Enabled, PIDXFptr_CapRecNearEndSensor,
     sensor_as_left<&A::getRecPaperNearEndStatus, &F::RecNearEnd>},
    {PIDXFptr_RemainingFiscalMemory, Access::Enabled, PIDXFptr_CapRemainingFiscalMemory,
     stored<&F::RemainingFiscalMemory>},
    {PIDXFptr_SlpEmpty, Access::Enabled, PIDXFptr_CapSlpEmptySensor, stored<&F::SlpEmpty>},
    {PIDXFptr_SlpNearEnd, Access::Enabled, PIDXFptr_CapSlpNearEndSensor, stored<&F::SlpNearEnd>},
    {PIDXFptr_SlipSelection, Access::Enabled, PIDXFptr_CapSlpPresent, stored<&F::SlipSelection>},
    {PIDXFptr_TrainingModeActive, Access::Enabled, 0, training_mode_while_not_capable},
    {PIDXFptr_ActualCurrency, Access::Enabled, 0, stored<&F::ActualCurrency>},
    {PIDXFptr_ContractorId, Access::Enabled, 0, stored<&F::ContractorId>},
    {PIDXFptr_DateType, Access::Enabled, 0, stored<&F::DateType>},
    {PIDXFptr_FiscalReceiptStation, Access::Enabled, PIDXFptr_CapFiscalReceiptStation,
     stored<&F::FiscalReceiptStation>},
    {PIDXFptr_FiscalReceiptType, Access::Enabled, PIDXFptr_CapFiscalReceiptType, stored<&F::FiscalReceiptType>},
    {PIDXFptr_MessageType, Access::Open, 0, stored<&F::MessageType>},
    {PIDXFptr_TotalizerType, Access::Enabled, PIDXFptr_CapTotalizerType, stored<&F::TotalizerType>},
};

// The capabilities answer their fixed values on an open object; these two in every state.
constexpr int32_t kCapabilitiesInAnyState[] = {PIDXFptr_CapJrnNearEndSensor, PIDXFptr_CapJrnPresent};

// A row gives the index, the state the object must be in, the capability it depends on (0 for
// none) and the reader. ErrorString is the only row here that can be read before OpenService,
// which is how an application learns why an open was refused.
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
    {PIDXFptr_ChangeDue, Access::Open, PIDXFptr_CapChangeDue, text<&F::ChangeDue>},
    {PIDXFptr_AdditionalHeader, Access::Enabled, PIDXFptr_CapAdditionalHeader, text<&F::AdditionalHeader>},
    {PIDXFptr_AdditionalTrailer, Access::Enabled, PIDXFptr_CapAdditionalTrailer, text<&F::AdditionalTrailer>},
    {PIDXFptr_PostLine, Access::Enabled, PIDXFptr_CapPostPreLine, text<&F::PostLine>},
    {PIDXFptr_PreLine, Access::Enabled, PIDXFptr_CapPostPreLine, text<&F::PreLine>},
};

// Writing has its own rules, apart from those for reading in kNumberProperties, so a change to one
// table does not carry over to the other. CheckTotal, for example, is read under CapCheckTotal but
// written without it, and the same holds for FiscalReceiptStation and FiscalReceiptType with their
// capabilities. A property that has a row there and none here, such as TotalizerType, has no
// setter.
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

// CheckHealthText is taken even on a closed object; the others need their capabilities, which
// this device lacks.
constexpr opos::TextSetting kTextSettings[] = {
    {PIDX_CheckHealthText, Access::Any, 0, &F::CheckHealthText},
    {PIDXFptr_AdditionalHeader, Access::Enabled, PIDXFptr_CapAdditionalHeader, &F::AdditionalHeader},
    {PIDXFptr_AdditionalTrailer, Access::Enabled, PIDXFptr_CapAdditionalTrailer, &F::AdditionalTrailer},
    {PIDXFptr_ChangeDue, Access::Open, PIDXFptr_CapChangeDue, &F::ChangeDue},
    {PIDXFptr_PostLine, Access::Enabled, PIDXFptr_CapPostPreLine, &F::PostLine},
    {PIDXFptr_PreLine, Access::Enabled, PIDXFptr_CapPostPreLine, &F::PreLine},
};

// One constant table serves all objects of the class. Whatever differs from object to object comes
// in through the PropertyHolder, so nothing about a particular printer belongs here.
constexpr opos::PropertyTable kProperties{
    .numbers = kNumberProperties,
    .capabilities_in_any_state = kCapabilitiesInAnyState,
    .texts = kTextProperties,
    .refused_text = u"Error",
    .unlisted_text_refused = true,
    .number_settings = kNumberSettings,
    .text_settings = kTextSettings,
    .text_units = 0,
};

// Made afresh for each property call, because the adapter is a plain pointer borrowed from FP, and
// ReleaseDevice and Close destroy what it points to: a holder kept from one call to the next could
// dangle. Before OpenService and after a release FP is empty and the pointer is null. Only
// SetPropertyNumber passes an enable function; for the other callers it stays empty.
opos::PropertyHolder holder_of(TKENOmbrelSO& so, std::function<opos::SetAnswer()> enable = {}) {
    return {.properties = so,
            .open = so.bOpen,
            .capabilities = kenya_model().family.capabilities,
            .adapter = so.FP.get(),
            .enable = std::move(enable)};
}

}  // namespace

// A read is not always passive: CoverOpen, RecEmpty and RecNearEnd go to the adapter through the
// holder, while JrnEmpty and JrnNearEnd answer what EnablePrinter stored.
int32_t TKENOmbrelSO::GetPropertyNumber(int32_t PropIndex) {
    opos::PropertyHolder holder = holder_of(*this);
    return opos::get_number(kProperties, holder, PropIndex);
}

// The text rows answer from stored fields or a constant, so unlike the sensor numbers they need no
// exchange with the printer.
std::u16string TKENOmbrelSO::GetPropertyString(int32_t PropIndex) {
    opos::PropertyHolder holder = holder_of(*this);
    return opos::get_text(kProperties, holder, PropIndex);
}

// Enabling needs the adapter and fields of this class, which the shared runner does not know, so
// it is handed over as a callback for the DeviceEnabled row. That row asks for a claimed device,
// and EnablePrinter relies on it: it uses FP without a test, because a claim succeeds only with an
// adapter in place, and ReleaseDevice and Close clear Claimed before they drop the adapter.
void TKENOmbrelSO::SetPropertyNumber(int32_t PropIndex, int32_t Number) {
    opos::PropertyHolder holder = holder_of(*this, [this]() -> opos::SetAnswer {
        int32_t adapterResult = 0;
        std::string_view reading;
        if (!EnablePrinter(adapterResult, reading)) {
            // This has to come before ExplainFailedEnable, which picks its sentence by ResultCode.
            // The codes returned below are the ones left in the object here, so the caller and a
            // later read of ResultCode agree.
            SetResultCodes(OPOS_E_FAILURE, adapterResult, 0);
            ExplainFailedEnable(reading);
            return {ResultCode, ResultCodeExtended};
        }
        // Reached only when EnablePrinter has run to its end; the failure branch returns without
        // touching the flag.
        DeviceEnabled = true;
        return {};
    });
    opos::set_number(kProperties, holder, PropIndex, Number);
}

void TKENOmbrelSO::SetPropertyString(int32_t PropIndex, const std::u16string& SetString) {
    opos::PropertyHolder holder = holder_of(*this);
    opos::set_text(kProperties, holder, PropIndex, SetString);
}

// Why the enable failed, by what its read of the printer came to: a printer that answers as no
// Kenya printer does (106: another model on the port), one that stopped answering (108), or a
// refusal with the printer's own words.
void TKENOmbrelSO::ExplainFailedEnable(std::string_view reading) {
    // The settings are read again only to name the port: a port of 3 gives "COM3". When they
    // cannot be read, the message says "its port" instead, so the explanation never fails for want
    // of a device key.
    opos::ConnectionSettings s;
    const std::string port = ReadCommSettings(s) ? "COM" + std::to_string(s.port) : std::string("its port");
    const std::string what = "the read of " + std::string(reading);
    std::string why;
    if (ResultCode == OPOS_E_ILLEGAL)
        why = "the printer on " + port + " answered " + what +
              " as no Kenya printer does: check that the printer on that port is the Kenya printer and not "
              "another model";
    else if (ResultCode == OPOS_E_OFFLINE)
        why = "the printer on " + port + " stopped answering during " + what +
              ": check that it is switched on, its cable and its paper";
    else {
        // Without an adapter or a driver there are no words to quote. An empty message is treated
        // the same way, and the brackets are then left out altogether.
        const std::string said = FP && FP->driver() ? rtl::utf16_to_utf8(FP->driver()->LastErrorMessage()) : "";
        why = "the printer on " + port + " refused " + what + (said.empty() ? "" : " (" + said + ")");
    }
    // With port 3 and ResultCode 108 during the second read, the line says, after the device name,
    // that the printer on COM3 stopped answering during the read of the open receipt.
    const std::string line = rtl::utf16_to_utf8(DeviceName) + ": the device was not enabled: " + why +
                             "; then enable it again";
    // The report and ErrorString get the same text, once as UTF-8 and once as UTF-16, so what the
    // application shows can be found again in the report.
    report_line(line);
    ErrorString = rtl::utf8_to_utf16(line);
}

// Three reads decide the outcome: the day, the open receipt and the free fiscal memory. The first
// that answers other than 0 ends the enable, with its answer in adapterResult and its name in
// reading. Nothing is rolled back: fields filled before the failure keep their new values, and the
// next attempt starts again from the top.
bool TKENOmbrelSO::EnablePrinter(int32_t& adapterResult, std::string_view& reading) {
    FP->getDecimalsAndTax(AmountDecimalPlaces, vatsEnabled, vatRates);
    give_enable_defaults(kenya_model());
    // Set ahead of the call it describes, so that on failure it names the step that was under way.
    // The view points at a string literal, which outlives this method, so the caller can still use
    // it after the return.
    reading = "the day's totals";
    if ((adapterResult = FP->getDayOpened(DayOpened)) != 0) return false;
    // Replaces the state kept from an earlier enable before the printer is asked, so a failed read
    // that writes nothing does not leave the old state standing.
    PrinterState = -1;
    FiscalReceiptStation = FPTR_RS_RECEIPT;
    int32_t recOpened = 0;
    reading = "the open receipt";
    if ((adapterResult = FP->getRecInfo(recOpened, PrinterState)) != 0) return false;
    // The record of lost answers and the receipt flag start afresh only once the printer has told
    // its receipt state; a failure before this point leaves them as they were.
    lost_ = opos::LostAnswers{};
    receiptBegun = false;
    FiscalReceiptType = FPTR_RT_SALES;
    // Set here rather than asked of the printer. With three decimal places a quantity of 1500
    // stands for 1.500.
    QuantityDecimalPlaces = 3;
    QuantityLength = 8;
    // The braces zero the flags, so any that checkStatus leaves unwritten reads as false below.
    TOPOSStatus flags{};
    FP->checkStatus(flags);
    // Only a flag of exactly 1 counts as set. The positions are fixed: cover, journal empty,
    // journal near end, receipt paper empty, receipt paper near end.
    CoverOpen = flags[0] == 1;
    JrnEmpty = flags[1] == 1;
    JrnNearEnd = flags[2] == 1;
    RecEmpty = flags[3] == 1;
    RecNearEnd = flags[4] == 1;
    // The last read that can fail the enable. The sensor fields above already hold the new values
    // by then, though DeviceEnabled is not yet set.
    reading = "the free fiscal memory records";
    if ((adapterResult = FP->getFMFreeRecs(RemainingFiscalMemory)) != 0) return false;
    // A device key without an operator yet is enabled all the same: SetPOSID, which needs an
    // enabled device, chooses one.
    ReadOperatorSettings(lOperatorNumber, strOpPwd, lOpPlace);
    ReservedWord.clear();
    SlpEmpty = false;
    SlpNearEnd = false;
    TotalizerType = 2;
    // The return value is the mode itself, not a result code as in the three reads above, so there
    // is nothing here to test for failure.
    TrainingModeActive = FP->getTrainingModeStatus();
    return true;
}

}  // namespace korvel::kestova
