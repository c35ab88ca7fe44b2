// The properties by OPOS property index: who may read and write what, and the enabling.
#include <algorithm>
#include <functional>
#include <vector>

#include "kestova/uErrLog.h"
#include "kestova/uKestova.h"
#include "opos/device_models.h"
#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

using namespace opos::result_codes;
using namespace opos::property_indexes;

constexpr int32_t kServiceObjectVersion = 1013001;
constexpr char16_t kRefusedText[] = u"Error";

// Who may read a property: anyone (Always), an open object (Open), or an open, claimed and
// enabled one (Enabled).
enum class Access { Always, Open, Enabled };

// A value, or the code that refuses it.
struct Answer {
    int32_t value = 0;
    int32_t refusal = 0;
};

Answer value(int32_t v) { return {v, 0}; }
Answer flag(bool b) { return {b ? 1 : 0, 0}; }
Answer refused(int32_t code) { return {0, code}; }
// A value that needs a capability: without it, 106.
Answer unless_capable(int32_t cap, Answer a) { return capable(cap) ? a : refused(OPOS_E_ILLEGAL); }

struct NumberRow {
    int32_t index;
    Access access;
    std::function<Answer(TKENOmbrelSO&)> read;
};

const std::vector<NumberRow>& number_rows() {
    using S = TKENOmbrelSO;
    constexpr Access O = Access::Open, E = Access::Enabled, A = Access::Always;
    static const std::vector<NumberRow> rows = [] {
        std::vector<NumberRow> r{
            {PIDX_Claimed, O, [](S& s) { return flag(s.bClaimed); }},
            {PIDX_DeviceEnabled, O,
             [](S& s) { return s.bClaimed ? flag(s.bDeviceEnabled) : refused(OPOS_E_NOTCLAIMED); }},
            {PIDX_FreezeEvents, O, [](S& s) { return flag(s.bFreezeEvents); }},
            {PIDX_OutputID, O, [](S& s) { return value(s.lOutputID); }},
            {PIDX_ResultCode, A, [](S& s) { return value(s.lResultCode); }},
            {PIDX_ResultCodeExtended, A, [](S& s) { return value(s.lResultCodeExtended); }},
            {PIDX_ServiceObjectVersion, A, [](S&) { return value(kServiceObjectVersion); }},
            {PIDX_State, A, [](S& s) { return value(s.lState); }},
            {PIDX_PowerNotify, O, [](S& s) { return value(s.lPowerNotify); }},
            {PIDX_PowerState, O, [](S& s) { return value(s.lPowerState); }},
            {PIDXFptr_AmountDecimalPlaces, E, [](S& s) { return value(s.lAmountDecimalPlaces); }},
            {PIDXFptr_AsyncMode, O, [](S& s) { return flag(s.bAsyncMode); }},
            {PIDXFptr_CheckTotal, O, [](S& s) { return unless_capable(PIDXFptr_CapCheckTotal, flag(s.bCheckTotal)); }},
            {PIDXFptr_CountryCode, E, [](S& s) { return value(s.lCountryCode); }},
            {PIDXFptr_CoverOpen, E,
             [](S& s) {
                 if (!capable(PIDXFptr_CapCoverSensor)) return refused(OPOS_E_ILLEGAL);
                 s.FP->getCoverStatus(s.bCoverOpen);
                 return flag(s.bCoverOpen);
             }},
            {PIDXFptr_DayOpened, E, [](S& s) { return flag(s.bDayOpened); }},
            {PIDXFptr_DescriptionLength, O, [](S& s) { return value(s.lDescriptionLength); }},
            {PIDXFptr_DuplicateReceipt, O,
             [](S& s) { return unless_capable(PIDXFptr_CapDuplicateReceipt, flag(s.bDuplicateReceipt)); }},
            {PIDXFptr_ErrorLevel, O, [](S& s) { return value(s.lErrorLevel); }},
            {PIDXFptr_ErrorOutID, E, [](S& s) { return value(s.lErrorOutID); }},
            {PIDXFptr_ErrorState, O, [](S& s) { return value(s.lErrorState); }},
            {PIDXFptr_ErrorStation, O, [](S& s) { return value(s.lErrorStation); }},
            {PIDXFptr_FlagWhenIdle, O, [](S& s) { return flag(s.bFlagWhenIdle); }},
            {PIDXFptr_JrnEmpty, E, [](S& s) { return unless_capable(PIDXFptr_CapJrnEmptySensor, flag(s.bJrnEmpty)); }},
            {PIDXFptr_JrnNearEnd, E,
             [](S& s) { return unless_capable(PIDXFptr_CapJrnNearEndSensor, flag(s.bJrnNearEnd)); }},
            {PIDXFptr_MessageLength, O, [](S& s) { return value(s.lMessageLength); }},
            {PIDXFptr_NumHeaderLines, O, [](S& s) { return value(s.lNumHeaderLines); }},
            {PIDXFptr_NumTrailerLines, O, [](S& s) { return value(s.lNumTrailerLines); }},
            {PIDXFptr_NumVatRates, O, [](S& s) { return value(s.lNumVatRates); }},
            {PIDXFptr_PrinterState, E, [](S& s) { return value(s.lPrinterState); }},
            {PIDXFptr_QuantityDecimalPlaces, E, [](S& s) { return value(s.lQuantityDecimalPlaces); }},
            {PIDXFptr_QuantityLength, E, [](S& s) { return value(s.lQuantityLength); }},
            {PIDXFptr_RecEmpty, E,
             [](S& s) {
                 if (!capable(PIDXFptr_CapRecEmptySensor)) return refused(OPOS_E_ILLEGAL);
                 s.FP->getRecPaperEmptyStatus(s.bRecEmpty);
                 return flag(s.bRecEmpty);
             }},
            {PIDXFptr_RecNearEnd, E,
             [](S& s) {
                 if (!capable(PIDXFptr_CapRecNearEndSensor)) return refused(OPOS_E_ILLEGAL);
                 s.FP->getRecPaperNearEndStatus(s.bRecNearEnd);
                 return flag(s.bRecNearEnd);
             }},
            {PIDXFptr_RemainingFiscalMemory, E,
             [](S& s) { return unless_capable(PIDXFptr_CapRemainingFiscalMemory, value(s.lRemainingFiscalMemory)); }},
            {PIDXFptr_SlpEmpty, E, [](S& s) { return unless_capable(PIDXFptr_CapSlpEmptySensor, flag(s.bSlpEmpty)); }},
            {PIDXFptr_SlpNearEnd, E,
             [](S& s) { return unless_capable(PIDXFptr_CapSlpNearEndSensor, flag(s.bSlpNearEnd)); }},
            {PIDXFptr_SlipSelection, E,
             [](S& s) { return unless_capable(PIDXFptr_CapSlpPresent, value(s.lSlipSelection)); }},
            {PIDXFptr_TrainingModeActive, E,
             [](S& s) {
                 return capable(PIDXFptr_CapTrainingMode) ? refused(OPOS_E_ILLEGAL) : flag(s.bTrainingModeActive);
             }},
            {PIDXFptr_ActualCurrency, E, [](S& s) { return value(s.lActualCurrency); }},
            {PIDXFptr_ContractorId, E, [](S& s) { return value(s.lContractorId); }},
            {PIDXFptr_DateType, E, [](S& s) { return value(s.lDateType); }},
            {PIDXFptr_FiscalReceiptStation, E,
             [](S& s) { return unless_capable(PIDXFptr_CapFiscalReceiptStation, value(s.lFiscalReceiptStation)); }},
            {PIDXFptr_FiscalReceiptType, E,
             [](S& s) { return unless_capable(PIDXFptr_CapFiscalReceiptType, value(s.lFiscalReceiptType)); }},
            {PIDXFptr_MessageType, O, [](S& s) { return value(s.lMessageType); }},
            {PIDXFptr_TotalizerType, E,
             [](S& s) { return unless_capable(PIDXFptr_CapTotalizerType, value(s.lTotalizerType)); }},
        };
        // The capabilities answer their fixed values; two of them even on a closed object.
        for (const opos::Capability& c : kenya_model().family.capabilities) {
            const bool always = c.pidx == PIDXFptr_CapJrnNearEndSensor || c.pidx == PIDXFptr_CapJrnPresent;
            const int32_t v = c.value;
            r.push_back({c.pidx, always ? A : O, [v](S&) { return value(v); }});
        }
        return r;
    }();
    return rows;
}

