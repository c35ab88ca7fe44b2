/*
 * Brings a service object's receipt fields into line with a settled lost answer. The fields are
 * references, so each assignment changes the service object itself.
 */
#include "opos/settlement_follow.h"

#include "platform/opos/result_codes.h"

namespace korvel::opos {

void follow_counted(Effect effect, const ReceiptFields& receipt, const FollowHooks& hooks) {
    if (effect == Effect::DailyClosure) {
        hooks.close_day();
        return;
    }
    receipt.printer_state = FPTR_PS_MONITOR;  // a cash receipt ends with its cash
    receipt.receipt_opened = false;
}

void follow_settlement(const Settlement& settlement, const ReceiptFields& receipt, const FollowHooks& hooks) {
    if (settlement.printer) {
        const ReceiptStanding next = follow_printer(
            {receipt.printer_state, receipt.receipt_begun, receipt.receipt_opened}, *settlement.printer);
        receipt.printer_state = next.printer_state;
        receipt.receipt_begun = next.receipt_begun;
        receipt.receipt_opened = next.receipt_opened;
    }
    // Runs after the printer's standing is copied, so for cash in or out the monitor state and the
    // closed receipt override what follow_printer gave.
    if (settlement.carried_out && counted(*settlement.carried_out)) follow_counted(*settlement.carried_out, receipt, hooks);
    if (!settlement.reason.empty()) hooks.tell(settlement.reason);
}

}  // namespace korvel::opos
