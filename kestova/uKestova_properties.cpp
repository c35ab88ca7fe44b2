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
            {PIDX_Claimed, O, [](S& s) { return flag(s.Claimed); }},
            {PIDX_DeviceEnabled, O,
             [](S& s) { return s.Claimed ? flag(s.DeviceEnabled) : refused(OPOS_E_NOTCLAIMED); }},
            {PIDX_FreezeEvents, O, [](S& s) { return flag(s.FreezeEvents); }},
            {PIDX_OutputID, O, [](S& s) { return value(s.OutputID); }},
            {PIDX_ResultCode, A, [](S& s) { return value(s.ResultCode); }},
            {PIDX_ResultCodeExtended, A, [](S& s) { return value(s.ResultCodeExtended); }},
            {PIDX_ServiceObjectVersion, A, [](S&) { return value(kServiceObjectVersion); }},
            {PIDX_State, A, [](S& s) { return value(s.State); }},
            {PIDX_PowerNotify, O, [](S& s) { return value(s.PowerNotify); }},
            {PIDX_PowerState, O, [](S& s) { return value(s.PowerState); }},
            {PIDXFptr_AmountDecimalPlaces, E, [](S& s) { return value(s.AmountDecimalPlaces); }},
            {PIDXFptr_AsyncMode, O, [](S& s) { return flag(s.AsyncMode); }},
            {PIDXFptr_CheckTotal, O, [](S& s) { return unless_capable(PIDXFptr_CapCheckTotal, flag(s.CheckTotal)); }},
            {PIDXFptr_CountryCode, E, [](S& s) { return value(s.CountryCode); }},
            {PIDXFptr_CoverOpen, E,
             [](S& s) {
                 if (!capable(PIDXFptr_CapCoverSensor)) return refused(OPOS_E_ILLEGAL);
                 s.FP->getCoverStatus(s.CoverOpen);
                 return flag(s.CoverOpen);
             }},
            {PIDXFptr_DayOpened, E, [](S& s) { return flag(s.DayOpened); }},
            {PIDXFptr_DescriptionLength, O, [](S& s) { return value(s.DescriptionLength); }},
            {PIDXFptr_DuplicateReceipt, O,
             [](S& s) { return unless_capable(PIDXFptr_CapDuplicateReceipt, flag(s.DuplicateReceipt)); }},
            {PIDXFptr_ErrorLevel, O, [](S& s) { return value(s.ErrorLevel); }},
            {PIDXFptr_ErrorOutID, E, [](S& s) { return value(s.ErrorOutID); }},
            {PIDXFptr_ErrorState, O, [](S& s) { return value(s.ErrorState); }},
            {PIDXFptr_ErrorStation, O, [](S& s) { return value(s.ErrorStation); }},
            {PIDXFptr_FlagWhenIdle, O, [](S& s) { return flag(s.FlagWhenIdle); }},
            {PIDXFptr_JrnEmpty, E, [](S& s) { return unless_capable(PIDXFptr_CapJrnEmptySensor, flag(s.JrnEmpty)); }},
            {PIDXFptr_JrnNearEnd, E,
             [](S& s) { return unless_capable(PIDXFptr_CapJrnNearEndSensor, flag(s.JrnNearEnd)); }},
            {PIDXFptr_MessageLength, O, [](S& s) { return value(s.MessageLength); }},
            {PIDXFptr_NumHeaderLines, O, [](S& s) { return value(s.NumHeaderLines); }},
            {PIDXFptr_NumTrailerLines, O, [](S& s) { return value(s.NumTrailerLines); }},
            {PIDXFptr_NumVatRates, O, [](S& s) { return value(s.NumVatRates); }},
            {PIDXFptr_PrinterState, E, [](S& s) { return value(s.PrinterState); }},
            {PIDXFptr_QuantityDecimalPlaces, E, [](S& s) { return value(s.QuantityDecimalPlaces); }},
            {PIDXFptr_QuantityLength, E, [](S& s) { return value(s.QuantityLength); }},
            {PIDXFptr_RecEmpty, E,
             [](S& s) {
                 if (!capable(PIDXFptr_CapRecEmptySensor)) return refused(OPOS_E_ILLEGAL);
                 s.FP->getRecPaperEmptyStatus(s.RecEmpty);
                 return flag(s.RecEmpty);
             }},
            {PIDXFptr_RecNearEnd, E,
             [](S& s) {
                 if (!capable(PIDXFptr_CapRecNearEndSensor)) return refused(OPOS_E_ILLEGAL);
                 s.FP->getRecPaperNearEndStatus(s.RecNearEnd);
                 return flag(s.RecNearEnd);
             }},
            {PIDXFptr_RemainingFiscalMemory, E,
             [](S& s) { return unless_capable(PIDXFptr_CapRemainingFiscalMemory, value(s.RemainingFiscalMemory)); }},
            {PIDXFptr_SlpEmpty, E, [](S& s) { return unless_capable(PIDXFptr_CapSlpEmptySensor, flag(s.SlpEmpty)); }},
            {PIDXFptr_SlpNearEnd, E,
             [](S& s) { return unless_capable(PIDXFptr_CapSlpNearEndSensor, flag(s.SlpNearEnd)); }},
            {PIDXFptr_SlipSelection, E,
             [](S& s) { return unless_capable(PIDXFptr_CapSlpPresent, value(s.SlipSelection)); }},
            {PIDXFptr_TrainingModeActive, E,
             [](S& s) {
                 return capable(PIDXFptr_CapTrainingMode) ? refused(OPOS_E_ILLEGAL) : flag(s.TrainingModeActive);
             }},
            {PIDXFptr_ActualCurrency, E, [](S& s) { return value(s.ActualCurrency); }},
            {PIDXFptr_ContractorId, E, [](S& s) { return value(s.ContractorId); }},
            {PIDXFptr_DateType, E, [](S& s) { return value(s.DateType); }},
            {PIDXFptr_FiscalReceiptStation, E,
             [](S& s) { return unless_capable(PIDXFptr_CapFiscalReceiptStation, value(s.FiscalReceiptStation)); }},
            {PIDXFptr_FiscalReceiptType, E,
             [](S& s) { return unless_capable(PIDXFptr_CapFiscalReceiptType, value(s.FiscalReceiptType)); }},
            {PIDXFptr_MessageType, O, [](S& s) { return value(s.MessageType); }},
            {PIDXFptr_TotalizerType, E,
             [](S& s) { return unless_capable(PIDXFptr_CapTotalizerType, value(s.TotalizerType)); }},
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
        {PIDX_CheckHealthText, O, [](S& s) -> Text { return s.CheckHealthText; }},
        {PIDX_DeviceDescription, O, [](S& s) -> Text { return s.DeviceDescription; }},
        {PIDX_DeviceName, O, [](S& s) -> Text { return s.DeviceName; }},
        {PIDX_ServiceObjectDescription, O, [](S&) -> Text { return u"SERVICE_OBJECT_DESCRIPTION"; }},
        {PIDXFptr_ErrorString, O, [](S& s) -> Text { return s.ErrorString; }},
        {PIDXFptr_PredefinedPaymentLines, O,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapPredefinedPaymentLines)) return std::nullopt;
             return s.PredefinedPaymentLines;
         }},
        {PIDXFptr_ReservedWord, O,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapReservedWord)) return std::nullopt;
             return s.ReservedWord;
         }},
        {PIDXFptr_ChangeDue, O,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapChangeDue)) return std::nullopt;
             return s.ChangeDue;
         }},
        {PIDXFptr_AdditionalHeader, E,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapAdditionalHeader)) return std::nullopt;
             return s.AdditionalHeader;
         }},
        {PIDXFptr_AdditionalTrailer, E,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapAdditionalTrailer)) return std::nullopt;
             return s.AdditionalTrailer;
         }},
        {PIDXFptr_PostLine, E,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapPostPreLine)) return std::nullopt;
             return s.PostLine;
         }},
        {PIDXFptr_PreLine, E,
         [](S& s) -> Text {
             if (!capable(PIDXFptr_CapPostPreLine)) return std::nullopt;
             return s.PreLine;
         }},
    };
    return rows;
}

}  // namespace