const NumberRow* number_row(int32_t index) {
    const auto& rows = number_rows();
    auto it = std::find_if(rows.begin(), rows.end(), [index](const NumberRow& r) { return r.index == index; });
    return it == rows.end() ? nullptr : &*it;
}

// A text property: who may read it, and its text or the code that refuses it.
struct TextRow {
    int32_t index;
    Access access;
    std::function<std::optional<std::u16string>(TKENOmbrelSO&)> read;  // none: 106
};

const std::vector<TextRow>& text_rows() {
    using S = TKENOmbrelSO;
    using Text = std::optional<std::u16string>;
    constexpr Access O = Access::Open, E = Access::Enabled;
    static const std::vector<TextRow> rows{
        {PIDX_CheckHealthText, O, [](S& s) -> Text { return s.strCheckHealthText; }},
        {PIDX_DeviceDescription, O, [](S& s) -> Text { return s.strDeviceDescription; }},
        {PIDX_DeviceName, O, [](S& s) -> Text { return s.strDeviceName; }},
        {PIDX_ServiceObjectDescription, O, [](S&) -> Text { return u"SERVICE_OBJECT_DESCRIPTION"; }},
        {PIDXFptr_ErrorString, O, [](S& s) -> Text { return s.strErrorString; }},
        {PIDXFptr_PredefinedPaymentLines, O,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapPredefinedPaymentLines)) return std::nullopt;
             return s.strPredefinedPaymentLines;
         }},
        {PIDXFptr_ReservedWord, O,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapReservedWord)) return std::nullopt;
             return s.strReservedWord;
         }},
        {PIDXFptr_ChangeDue, O,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapChangeDue)) return std::nullopt;
             return s.strChangeDue;
         }},
        {PIDXFptr_AdditionalHeader, E,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapAdditionalHeader)) return std::nullopt;
             return s.strAdditionalHeader;
         }},
        {PIDXFptr_AdditionalTrailer, E,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapAdditionalTrailer)) return std::nullopt;
             return s.strAdditionalTrailer;
         }},
        {PIDXFptr_PostLine, E,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapPostPreLine)) return std::nullopt;
             return s.strPostLine;
         }},
        {PIDXFptr_PreLine, E,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapPostPreLine)) return std::nullopt;
             return s.strPreLine;
         }},
    };
    return rows;
}

}  // namespace

