// Settling a lost answer with the printer before the call answers.
#include "marlune/adapters/service_log.h"
#include "marlune/fiscal_printers.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune {

using namespace opos::result_codes;

void CFiscalPrinters::followPrinter(const opos::PrinterReceipt& receipt) {
    const opos::ReceiptStanding next = opos::follow_printer({PrinterState, receiptBegun, receiptOpened}, receipt);
    PrinterState = next.printer_state;
    receiptBegun = next.receipt_begun;
    receiptOpened = next.receipt_opened;
}

void CFiscalPrinters::followCounted(opos::Effect effect) {
    if (effect == opos::Effect::DailyClosure) {
        DayOpened = false;
        writeDayOpened(0);
    } else {
        PrinterState = FPTR_PS_MONITOR;  // a cash receipt ends with its cash
    }
}

void CFiscalPrinters::followSettlement(const opos::Settlement& settlement) {
    if (settlement.printer) followPrinter(*settlement.printer);
    if (settlement.carried_out && opos::counted(*settlement.carried_out)) followCounted(*settlement.carried_out);
    if (settlement.reason.empty()) return;
    log_line(settlement.reason);
    ErrorString = rtl::utf8_to_utf16(settlement.reason);
}

std::optional<int32_t> CFiscalPrinters::settleEarlierLoss(const std::string& call) {
    opos::Settlement settlement;
    const auto earlier = lost_.settle_earlier(*adapter, call, deviceNameText(), settlement);
    followSettlement(settlement);
    if (earlier == opos::LostAnswers::Earlier::Unreachable) return lostAnswer();
    if (earlier == opos::LostAnswers::Earlier::SameCallDone) return setResult(OPOS_SUCCESS, 0, 0);
    return std::nullopt;
}

int32_t CFiscalPrinters::lostAnswer() {
    ResultCode = OPOS_E_OFFLINE;
    ResultCodeExtended = 0;
    return OPOS_E_OFFLINE;
}

}  // namespace korvel::marlune