int32_t TKENOmbrelSO::GetPropertyNumber(int32_t PropIndex) {
    const NumberRow* row = number_row(PropIndex);
    if (!row) {
        ResultCode = OPOS_E_ILLEGAL;
        return 0;
    }
    if (row->access == Access::Open) {
        ResultCode = OPOS_E_CLOSED;
        if (!bOpen) return 0;
    }
    if (row->access == Access::Enabled) {
        int32_t guard = 0;
        if (!CheckDeviceState(guard)) return 0;
    }
    const Answer a = row->read(*this);
    if (row->access != Access::Always) ResultCode = a.refusal != 0 ? a.refusal : OPOS_SUCCESS;
    return a.refusal != 0 ? 0 : a.value;
}

std::u16string TKENOmbrelSO::GetPropertyString(int32_t PropIndex) {
    // ErrorString says why the last method failed, in any state: reading it leaves that method's
    // codes, so a program (or the control object) can read both in either order.
    if (PropIndex == PIDXFptr_ErrorString) return ErrorString;
    ResultCodeExtended = 0;
    const auto it = std::find_if(text_rows().begin(), text_rows().end(),
                                 [PropIndex](const TextRow& r) { return r.index == PropIndex; });
    if (it == text_rows().end()) {
        ResultCode = OPOS_E_ILLEGAL;
        return kRefusedText;
    }
    int32_t guard = OPOS_E_CLOSED;
    if (it->access == Access::Open ? !bOpen : !CheckDeviceState(guard)) {
        ResultCode = guard;
        return kRefusedText;
    }
    const std::optional<std::u16string> text = it->read(*this);
    ResultCode = text ? OPOS_SUCCESS : OPOS_E_ILLEGAL;
    return text ? *text : kRefusedText;
}