int32_t TKENOmbrelSO::GetPropertyNumber(int32_t PropIndex) {
    const NumberRow* row = number_row(PropIndex);
    if (!row) {
        lResultCode = OPOS_E_ILLEGAL;
        return 0;
    }
    if (row->access == Access::Open) {
        lResultCode = OPOS_E_CLOSED;
        if (!bOpen) return 0;
    }
    if (row->access == Access::Enabled) {
        int32_t guard = 0;
        if (!CheckDeviceState(guard)) return 0;
    }
    const Answer a = row->read(*this);
    if (row->access != Access::Always) lResultCode = a.refusal != 0 ? a.refusal : OPOS_SUCCESS;
    return a.refusal != 0 ? 0 : a.value;
}

std::u16string TKENOmbrelSO::GetPropertyString(int32_t PropIndex) {
    // ErrorString says why the last method failed, in any state: reading it leaves that method's
    // codes, so a program (or the control object) can read both in either order.
    if (PropIndex == PIDXFptr_ErrorString) return strErrorString;
    lResultCodeExtended = 0;
    const auto it = std::find_if(text_rows().begin(), text_rows().end(),
                                 [PropIndex](const TextRow& r) { return r.index == PropIndex; });
    if (it == text_rows().end()) {
        lResultCode = OPOS_E_ILLEGAL;
        return kRefusedText;
    }
    int32_t guard = OPOS_E_CLOSED;
    if (it->access == Access::Open ? !bOpen : !CheckDeviceState(guard)) {
        lResultCode = guard;
        return kRefusedText;
    }
    const std::optional<std::u16string> text = it->read(*this);
    lResultCode = text ? OPOS_SUCCESS : OPOS_E_ILLEGAL;
    return text ? *text : kRefusedText;
}

