// Settling a lost answer with the printer before the call answers.
#include "marlune/adapters/service_log.h"
#include "marlune/fiscal_printers.h"
#include "opos/settlement_follow.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::marlune {

using namespace opos::result_codes;

// Brings the receipt state kept in this object back in line with the printer after an answer was
// lost. The opos functions follow what was carried out through receiptFields() and followHooks(),
// and settleEarlierLoss does so for a loss left over from an earlier call.
opos::ReceiptFields CFiscalPrinters::receiptFields() { return {PrinterState, receiptBegun, receiptOpened}; }

opos::FollowHooks CFiscalPrinters::followHooks() {
    return {.close_day =
                [this] {
                    DayOpened = false;
                    writeDayOpened(0);
                },
            .tell =
                [this](const std::string& reason) {
                    log_line(reason);
                    ErrorString = rtl::utf8_to_utf16(reason);
                }};
}

void CFiscalPrinters::followCounted(opos::Effect effect) { opos::follow_counted(effect, receiptFields(), followHooks()); }

void CFiscalPrinters::followSettlement(const opos::Settlement& settlement) {
    opos::follow_settlement(settlement, receiptFields(), followHooks());
}

std::optional<int32_t> CFiscalPrinters::settleEarlierLoss(const std::string& call) {
    opos::Settlement settlement;
    const auto earlier = lost_.settle_earlier(*adapter, call, deviceNameText(), settlement);
    // Followed before the outcome is looked at, so that what was settled counts on each path
    // below.
    followSettlement(settlement);
    if (earlier == opos::LostAnswers::Earlier::Unreachable) return lostAnswer();
    // The application repeated a call the printer had already carried out: success without running
    // it again avoids a double booking.
    if (earlier == opos::LostAnswers::Earlier::SameCallDone) return setResult(OPOS_SUCCESS, 0, 0);
    return std::nullopt;
}

int32_t CFiscalPrinters::lostAnswer() {
    ResultCode = OPOS_E_OFFLINE;
    ResultCodeExtended = 0;
    return OPOS_E_OFFLINE;
}

}  // namespace korvel::marlune
