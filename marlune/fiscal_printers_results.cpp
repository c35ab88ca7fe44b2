// The OPOS result of every method: the guard, the status refresh and the result mapper.
#include <algorithm>

#include "marlune/fiscal_printers.h"
#include "opos/offline_reason.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune {

using namespace opos::result_codes;

namespace {
// Adapter results of a server command that could not be completed (without or with outputs).
constexpr int32_t kCommandFailed = -4;
constexpr int32_t kCommandFailedWithOutputs = -5;
}  // namespace

bool CFiscalPrinters::checkOpenClaimedEnabled(int32_t* pRC) {
    const int32_t code = refuse_unless_enabled(opened);
    if (code == OPOS_SUCCESS) return true;
    if (pRC) *pRC = code;
    return false;
}

CFiscalPrinters::StatusRefresh CFiscalPrinters::refreshFlags(int32_t code) {
    StatusRefresh refresh;
    if (!adapter) return refresh;
    StatusFlags flags{};
    refresh.status = adapter->checkStatus(flags);
    const auto flag = [&](bool& field, int32_t value, int32_t extended) {
        field = value == 1;
        if (field && extended) {
            ResultCode = code;
            ResultCodeExtended = extended;
            refresh.flagged = true;
        }
    };
    flag(CoverOpen, flags.coverOpen, OPOS_EFPTR_COVER_OPEN);
    flag(JrnEmpty, flags.jrnEmpty, OPOS_EFPTR_JRN_EMPTY);
    flag(JrnNearEnd, flags.jrnNearEnd, 0);
    flag(RecEmpty, flags.recEmpty, OPOS_EFPTR_REC_EMPTY);
    flag(RecNearEnd, flags.recNearEnd, 0);
    return refresh;
}

void CFiscalPrinters::refreshStatus(int32_t code, int32_t ext) {
    if (refreshFlags(code).flagged) return;
    ResultCode = code;
    ResultCodeExtended = ext;
}

int32_t CFiscalPrinters::setResult(int32_t code, int32_t ext, int32_t adapterResult) {
    if (adapterResult == opos::kLostAnswerResult) return lostAnswer();
    const StatusRefresh refresh = refreshFlags(code);
    if (refresh.flagged) return code;
    const auto answer = [&](int32_t result, int32_t extended) {
        ResultCode = result;
        ResultCodeExtended = extended;
        return result;
    };
    // A lost answer tells nothing of the printer: the status bytes are still those of the last
    // good answer, and they are not this call's verdict.
    if ((adapterResult == kCommandFailed || adapterResult == kCommandFailedWithOutputs) && adapter &&
        (adapter->answerLost() || !adapter->checkConnectionStatus())) {
        ErrorString = rtl::utf8_to_utf16(opos::offline_reason(deviceNameText()));
        lost_.forget();
        return answer(OPOS_E_OFFLINE, 0);
    }
    if (adapterResult == OPOS_E_ILLEGAL) return answer(OPOS_E_ILLEGAL, 0);
    if (adapterResult == 0) {
        answer(code, code == OPOS_E_EXTENDED ? ext : 0);
        return code;
    }
    if (refresh.status == OPOS_E_ILLEGAL) return answer(OPOS_E_ILLEGAL, 0);
    answer(code, code == OPOS_E_EXTENDED ? refresh.status : 0);
    if (refresh.status == OPOS_EFPTR_TECHNICAL_ASSISTANCE) PrinterState = FPTR_PS_LOCKED;
    return code;
}

int32_t CFiscalPrinters::finish(int32_t adapterResult) {
    return adapterResult != 0 ? setResult(OPOS_E_EXTENDED, 0, adapterResult) : setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::illegal() { return setResult(OPOS_E_ILLEGAL, 0, 0); }

}  // namespace korvel::marlune