void TKENOmbrelSO::SetPropertyNumber(int32_t PropIndex, int32_t Number) {
    lResultCodeExtended = 0;
    const auto done = [this] { lResultCode = OPOS_SUCCESS; };
    const auto illegal = [this] { lResultCode = OPOS_E_ILLEGAL; };
    const auto open = [this] {
        if (!bOpen) lResultCode = OPOS_E_CLOSED;
        return bOpen;
    };
    const auto guarded = [this] {
        int32_t guard = 0;
        return CheckDeviceState(guard);
    };
    const auto monitor = [this] {
        if (lPrinterState == FPTR_PS_MONITOR) return true;
        lResultCode = OPOS_E_EXTENDED;
        lResultCodeExtended = OPOS_EFPTR_WRONG_STATE;
        return false;
    };
    switch (PropIndex) {
    case PIDX_DeviceEnabled: {
        if (!open()) return;
        if (!bClaimed) {
            lResultCode = OPOS_E_NOTCLAIMED;
            return;
        }
        if (Number == 0) {
            bDeviceEnabled = false;
            return done();
        }
        if (bDeviceEnabled) return done();
        int32_t adapterResult = 0;
        std::string_view reading;
        if (!EnablePrinter(adapterResult, reading)) {
            SetResultCodes(OPOS_E_FAILURE, adapterResult, 0);
            ExplainFailedEnable(reading);
            return;
        }
        bDeviceEnabled = true;
        return done();
    }
    case PIDX_FreezeEvents:
        if (!open()) return;
        bFreezeEvents = Number != 0;
        return done();
    case PIDX_PowerNotify:
        if (!open()) return;
        lPowerNotify = Number;
        return done();
    case PIDXFptr_AsyncMode:
        if (!open()) return;
        bAsyncMode = Number != 0;
        return done();
    case PIDXFptr_CheckTotal:
        if (!open()) return;
        bCheckTotal = Number != 0;
        return done();
    case PIDXFptr_DuplicateReceipt:
        if (!open()) return;
        if (!capable(PIDXFptr_CapDuplicateReceipt)) return illegal();
        bDuplicateReceipt = Number != 0;
        return done();
    case PIDXFptr_FlagWhenIdle:
        if (!open()) return;
        if (Number != 0) return illegal();
        bFlagWhenIdle = false;
        return done();
    case PIDXFptr_SlipSelection:
        if (!guarded()) return;
        if (!capable(PIDXFptr_CapSlpPresent)) return illegal();
        lSlipSelection = Number;
        return done();
    case PIDXFptr_ContractorId:
        if (!guarded()) return;
        lContractorId = Number;
        return done();
    case PIDXFptr_DateType:
        if (!guarded()) return;
        if (Number != 4) return illegal();
        lDateType = Number;
        return done();
    case PIDXFptr_FiscalReceiptStation:
        if (!guarded() || !monitor()) return;
        if (Number != FPTR_RS_RECEIPT) return illegal();
        lFiscalReceiptStation = Number;
        return done();
    case PIDXFptr_FiscalReceiptType:
        if (!guarded() || !monitor()) return;
        if (Number == FPTR_RT_SERVICE || Number == FPTR_RT_REFUND) return illegal();
        lFiscalReceiptType = Number;
        return done();
    case PIDXFptr_MessageType:
        if (!open()) return;
        if (Number < 1 || Number > 50) return illegal();
        lMessageType = Number;
        return done();
    default:
        return illegal();
    }
}

