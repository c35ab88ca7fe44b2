// The OPOS result of every method: the state guard and the result-code setter.
#include <algorithm>

#include "kestova/uErrLog.h"
#include "kestova/uKestova.h"
#include "opos/offline_reason.h"
#include "opos/result_mapper.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::kestova {

namespace {

using namespace opos::result_codes;

// Kestova counts the flags clear while it has no printer driver to ask, and then answers a failed
// exchange as offline.
constexpr opos::ResultRules kResultRules{.flags_clear_unasked = true, .offline_unasked = true};

opos::StatusSource status_source(TOmbrel_KEN* adapter) {
    // An empty source means there is nothing to ask, and kResultRules then decides how the result
    // is mapped.
    if (!adapter || !adapter->hasPrinterDriver()) return {};
    // The lambdas hold the plain adapter pointer, so the source must not outlive the adapter.
    // SetResultCodes builds a fresh one for each mapping.
    return {.present = true,
            .check_status =
                [adapter](opos::StatusRecord& record) {
                    TOPOSStatus flags{};
                    const int32_t code = adapter->checkStatus(flags);
                    // Just the leading flags that fit the record are copied, so TOPOSStatus must
                    // hold at least record.size() of them in the same order.
                    std::copy_n(flags.begin(), record.size(), record.begin());
                    return code;
                },
            .reachable = [adapter] { return !adapter->answerLost() && adapter->checkConnectionStatus(); }};
}

}  // namespace

// True means the device can be used, and Result is then left unchanged. On false, Result holds the
// code that the caller has to return.
bool TKENOmbrelSO::CheckDeviceState(int32_t& Result) {
    const int32_t code = refuse_unless_enabled(bOpen);
    if (code == OPOS_SUCCESS) return true;
    Result = code;
    return false;
}

opos::FollowHooks TKENOmbrelSO::followHooks() {
    return {.close_day =
                [this] {
                    // The flag is cleared even if the stored mark can't be written, because the
                    // result of the write isn't used.
                    DayOpened = false;
                    WriteDayOpened(0);
                },
            .tell =
                [this](const std::string& reason) {
                    report_line(reason);
                    ErrorString = rtl::utf8_to_utf16(reason);
                }};
}

void TKENOmbrelSO::FollowSettlement(const opos::Settlement& settlement) {
    opos::follow_settlement(settlement, {PrinterState, receiptBegun, headerPrinted}, followHooks());
}

// For a step that the printer has just confirmed, such as a daily closure; FollowSettlement does
// the same work for an earlier step whose outcome was found out later.
void TKENOmbrelSO::FollowCounted(opos::Effect effect) {
    opos::follow_counted(effect, {PrinterState, receiptBegun, headerPrinted}, followHooks());
}

int32_t TKENOmbrelSO::LostAnswer() {
    ResultCode = OPOS_E_OFFLINE;
    ResultCodeExtended = 0;
    return OPOS_E_OFFLINE;
}

int32_t TKENOmbrelSO::SetResultCodes(int32_t Code, int32_t OpResult, int32_t Extended) {
    // This test must stay first. The offline branch below makes lost_ forget its record, and
    // settleEarlierLoss needs that record to learn what the printer did.
    if (OpResult == opos::kLostAnswerResult) return LostAnswer();
    const opos::MappedResult mapped =
        opos::map_result(*this, kResultRules, status_source(FP.get()), Code, Extended, OpResult);
    if (mapped.offline) {
        lost_.forget();
        ErrorString = rtl::utf8_to_utf16(opos::offline_reason(rtl::utf16_to_utf8(DeviceName)));
    }
    return mapped.result;
}

int32_t TKENOmbrelSO::finish(int32_t adapterResult) {
    // A nonzero adapter code travels as the operation result, and map_result turns it into the
    // OPOS codes.
    return adapterResult != 0 ? SetResultCodes(OPOS_E_EXTENDED, adapterResult, 0) : SetResultCodes(OPOS_SUCCESS, 0, 0);
}

// Passes 0 as the operation result, so the refusal is not mixed up with a printer error.
int32_t TKENOmbrelSO::Refuse(int32_t code, int32_t extended) { return SetResultCodes(code, 0, extended); }

}  // namespace korvel::kestova
