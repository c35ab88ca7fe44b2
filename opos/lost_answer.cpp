/*
 * Decides whether a printer call took effect after its answer was lost, by comparing what the
 * printer held before the call with what it says now. `prepare` reads the printer where `known_`
 * is too vague or a count is needed, `carried_out` keeps `known_` current after good answers, and
 * `settle_loss` reads again after a lost one. If that read fails too, the call is kept in
 * `unsettled_` with its earlier state, and `settle_earlier` must run before the next booking to
 * resolve it.
 */
#include "opos/lost_answer.h"

#include <utility>

#include "opos/printer_line.h"
#include "platform/opos/result_codes.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/stop.h"

namespace korvel::opos {

int32_t PrinterReceipt::printer_state() const {
    // What is paid picks the state: a receipt of 1000 is a fiscal receipt with 0 paid, in total
    // with 400 and ending with 1000 or more.
    if (fiscal_open) return tender <= 0 ? FPTR_PS_FISCAL_RECEIPT : tender < amount ? FPTR_PS_FISCAL_RECEIPT_TOTAL : FPTR_PS_FISCAL_RECEIPT_ENDING;
    return non_fiscal_open ? FPTR_PS_NONFISCAL : FPTR_PS_MONITOR;
}

ReceiptStanding follow_printer(const ReceiptStanding& now, const PrinterReceipt& printer) {
    constexpr int32_t kMonitor = 1, kFiscalReceipt = 2, kNonFiscal = 9;
    const int32_t state = printer.printer_state();
    // This must come before the copy below: a printer in monitor state would otherwise clear
    // `receipt_begun`, and the receipt begun here would be forgotten before its first line.
    if (state == kMonitor && now.printer_state == kFiscalReceipt && now.receipt_begun && !now.receipt_opened)
        return now;  // begun here, its opening still to come with the first line
    ReceiptStanding next = now;
    if (state != kMonitor && state != kNonFiscal && now.printer_state == kMonitor)
        next.receipt_begun = true;  // this object's opening, whose answer was lost
    if (state == kMonitor) next.receipt_begun = false;
    next.receipt_opened = printer.fiscal_open;
    next.printer_state = state;
    return next;
}

bool LostAnswers::needs_reading(Effect effect) const {
    switch (effect) {
        case Effect::Sale: return !known_;
        case Effect::Adjustment: return !known_ || !known_->exact_amount;  // a lost one is told by the sum
        // After an answered payment the tender is no longer exact, but the `due` that came with it
        // is enough to compare against.
        case Effect::Payment: return !known_ || (!known_->exact_tender && !known_->due);
        default: return false;  // told by whether a receipt is open
    }
}

void LostAnswers::learned(const PrinterReceipt& receipt) { known_ = Known{.receipt = receipt}; }

void LostAnswers::carried_out(Effect effect, std::optional<int64_t> line) {
    // Taken and cleared for every effect, so an amount given to `paid_leaving` counts only for the
    // first call carried out after it.
    const std::optional<int64_t> due = due_after_payment_;
    due_after_payment_.reset();
    switch (effect) {
        // A newly opened receipt starts from exact zeros, so its first sale can be settled without
        // reading the printer beforehand.
        case Effect::OpenFiscal: known_ = Known{.receipt = PrinterReceipt{.fiscal_open = true}}; break;
        case Effect::CloseFiscal:
        case Effect::CancelFiscal: known_ = Known{.receipt = PrinterReceipt{}}; break;
        case Effect::Sale:
            if (known_) {
                ++known_->receipt.sales;
                if (line)
                    known_->receipt.amount += *line;
                else
                    known_->exact_amount = false;
            }
            break;
        case Effect::Payment:
            if (known_) {
                known_->exact_tender = false;
                known_->due = due;
            }
            break;
        case Effect::Adjustment:  // the sum after it is the printer's own reckoning
            if (known_) known_->exact_amount = false;
            break;
        case Effect::OpenNonFiscal:
        case Effect::CloseNonFiscal:
        case Effect::CashIn:
        case Effect::CashOut:
        case Effect::DailyClosure: break;
    }
}

bool LostAnswers::settle(Effect effect, const PrinterReceipt& now) { return settle(effect, now, known_); }

bool LostAnswers::settle(Effect effect, const PrinterReceipt& now, const std::optional<Known>& before) {
    known_ = Known{.receipt = now};
    switch (effect) {
        case Effect::OpenFiscal: return now.fiscal_open;
        case Effect::CloseFiscal:
        case Effect::CancelFiscal: return !now.fiscal_open;
        case Effect::OpenNonFiscal: return now.non_fiscal_open;
        case Effect::CloseNonFiscal: return !now.non_fiscal_open;
        // The number of lines tells, whatever the amount: with 2 lines before, 3 now means the
        // sale was booked and 2 means it was not.
        case Effect::Sale: return before && now.fiscal_open && now.sales > before->receipt.sales;
        case Effect::Adjustment: return before && now.fiscal_open && now.amount != before->receipt.amount;
        case Effect::Payment:
            if (!before || !now.fiscal_open) return false;
            if (before->exact_tender) return now.tender > before->receipt.tender;
            // On a receipt of 1000 with 600 left after the last answered payment, a lost payment
            // of 300 leaves 1000 - 700 = 300, which is less than 600, so it was booked; 600 still
            // left means it was not.
            return before->due && now.amount - now.tender < *before->due;
        case Effect::CashIn:
        case Effect::CashOut:
        case Effect::DailyClosure: break;  // told by the printer's counts, not its receipt
    }
    return false;
}

int32_t LostAnswers::prepare(ReceiptPrinter& printer, Effect effect) {
    // Cleared first, so that a count from an earlier call cannot settle this one when the new read
    // fails.
    count_before_.reset();
    if (counted(effect)) {
        int64_t count = 0;
        const int32_t result = read_again(printer, [&] { return printer.readCount(effect, count); });
        if (result == 0) count_before_ = count;
        return result;
    }
    if (!needs_reading(effect)) return 0;
    PrinterReceipt now;
    const int32_t result = read_again(printer, [&] {
        // Emptied for each attempt, so that no field of a failed read is left in the next one's
        // result.
        now = PrinterReceipt{};
        return printer.readPrinterReceipt(now);
    });
    if (result == 0) learned(now);
    return result;
}

template <class Read>
int32_t LostAnswers::read_again(ReceiptPrinter& printer, Read&& read) {
    const uint32_t start = rtl::GetTickCount();
    for (int reads = 1;; ++reads) {
        const int32_t result = read();
        // The time is looked at between reads, so a read in progress is not cut short. The
        // unsigned subtraction survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x10 it
        // gives 32 ms.
        if (result == 0 || !printer.answerLost() || !printer.answerHeard() || reads == kMaxReads ||
            rtl::GetTickCount() - start >= kReadingMs)
            return result;
    }
}

// Nothing means that the printer could not be read and the loss stays open; false means that it
// was read and does not show the effect. Callers must keep the two apart, since only false lets
// the call be made again.
std::optional<bool> LostAnswers::settle_with_printer(ReceiptPrinter& printer, Effect effect, const Before& before,
                                                     Settlement& settlement) {
    bool carried = false;
    if (counted(effect)) {
        int64_t count = 0;
        if (read_again(printer, [&] { return printer.readCount(effect, count); }) != 0) return std::nullopt;
        carried = before.count && count > *before.count;
    } else {
        PrinterReceipt now;
        const int32_t result = read_again(printer, [&] {
            now = PrinterReceipt{};
            return printer.readPrinterReceipt(now);
        });
        if (result != 0) return std::nullopt;
        // Handed over before the verdict, so the service object can follow the receipt even when
        // the call was not carried out.
        settlement.printer = now;
        carried = settle(effect, now, before.known);
    }
    if (!carried) return false;
    printer.carriedOutAfterLoss(effect);
    return true;
}

int32_t LostAnswers::settle_loss(ReceiptPrinter& printer, Effect effect, const std::string& call,
                                 std::string_view method, std::string_view device, Settlement& settlement) {
    // A Close ended the wait: the device is closing, so the printer is not read now, and no read
    // queues behind the printer's wait in its server.
    if (rtl::stop_requested()) {
        // There is room for one loss: another would replace it, which is why `settle_earlier` has
        // to come before the next booking.
        keep_unsettled(effect, call);
        settlement.reason = closed_during_reason(device, method);
        return kLostAnswerResult;
    }
    // The braces copy `known_`, because `settle` overwrites it with the new receipt before it
    // compares.
    const std::optional<bool> carried = settle_with_printer(printer, effect, {known_, count_before_}, settlement);
    if (!carried) {
        keep_unsettled(effect, call);
        settlement.reason = lost_answer_reason(device, method);
        return kLostAnswerResult;
    }
    if (*carried) return 0;
    settlement.reason = settled_not_done_reason(
        device, method, settlement.printer ? std::optional(settlement.printer->printer_state()) : std::nullopt);
    return kLostAnswerResult;
}

LostAnswers::Earlier LostAnswers::settle_earlier(ReceiptPrinter& printer, const std::string& call,
                                                 std::string_view device, Settlement& settlement) {
    if (unsettled_) {
        const Unsettled lost = *unsettled_;
        // Compares with the state kept with the loss, as `known_` may have changed since.
        const std::optional<bool> carried =
            settle_with_printer(printer, lost.effect, {lost.known, lost.count}, settlement);
        if (!carried) {
            settlement.reason = unsettled_reason(device);
            return Earlier::Unreachable;
        }
        unsettled_.reset();
        outcome_ = Outcome{lost.call, *carried};
        if (*carried) settlement.carried_out = lost.effect;
    }
    if (call.empty() || !outcome_) return Earlier::GoOn;
    // Taken out on use, so it answers one booking call. If call A was lost but carried out, the
    // next A gets SameCallDone and the one after it is sent as a new booking; a different call B
    // in between drops the outcome.
    const Outcome outcome = *std::exchange(outcome_, std::nullopt);
    return outcome.carried_out && outcome.call == call ? Earlier::SameCallDone : Earlier::GoOn;
}

// Narrower integers convert to this overload, so equal values give the same key text whatever
// their width.
std::string to_key_part(int64_t value) { return std::to_string(value); }

std::string to_key_part(std::u16string_view text) { return rtl::utf16_to_utf8(text); }

// The advice to repeat the same arguments rests on `settle_earlier`, which compares keys: changed
// arguments would pass as a new call and be booked.
std::string lost_answer_reason(std::string_view device, std::string_view method) {
    return std::string(device) + ": the printer's answer to " + std::string(method) +
           " was lost and the printer cannot be reached to tell whether it carried the call out: " +
           unanswered_check(device) + "; then make the same call with the same arguments: it first "
           "reads the printer's receipt, and answers 0 without booking it again when the printer had carried it "
           "out; book it in no other way";
}

std::string closed_during_reason(std::string_view device, std::string_view method) {
    return std::string(device) + ": the device was closed while " + std::string(method) +
           " waited for the printer's answer, so it is not known whether the printer carried it out: once the "
           "device is open and enabled again, read PrinterState (the printer's receipt) before making the call "
           "again; book it in no other way";
}

std::string unsettled_reason(std::string_view device) {
    return std::string(device) +
           ": the printer still cannot be reached to tell what it did with the call whose answer was lost; "
           "nothing was sent: " +
           unanswered_check(device);
}

std::string unread_reason(std::string_view device, std::string_view method) {
    return std::string(device) + ": " + std::string(method) +
           ": the printer cannot be reached to read its receipt first, which tells afterwards whether it carried "
           "the call out; nothing was sent: " +
           unanswered_check(device) + "; then make the call again";
}

std::string reset_unanswered_reason(std::string_view device) {
    return std::string(device) +
           ": ResetPrinter: the printer did not answer a step of the reset, so nothing that books followed it: "
           "an open receipt stays open on the printer (neither closed nor paid); " +
           unanswered_check(device) + "; then call ResetPrinter again";
}

// `printerState` is empty for counted effects, which are settled without reading the receipt.
std::string settled_not_done_reason(std::string_view device, std::string_view method,
                                   std::optional<int32_t> printerState) {
    return std::string(device) + ": the printer's answer to " + std::string(method) +
           " was lost; the printer was read again and did not carry the call out" +
           (printerState ? " (PrinterState is " + std::to_string(*printerState) + ")" : "") + ": it may be made again";
}

}  // namespace korvel::opos
