#pragma once
// After a call whose answer was lost on every attempt, the service object asks the printer what
// it has booked before it answers: the call was carried out when the printer's receipt shows
// its effect. Both service objects keep what they knew of the printer's receipt before each
// call here, settle a lost answer with it, and keep a loss that the printer could not settle
// yet until it can be reached again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "opos/adapter_results.h"
#include "platform/opos/result_codes.h"

namespace korvel::opos {

// What the printer says of its receipts.
struct PrinterReceipt {
    bool fiscal_open = false;
    bool non_fiscal_open = false;
    int32_t sales = 0;   // sale lines of the open fiscal receipt
    int64_t amount = 0;  // its total, OPOS currency
    int64_t tender = 0;  // paid of it so far, OPOS currency

    // The OPOS PrinterState it stands for: 1 monitor, 2 fiscal receipt, 3 total (still due),
    // 4 ending, 9 non-fiscal.
    int32_t printer_state() const;
};

// What a call does to the printer when the printer carries it out.
// Adjustment: a discount or surcharge on the subtotal, which moves the receipt's sum. CashIn and
// CashOut move the day's service cash, DailyClosure (a Z report) adds a fiscal-memory record:
// they leave no receipt behind, so the printer's counts of them tell.
enum class Effect {
    OpenFiscal,
    Sale,
    Adjustment,
    Payment,
    CloseFiscal,
    CancelFiscal,
    OpenNonFiscal,
    CloseNonFiscal,
    CashIn,
    CashOut,
    DailyClosure,
};

// The effects that the printer's receipt does not show: a count of the printer's tells them.
constexpr bool counted(Effect effect) {
    return effect == Effect::CashIn || effect == Effect::CashOut || effect == Effect::DailyClosure;
}

// What an OPOS object knows of its receipt, as the printer's receipt changes it.
struct ReceiptStanding {
    int32_t printer_state = FPTR_PS_MONITOR;
    bool receipt_begun = false;   // this object's BeginFiscalReceipt began it
    bool receipt_opened = false;  // the printer's fiscal receipt is open for it
};
// The standing after the printer's receipt was read to settle a lost answer: PrinterState follows
// the printer, except for a receipt begun here whose opening waits for its first line (or was
// lost with it), which the printer cannot show yet.
ReceiptStanding follow_printer(const ReceiptStanding& now, const PrinterReceipt& printer);

// What settling needs of a service object's printer adapter.
class ReceiptPrinter {
public:
    virtual ~ReceiptPrinter() = default;
    // The last printer command's request went out and no good answer came back on any attempt:
    // the printer may have carried it out or not.
    virtual bool answerLost() { return false; }
    // Some attempt of the last printer command brought bytes of an answer, good or broken: the
    // printer is there, whatever became of its answer.
    virtual bool answerHeard() { return false; }
    // The printer's receipts as the printer says now: 0, or the failure when it cannot be read.
    virtual int32_t readPrinterReceipt(PrinterReceipt& receipt) { return kExchangeFailed; }
    // The printer's count of a counted() effect: the day's service cash put in (CashIn) or taken
    // out (CashOut), OPOS currency, or the number of the last daily closure (DailyClosure).
    virtual int32_t readCount(Effect effect, int64_t& count) { return kExchangeFailed; }
    // What the sale line of the last call that books one adds to the receipt's sum (OPOS
    // currency), when the printer books exactly that however it rounds; none when not known.
    virtual std::optional<int64_t> lineAmount() { return std::nullopt; }
    // A call of that effect whose answer was lost was carried out: what the adapter does after
    // that call's good answer (a held adjustment used up, its text line) is done now.
    virtual void carriedOutAfterLoss(Effect effect) {}
};

// The result of a booking call whose answer was lost and that the printer did not show carried
// out (or could not be read): the service object answers it as 108, with the settlement's reason.
inline constexpr int32_t kLostAnswerResult = -1001;

// What settling found: the printer's receipt when it could be read (the service object follows
// it: PrinterState and its receipt flags), the effect of an earlier call found carried out (the
// service object follows it as it would have followed that call's good answer), and why the call
// answers 108 when it does.
struct Settlement {
    std::optional<PrinterReceipt> printer{};
    std::optional<Effect> carried_out{};
    std::string reason{};
};

// Why a call answered 108, in the same words on every device.
std::string lost_answer_reason(std::string_view device, std::string_view method);
// A Close from another thread ended the wait for the answer to `method`.
std::string closed_during_reason(std::string_view device, std::string_view method);
std::string unsettled_reason(std::string_view device);
std::string unread_reason(std::string_view device, std::string_view method);
std::string reset_unanswered_reason(std::string_view device);
// `printerState`: the state the printer was found in, when its receipt was read.
std::string settled_not_done_reason(std::string_view device, std::string_view method,
                                   std::optional<int32_t> printerState);

class LostAnswers {
public:
    // Runs a printer operation that books (`effect`), named by `call` (call_key) and `method`:
    // the printer is read first where what it has is not known well enough to settle a lost
    // answer, and a lost answer is settled with the printer. 0 when the printer carried the
    // call out, the operation's failure when it refused, else kLostAnswerResult. When that first
    // read fails nothing is sent: the read's failure when the printer refused it, else
    // kLostAnswerResult.
    template <class Operation>
    int32_t book(ReceiptPrinter& printer, Effect effect, const std::string& call, std::string_view method,
                 std::string_view device, Settlement& settlement, Operation&& operation) {
        if (const int32_t unread = prepare(printer, effect); unread != 0) {
            // Without what the printer has, a lost answer could not be settled: nothing is sent.
            if (!printer.answerLost()) return unread;
            settlement.reason = unread_reason(device, method);
            return kLostAnswerResult;
        }
        const int32_t result = operation();
        if (result == 0) {
            carried_out(effect, effect == Effect::Sale ? printer.lineAmount() : std::nullopt);
            return 0;
        }
        if (!printer.answerLost()) return result;
        return settle_loss(printer, effect, call, method, device, settlement);
    }
    // Settles a loss kept from an earlier call before `call` goes through: GoOn when there is
    // none or it is settled now, Unreachable while the printer cannot be read (nothing is
    // sent; the call answers 108), SameCallDone when it was this same call, carried out (the
    // call answers 0 and is not made twice). What settling found is kept until the next call
    // that books (a non-empty `call`), so a call that books nothing in between (a read, a
    // property) leaves the retry its answer.
    enum class Earlier { GoOn, Unreachable, SameCallDone };
    Earlier settle_earlier(ReceiptPrinter& printer, const std::string& call, std::string_view device,
                           Settlement& settlement);

