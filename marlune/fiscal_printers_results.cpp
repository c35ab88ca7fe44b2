// The OPOS result of every method: the guard, the status refresh and the result mapper.
#include <algorithm>

#include "marlune/fiscal_printers.h"
#include "opos/offline_reason.h"
#include "opos/result_mapper.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune {

using namespace opos::result_codes;

namespace {

// Marlune keeps its flags while it has no adapter, and then goes on as if the printer were there.
constexpr opos::ResultRules kResultRules{.flags_clear_unasked = false, .offline_unasked = false};

// The callbacks hold the raw adapter pointer, so the source must not outlive the adapter; the
// callers here build a new one for each call. A null adapter gives a default source without
// callbacks.
opos::StatusSource status_source(FiscalPrintersWrapper* adapter) {
    if (!adapter) return {};
    return {.present = true,
            .check_status =
                [adapter](opos::StatusRecord& record) {
                    StatusFlags flags{};
                    const int32_t code = adapter->checkStatus(flags);
                    // Filled by position, so the order must match the fields of StatusRecord. It
                    // is written whatever code checkStatus gave.
                    record = {flags.coverOpen, flags.jrnEmpty, flags.jrnNearEnd, flags.recEmpty, flags.recNearEnd};
                    return code;
                },
            .reachable = [adapter] { return !adapter->answerLost() && adapter->checkConnectionStatus(); }};
}

}  // namespace

// On refusal the code goes to pRC, which may be null when the caller wants only the yes or no; on
// success pRC is left untouched.
bool CFiscalPrinters::checkOpenClaimedEnabled(int32_t* pRC) {
    const int32_t code = refuse_unless_enabled(opened);
    if (code == OPOS_SUCCESS) return true;
    if (pRC) *pRC = code;
    return false;
}

CFiscalPrinters::StatusRefresh CFiscalPrinters::refreshFlags(int32_t code) {
    const opos::FlagRefresh refresh = opos::refresh_flags(*this, kResultRules, status_source(adapter.get()), code);
    return {.status = refresh.printer_code, .flagged = refresh.flagged};
}

// When the refresh reports flagged, code and ext are dropped and neither property is written here.
void CFiscalPrinters::refreshStatus(int32_t code, int32_t ext) {
    if (refreshFlags(code).flagged) return;
    ResultCode = code;
    ResultCodeExtended = ext;
}

int32_t CFiscalPrinters::setResult(int32_t code, int32_t ext, int32_t adapterResult) {
    // A lost answer is settled before the mapper is given the status callbacks.
    if (adapterResult == opos::kLostAnswerResult) return lostAnswer();
    const opos::MappedResult mapped =
        opos::map_result(*this, kResultRules, status_source(adapter.get()), code, ext, adapterResult);
    if (mapped.offline) {
        // Set after map_result has returned, so the offline reason is the text that stays.
        ErrorString = rtl::utf8_to_utf16(opos::offline_reason(deviceNameText()));
        lost_.forget();
    }
    return mapped.result;
}

// Success also passes through setResult, and so through the mapper. A nonzero result of either
// sign becomes OPOS_E_EXTENDED with ext 0, and adapterResult carries the detail.
int32_t CFiscalPrinters::finish(int32_t adapterResult) {
    return adapterResult != 0 ? setResult(OPOS_E_EXTENDED, 0, adapterResult) : setResult(OPOS_SUCCESS, 0, 0);
}

int32_t CFiscalPrinters::illegal() { return setResult(OPOS_E_ILLEGAL, 0, 0); }

}  // namespace korvel::marlune