void TKENOmbrelSO::SetPropertyNumber(int32_t PropIndex, int32_t Number) {
    ResultCodeExtended = 0;
    const auto done = [this] { ResultCode = OPOS_SUCCESS; };
    const auto illegal = [this] { ResultCode = OPOS_E_ILLEGAL; };
    const auto open = [this] {
        if (!bOpen) ResultCode = OPOS_E_CLOSED;
        return bOpen;
    };
    const auto guarded = [this] {
        int32_t guard = 0;
        return CheckDeviceState(guard);
    };
    const auto monitor = [this] {
        if (PrinterState == FPTR_PS_MONITOR) return true;
        ResultCode = OPOS_E_EXTENDED;
        ResultCodeExtended = OPOS_EFPTR_WRONG_STATE;
        return false;
    };
    switch (PropIndex) {
    case PIDX_DeviceEnabled: {
        if (!open()) return;
        if (!Claimed) {
            ResultCode = OPOS_E_NOTCLAIMED;
            return;
        }
        if (Number == 0) {
            DeviceEnabled = false;
            return done();
        }
        if (DeviceEnabled) return done();
        int32_t adapterResult = 0;
        std::string_view reading;
        if (!EnablePrinter(adapterResult, reading)) {
            SetResultCodes(OPOS_E_FAILURE, adapterResult, 0);
            ExplainFailedEnable(reading);
            return;
        }
        DeviceEnabled = true;
        return done();
    }
    case PIDX_FreezeEvents:
        if (!open()) return;
        FreezeEvents = Number != 0;
        return done();
    case PIDX_PowerNotify:
        if (!open()) return;
        PowerNotify = Number;
        return done();
    case PIDXFptr_AsyncMode:
        if (!open()) return;
        AsyncMode = Number != 0;
        return done();
    case PIDXFptr_CheckTotal:
        if (!open()) return;
        CheckTotal = Number != 0;
        return done();
    case PIDXFptr_DuplicateReceipt:
        if (!open()) return;
        if (!capable(PIDXFptr_CapDuplicateReceipt)) return illegal();
        DuplicateReceipt = Number != 0;
        return done();
    case PIDXFptr_FlagWhenIdle:
        if (!open()) return;
        if (Number != 0) return illegal();
        FlagWhenIdle = false;
        return done();
    case PIDXFptr_SlipSelection:
        if (!guarded()) return;
        if (!capable(PIDXFptr_CapSlpPresent)) return illegal();
        SlipSelection = Number;
        return done();
    case PIDXFptr_ContractorId:
        if (!guarded()) return;
        ContractorId = Number;
        return done();
    case PIDXFptr_DateType:
        if (!guarded()) return;
        if (Number != 4) return illegal();
        DateType = Number;
        return done();
    case PIDXFptr_FiscalReceiptStation:
        if (!guarded() || !monitor()) return;
        if (Number != FPTR_RS_RECEIPT) return illegal();
        FiscalReceiptStation = Number;
        return done();
    case PIDXFptr_FiscalReceiptType:
        if (!guarded() || !monitor()) return;
        if (Number == FPTR_RT_SERVICE || Number == FPTR_RT_REFUND) return illegal();
        FiscalReceiptType = Number;
        return done();
    case PIDXFptr_MessageType:
        if (!open()) return;
        if (Number < 1 || Number > 50) return illegal();
        MessageType = Number;
        return done();
    default:
        return illegal();
    }
}