void TKENOmbrelSO::SetPropertyString(int32_t PropIndex, const std::u16string& SetString) {
    lResultCodeExtended = 0;
    int32_t guard = 0;
    switch (PropIndex) {
    case PIDX_CheckHealthText:
        strCheckHealthText = SetString;
        lResultCode = OPOS_SUCCESS;
        return;
    case PIDXFptr_ChangeDue:
        lResultCode = bOpen ? OPOS_E_ILLEGAL : OPOS_E_CLOSED;
        return;
    case PIDXFptr_AdditionalHeader:
    case PIDXFptr_AdditionalTrailer:
    case PIDXFptr_PostLine:
    case PIDXFptr_PreLine:
        // None of these capabilities is there: the text is never taken.
        if (CheckDeviceState(guard)) lResultCode = OPOS_E_ILLEGAL;
        return;
    default:
        lResultCode = OPOS_E_ILLEGAL;
    }
}

// Why the enable failed, by what its read of the printer came to: a printer that answers as no
// Kenya printer does (106: another model on the port), one that stopped answering (108), or a
// refusal with the printer's own words.
void TKENOmbrelSO::ExplainFailedEnable(std::string_view reading) {
    CommSettings s;
    const std::string port = ReadCommSettings(s) ? "COM" + std::to_string(s.Port) : std::string("its port");
    const std::string what = "the read of " + std::string(reading);
    std::string why;
    if (lResultCode == OPOS_E_ILLEGAL)
        why = "the printer on " + port + " answered " + what +
              " as no Kenya printer does: check that the printer on that port is the Kenya printer and not "
              "another model";
    else if (lResultCode == OPOS_E_OFFLINE)
        why = "the printer on " + port + " stopped answering during " + what +
              ": check that it is switched on, its cable and its paper";
    else {
        const std::string said = FP && FP->driver() ? rtl::utf16_to_utf8(FP->driver()->LastErrorMessage()) : "";
        why = "the printer on " + port + " refused " + what + (said.empty() ? "" : " (" + said + ")");
    }
    const std::string line = rtl::utf16_to_utf8(strDeviceName) + ": the device was not enabled: " + why +
                             "; then enable it again";
    report_line(line);
    strErrorString = rtl::utf8_to_utf16(line);
}

bool TKENOmbrelSO::EnablePrinter(int32_t& adapterResult, std::string_view& reading) {
    const opos::DeviceModel& model = kenya_model();
    FP->getDecimalsAndTax(lAmountDecimalPlaces, vatsEnabled, vatRates);
    lActualCurrency = model.actual_currency;
    strAdditionalHeader.clear();
    strAdditionalTrailer.clear();
    lContractorId = model.family.defaults.contractor_id;
    lCountryCode = model.country_code;
    lDateType = model.family.defaults.date_type;
    bDayOpened = false;
    reading = "the day's totals";
    if ((adapterResult = FP->getDayOpened(bDayOpened)) != 0) return false;
    lPrinterState = -1;
    lFiscalReceiptStation = FPTR_RS_RECEIPT;
    int32_t recOpened = 0;
    reading = "the open receipt";
    if ((adapterResult = FP->getRecInfo(recOpened, lPrinterState)) != 0) return false;
    lost_ = opos::LostAnswers{};
    receiptBegun = false;
    lFiscalReceiptType = FPTR_RT_SALES;
    lQuantityDecimalPlaces = 3;
    lQuantityLength = 8;
    TOPOSStatus flags{};
    FP->checkStatus(flags);
    bCoverOpen = flags[0] == 1;
    bJrnEmpty = flags[1] == 1;
    bJrnNearEnd = flags[2] == 1;
    bRecEmpty = flags[3] == 1;
    bRecNearEnd = flags[4] == 1;
    reading = "the free fiscal memory records";
    if ((adapterResult = FP->getFMFreeRecs(lRemainingFiscalMemory)) != 0) return false;
    // A device key without an operator yet is enabled all the same: SetPOSID, which needs an
    // enabled device, chooses one.
    ReadOperatorSettings(lOperatorNumber, strOpPwd, lOpPlace);
    strReservedWord.clear();
    bSlpEmpty = false;
    bSlpNearEnd = false;
    lTotalizerType = 2;
    bTrainingModeActive = FP->getTrainingModeStatus();
    return true;
}

}  // namespace korvel::kestova
