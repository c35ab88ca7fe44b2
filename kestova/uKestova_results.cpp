// The OPOS result of every method: the state guard and the result-code setter.
#include <algorithm>

#include "kestova/uErrLog.h"
#include "kestova/uKestova.h"
#include "opos/offline_reason.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

using namespace opos::result_codes;

// Adapter results of an exchange with the printer that failed (without and with outputs).
constexpr int32_t kExchangeFailed = -4;
constexpr int32_t kExchangeFailedWithOutputs = -5;

}  // namespace

bool TKENOmbrelSO::CheckDeviceState(int32_t& Result) {
    const int32_t code = refuse_unless_enabled(bOpen);
    if (code == OPOS_SUCCESS) return true;
    Result = code;
    return false;
}

void TKENOmbrelSO::FollowSettlement(const opos::Settlement& settlement) {
    if (settlement.printer) {
        const opos::ReceiptStanding next =
            opos::follow_printer({PrinterState, receiptBegun, headerPrinted}, *settlement.printer);
        PrinterState = next.printer_state;
        receiptBegun = next.receipt_begun;
        headerPrinted = next.receipt_opened;
    }
    if (settlement.carried_out && opos::counted(*settlement.carried_out)) FollowCounted(*settlement.carried_out);
    if (settlement.reason.empty()) return;
    WriteLogLineEx(LogFolder, "TKENOmbrelSO: " + settlement.reason);
    ErrorString = rtl::utf8_to_utf16(settlement.reason);
}

void TKENOmbrelSO::FollowCounted(opos::Effect effect) {
    if (effect == opos::Effect::DailyClosure) {
        DayOpened = false;
        WriteDayOpened(0);
    } else {  // a cash receipt ends with its cash
        PrinterState = FPTR_PS_MONITOR;
        headerPrinted = false;
    }
}

int32_t TKENOmbrelSO::LostAnswer() {
    ResultCode = OPOS_E_OFFLINE;
    ResultCodeExtended = 0;
    return OPOS_E_OFFLINE;
}

int32_t TKENOmbrelSO::SetResultCodes(int32_t Code, int32_t OpResult, int32_t Extended) {
    if (OpResult == opos::kLostAnswerResult) return LostAnswer();
    int32_t Result = Code;
    TOPOSStatus flags{};
    int32_t printerCode = 0;
    if (FP && FP->hasPrinterDriver()) printerCode = FP->checkStatus(flags);
    CoverOpen = flags[0] == 1;
    JrnEmpty = flags[1] == 1;
    JrnNearEnd = flags[2] == 1;
    RecEmpty = flags[3] == 1;
    RecNearEnd = flags[4] == 1;
    bool sensor = false;
    for (const auto& [set, extended] : {std::pair{CoverOpen, OPOS_EFPTR_COVER_OPEN},
                                        std::pair{JrnEmpty, OPOS_EFPTR_JRN_EMPTY},
                                        std::pair{RecEmpty, OPOS_EFPTR_REC_EMPTY}}) {
        if (!set) continue;
        ResultCode = Code;
        ResultCodeExtended = extended;
        sensor = true;
    }
    if (sensor) return Result;
    const auto answer = [&](int32_t code, int32_t extended) {
        ResultCode = code;
        ResultCodeExtended = extended;
    };
    // A lost answer tells nothing of the printer: the status bytes are still those of the last
    // good answer, and they are not this call's verdict.
    if ((OpResult == kExchangeFailed || OpResult == kExchangeFailedWithOutputs) &&
        !(FP && FP->hasPrinterDriver() && !FP->answerLost() && FP->checkConnectionStatus())) {
        lost_.forget();
        ErrorString = rtl::utf8_to_utf16(opos::offline_reason(rtl::utf16_to_utf8(DeviceName)));
        answer(OPOS_E_OFFLINE, 0);
        return OPOS_E_OFFLINE;
    }
    if (OpResult == OPOS_E_ILLEGAL) {
        answer(OPOS_E_ILLEGAL, 0);
        return OPOS_E_ILLEGAL;
    }
    if (OpResult == 0) {
        answer(Code, Code == OPOS_E_EXTENDED ? Extended : 0);
        return Result;
    }
    if (printerCode == OPOS_E_ILLEGAL) {
        answer(OPOS_E_ILLEGAL, 0);
        return OPOS_E_ILLEGAL;
    }
    answer(Code, Code == OPOS_E_EXTENDED ? printerCode : 0);
    if (printerCode == OPOS_EFPTR_TECHNICAL_ASSISTANCE) PrinterState = FPTR_PS_LOCKED;
    return Result;
}

int32_t TKENOmbrelSO::finish(int32_t adapterResult) {
    return adapterResult != 0 ? SetResultCodes(OPOS_E_EXTENDED, adapterResult, 0) : SetResultCodes(OPOS_SUCCESS, 0, 0);
}

int32_t TKENOmbrelSO::Refuse(int32_t code, int32_t extended) { return SetResultCodes(code, 0, extended); }

}  // namespace korvel::kestova