    // Before a call of that effect: true when what the printer has is not known well enough to
    // tell afterwards whether the call was carried out; the caller then reads the printer and
    // passes it to learned().
    bool needs_reading(Effect effect) const;
    void learned(const PrinterReceipt& receipt);
    // A call of that effect was answered by the printer as carried out; a sale's `line` is
    // what it added to the receipt's sum, when that is exactly known (ReceiptPrinter::lineAmount).
    void carried_out(Effect effect, std::optional<int64_t> line = std::nullopt);
    // A payment the printer answered left `due` to pay (OPOS currency; 0 or less: all paid).
    void paid_leaving(int64_t due) { due_after_payment_ = due; }
    // The printer's receipt is no longer known (a call without an effect here failed, or the
    // device was enabled afresh).
    void forget() { known_.reset(); }

    // The answer of a call of that effect was lost and the printer now says `now`: true when
    // the call was carried out. What is known follows the printer.
    bool settle(Effect effect, const PrinterReceipt& now);

    // A lost answer that the printer could not settle: `call` names the call and its arguments.
    // What was known before the call is kept with it, whatever comes between.
    void keep_unsettled(Effect effect, std::string call) {
        unsettled_ = Unsettled{effect, std::move(call), known_, count_before_};
    }
    // A lost answer waits to be settled with the printer.
    bool unsettled() const { return unsettled_.has_value(); }

    // A read of the printer's receipt books nothing, so it is made again while its answer is
    // lost and the printer was heard (its answer came damaged or refused), for at most this long
    // from the first (as long as one answer byte may take) and at most this many reads (the
    // hundred attempts a link gives a command whose answer may be lost, two to a read). A
    // printer that sent nothing is read once.
    static constexpr uint32_t kReadingMs = 120000;
    static constexpr int kMaxReads = 50;

private:
    struct Known {
        PrinterReceipt receipt;
        bool exact_tender = true;    // false after a payment: then what was left to pay tells
        bool exact_amount = true;    // receipt.amount is the printer's: read, or grown by exact lines only
        std::optional<int64_t> due{};  // left to pay after the last payment, as the printer answered it
    };
    // What the printer had before a call: its receipt as known, and the count of a counted() effect.
    struct Before {
        std::optional<Known> known;
        std::optional<int64_t> count;
    };
    struct Unsettled {
        Effect effect;
        std::string call;
        std::optional<Known> known;
        std::optional<int64_t> count;
    };
    // An earlier call's lost answer as the printer settled it, kept for the next call that books.
    struct Outcome {
        std::string call;
        bool carried_out = false;
    };

    // Reads the printer first where needs_reading(effect), and the count of a counted() effect:
    // 0, or the failure of that read.
    int32_t prepare(ReceiptPrinter& printer, Effect effect);
    int32_t settle_loss(ReceiptPrinter& printer, Effect effect, const std::string& call, std::string_view method,
                        std::string_view device, Settlement& settlement);
    bool settle(Effect effect, const PrinterReceipt& now, const std::optional<Known>& before);
    // A read of the printer, made again while the printer answers (kReadingMs, kMaxReads).
    template <class Read>
    static int32_t read_again(ReceiptPrinter& printer, Read&& read);
    // Reads the printer for a lost answer of that effect and settles it against what the printer
    // had before the call: whether the call was carried out, nothing when the printer cannot be read.
    std::optional<bool> settle_with_printer(ReceiptPrinter& printer, Effect effect, const Before& before,
                                            Settlement& settlement);

    std::optional<Known> known_;
    std::optional<int64_t> due_after_payment_;
    std::optional<int64_t> count_before_;  // the printer's count before the counted() call being made
    std::optional<Unsettled> unsettled_;
    std::optional<Outcome> outcome_;
};

std::string to_key_part(int64_t value);
std::string to_key_part(std::u16string_view text);

// The name of a call with its arguments, to tell the same call made again.
template <class... Args>
std::string call_key(std::string_view method, const Args&... args) {
    std::string key(method);
    ((key += '|', key += to_key_part(args)), ...);
    return key;
}

}  // namespace korvel::opos