void TKENOmbrelSO::SetPropertyString(int32_t PropIndex, const std::u16string& SetString) {
    ResultCodeExtended = 0;
    int32_t guard = 0;
    switch (PropIndex) {
    case PIDX_CheckHealthText:
        CheckHealthText = SetString;
        ResultCode = OPOS_SUCCESS;
        return;
    case PIDXFptr_ChangeDue:
        ResultCode = bOpen ? OPOS_E_ILLEGAL : OPOS_E_CLOSED;
        return;
    case PIDXFptr_AdditionalHeader:
    case PIDXFptr_AdditionalTrailer:
    case PIDXFptr_PostLine:
    case PIDXFptr_PreLine:
        // None of these capabilities is there: the text is never taken.
        if (CheckDeviceState(guard)) ResultCode = OPOS_E_ILLEGAL;
        return;
    default:
        ResultCode = OPOS_E_ILLEGAL;
    }
}

// Why the enable failed, by what its read of the printer came to: a printer that answers as no
// Kenya printer does (106: another model on the port), one that stopped answering (108), or a
// refusal with the printer's own words.
void TKENOmbrelSO::ExplainFailedEnable(std::string_view reading) {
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
        const std::string said = FP && FP->driver() ? rtl::utf16_to_utf8(FP->driver()->LastErrorMessage()) : "";
        why = "the printer on " + port + " refused " + what + (said.empty() ? "" : " (" + said + ")");
    }
    const std::string line = rtl::utf16_to_utf8(DeviceName) + ": the device was not enabled: " + why +
                             "; then enable it again";
    report_line(line);
    ErrorString = rtl::utf8_to_utf16(line);
}

bool TKENOmbrelSO::EnablePrinter(int32_t& adapterResult, std::string_view& reading) {
    FP->getDecimalsAndTax(AmountDecimalPlaces, vatsEnabled, vatRates);
    give_enable_defaults(kenya_model());
    reading = "the day's totals";
    if ((adapterResult = FP->getDayOpened(DayOpened)) != 0) return false;
    PrinterState = -1;
    FiscalReceiptStation = FPTR_RS_RECEIPT;
    int32_t recOpened = 0;
    reading = "the open receipt";
    if ((adapterResult = FP->getRecInfo(recOpened, PrinterState)) != 0) return false;
    lost_ = opos::LostAnswers{};
    receiptBegun = false;
    FiscalReceiptType = FPTR_RT_SALES;
    QuantityDecimalPlaces = 3;
    QuantityLength = 8;
    TOPOSStatus flags{};
    FP->checkStatus(flags);
    CoverOpen = flags[0] == 1;
    JrnEmpty = flags[1] == 1;
    JrnNearEnd = flags[2] == 1;
    RecEmpty = flags[3] == 1;
    RecNearEnd = flags[4] == 1;
    reading = "the free fiscal memory records";
    if ((adapterResult = FP->getFMFreeRecs(RemainingFiscalMemory)) != 0) return false;
    // A device key without an operator yet is enabled all the same: SetPOSID, which needs an
    // enabled device, chooses one.
    ReadOperatorSettings(lOperatorNumber, strOpPwd, lOpPlace);
    ReservedWord.clear();
    SlpEmpty = false;
    SlpNearEnd = false;
    TotalizerType = 2;
    TrainingModeActive = FP->getTrainingModeStatus();
    return true;
}

}  // namespace korvel::kestova
