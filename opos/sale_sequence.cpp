/*
 * Carries each sale method from its entry checks to the adapter and turns the outcome into the
 * method's OPOS result. The usual path is run: enter settles the state, the method's check asks
 * SaleRule, the receipt is opened if the method wants that, and the method's act calls the
 * adapter. Totalling and cash go through the same stages by hand, because they also look for
 * waiting adjustments. An optional that holds a value ends the call with that value, even when it
 * is 0; an empty one lets it go on. Operations that book go through SaleSteps::book with a key
 * made from the call's arguments.
 */
#include "opos/sale_sequence.h"

#include "opos/lost_answer.h"
#include "platform/opos/result_codes.h"

namespace korvel::opos {

namespace {

constexpr int32_t kNoAdjustment = 0;

// Shared by the sale and its void; the method's name is part of the key, so that the two differ
// even with equal arguments.
std::string item_key(std::string_view method, const ItemArguments& call) {
    return call_key(method, call.description, call.price, call.quantity, call.vat_info, call.unit_price,
                    call.unit_name);
}

}  // namespace

SaleSequence::SaleSequence(SaleSteps& steps, SaleState state) : steps_(steps), state_(state) {}

std::optional<int32_t> SaleSequence::enter(std::string_view method, std::initializer_list<int32_t> printer_states,
                                           const std::string& call) {
    // The state list is left empty on purpose: the PrinterState is tested below, where the reason
    // can be worded. This step must come first, because it settles an earlier lost answer; state_
    // holds references, so the tests then read the values as they stand afterwards.
    if (auto answer = steps_.enter_state({}, call)) return answer;
    if (const Refusal wrong = SaleRule::wrong_state(method, state_.printer_state, printer_states, state_.receipt_begun))
        return steps_.wrong_state(*wrong);
    // The state alone is not enough: a receipt left open by an earlier program can be in state 2
    // and pass the test above.
    return refused(SaleRule::foreign_receipt(method, state_.printer_state, state_.receipt_begun));
}

std::optional<int32_t> SaleSequence::refused(const Refusal& refusal) {
    if (!refusal) return std::nullopt;
    return steps_.refuse(*refusal);
}

std::optional<int32_t> SaleSequence::refuse_pending_adjustment(std::string_view method, bool item_pending,
                                                               bool subtotal_pending) {
    return refused(SaleRule::pending_adjustment(method, item_pending, subtotal_pending));
}

// check runs only after enter, since the rule may be asked for only then, and act runs only after
// check, since it reads the SaleLine that check filled. Both therefore come in as callables rather
// than as finished values.
template <class Check, class Act>
int32_t SaleSequence::run(std::string_view method, const std::string& call, Opening opening, Check check, Act act) {
    if (auto answer = enter(method, {result_codes::FPTR_PS_FISCAL_RECEIPT}, call)) return *answer;
    if (auto answer = refused(check())) return *answer;
    // Opening comes after the check, so a refused item leaves no empty receipt open on the
    // printer.
    if (opening == Opening::IfNeeded)
        if (auto answer = steps_.open_receipt_if_needed()) return *answer;
    return act();
}

int32_t SaleSequence::item(const ItemArguments& call) {
    constexpr std::string_view kMethod = "PrintRecItem";
    const std::string key = item_key(kMethod, call);
    // Shared by reference between the two lambdas: the rule writes the line and the adapter call
    // reads it, so the price booked is the one that was checked.
    SaleLine line;
    return run(kMethod, key, Opening::IfNeeded, [&] { return rule().item(kMethod, call, line); }, [&] {
        return steps_.answer(steps_.book(Effect::Sale, key, kMethod, [&] {
            return steps_.adapter().sell(call.description, call.vat_info, line.unit_price, line.quantity,
                                         call.unit_name);
        }));
    });
}

int32_t SaleSequence::item_void(const ItemArguments& call) {
    constexpr std::string_view kMethod = "PrintRecItemVoid";
    const std::string key = item_key(kMethod, call);
    SaleLine line;
    return run(kMethod, key, Opening::None, [&] { return rule().item(kMethod, call, line); }, [&] {
        return steps_.answer(steps_.book(Effect::Sale, key, kMethod, [&] {
            // A void is a sale with the sign of the unit price turned and the quantity left
            // positive: 2 pieces at 3.50 go out as -35000 and 2000. The rule sees the positive
            // price, so the device's normal price range applies.
            return steps_.adapter().sell(call.description, call.vat_info, -line.unit_price, line.quantity,
                                         call.unit_name);
        }));
    });
}

// Nothing is booked yet, so there is no key and no book(): the adapter holds the adjustment for
// the next sale. Until then total and cash refuse to go on.
int32_t SaleSequence::item_adjustment(const AdjustmentArguments& call) {
    constexpr std::string_view kMethod = "PrintRecItemAdjustment";
    return run(kMethod, {}, Opening::None, [&] { return rule().adjustment(kMethod, call.type, call.amount); },
               [&] {
                   return steps_.answer(
                       steps_.adapter().setAdjustmentOnNextSale(call.type, call.amount, call.description));
               });
}

// A void takes back the adjustment still waiting for the next item; it never gives one.
int32_t SaleSequence::item_adjustment_void(const AdjustmentArguments& call) {
    constexpr std::string_view kMethod = "PrintRecItemAdjustmentVoid";
    return run(kMethod, {}, Opening::None, [&] { return rule().adjustment(kMethod, call.type, call.amount); }, [&] {
        // The adapter compares type and amount with what it holds; false means there was nothing
        // matching to take back, which is refused rather than answered as success.
        if (!steps_.adapter().cancelAdjustmentOnNextSale(call.type, call.amount))
            return steps_.refuse(SaleRule::nothing_to_void(kMethod, call.type, call.amount));
        return steps_.answer(0);
    });
}

int32_t SaleSequence::void_item(const VoidItemArguments& call) {
    constexpr std::string_view kMethod = "PrintRecVoidItem";
    const std::string key = call_key(kMethod, call.description, call.amount, call.quantity, call.adjustment_type,
                                     call.adjustment, call.vat_info);
    SaleLine line;
    return run(kMethod, key, Opening::None, [&] { return rule().voided_item(call, line); }, [&] {
        const bool text_after_line = rule().device().family.sale_order.void_item_text_after_line;
        // The adjustment has to be handed over before the sale, because the adapter applies it to
        // the next one. If the adapter does not take it, the call ends here and no line is booked.
        if (call.adjustment_type != kNoAdjustment) {
            const std::u16string_view text = text_after_line ? call.description : u"";
            if (const int32_t r = steps_.adapter().setAdjustmentOnNextSale(call.adjustment_type, call.adjustment, text))
                return steps_.answer(r);
        }
        // The counterpart of the choice above: the description goes with the line on one kind of
        // device and with the adjustment on the other, so that it is not printed twice.
        const std::u16string_view text = text_after_line ? u"" : call.description;
        return steps_.answer(steps_.book(
            Effect::Sale, key, kMethod,
            [&] { return steps_.adapter().sell(text, call.vat_info, -line.unit_price, line.quantity, u""); }));
    });
}

int32_t SaleSequence::subtotal_adjustment(const AdjustmentArguments& call) {
    constexpr std::string_view kMethod = "PrintRecSubtotalAdjustment";
    const std::string key = call_key(kMethod, call.type, call.description, call.amount);
    return run(kMethod, key, Opening::None, [&] { return rule().adjustment(kMethod, call.type, call.amount); }, [&] {
        const int32_t held = steps_.adapter().setAdjustmentOnNextSubtotal(call.type, call.amount, call.description);
        // Devices without this setting only hold the adjustment until a later subtotal, so nothing
        // is booked yet. A failed hand-over must also stop here, or the subtotal would be taken
        // without its adjustment.
        if (held != 0 || !rule().device().family.sale_order.subtotal_with_adjustment) return steps_.answer(held);
        // The subtotal is what puts the adjustment into the receipt, so this is the part that runs
        // under book().
        return steps_.answer(
            steps_.book(Effect::Adjustment, key, kMethod, [&] { return steps_.adapter().subtotal(); }));
    });
}

int32_t SaleSequence::refund(std::u16string_view description, int64_t amount, int32_t vat_info) {
    constexpr std::string_view kMethod = "PrintRecRefund";
    const std::string key = call_key(kMethod, description, amount, vat_info);
    // The amount goes to the adapter as given, without the turned sign of the voids:
    // refundInReceipt is an operation of its own.
    return run(kMethod, key, Opening::None, [&] { return rule().refund(amount, vat_info); }, [&] {
        return steps_.answer(steps_.book(Effect::Sale, key, kMethod, [&] {
            return steps_.adapter().refundInReceipt(description, amount, vat_info);
        }));
    });
}

int32_t SaleSequence::total(int64_t total, int64_t payment, std::u16string_view description) {
    constexpr std::string_view kMethod = "PrintRecTotal";
    const std::string key = call_key(kMethod, total, payment, description);
    // State 3 is taken too, so that a receipt can be paid in several parts.
    if (auto answer = enter(kMethod, {result_codes::FPTR_PS_FISCAL_RECEIPT, result_codes::FPTR_PS_FISCAL_RECEIPT_TOTAL},
                            key))
        return *answer;
    // Tested before the payment goes out, because a payment would move the receipt past the point
    // where a waiting adjustment could still be used.
    if (auto answer = refuse_pending_adjustment(kMethod, steps_.adapter().saleAdjustmentPending(),
                                                steps_.adapter().subtotalAdjustmentPending()))
        return *answer;
    if (auto answer = refused(rule().amount(AmountKind::Payment, "PrintRecTotal: the payment", payment))) return *answer;
    return steps_.answer(steps_.book(Effect::Payment, key, kMethod, [&] {
        int64_t due = 0;
        if (const int32_t result = steps_.adapter().total(u"", description, payment, due)) return result;
        // Reached only when the adapter took the payment. If 12.00 is owed and 5.00 is paid, due
        // is 70000 and the receipt goes to state 3, where the next PrintRecTotal is accepted; with
        // nothing left it goes to state 4.
        steps_.paid(due > 0 ? result_codes::FPTR_PS_FISCAL_RECEIPT_TOTAL : result_codes::FPTR_PS_FISCAL_RECEIPT_ENDING,
                    due);
        return 0;
    }));
}

int32_t SaleSequence::cash(int64_t amount) {
    constexpr std::string_view kMethod = "PrintRecCash";
    // Read before enter because it is part of the key: the same amount as cash in and as cash out
    // must count as different calls.
    const int32_t type = steps_.receipt_type();
    const std::string key = call_key(kMethod, int64_t{type}, amount);
    if (auto answer = enter(kMethod, {result_codes::FPTR_PS_FISCAL_RECEIPT}, key)) return *answer;
    // PrinterState 2 does not tell a cash receipt from a sale, so the type is tested separately;
    // every other type is refused here, which leaves cash_in below with only two cases.
    if (type != result_codes::FPTR_RT_CASH_IN && type != result_codes::FPTR_RT_CASH_OUT)
        return steps_.wrong_state("PrintRecCash: the receipt begun is no cash-in or cash-out receipt; begin one with "
                                  "FiscalReceiptType set to cash in or cash out");
    if (auto answer = refuse_pending_adjustment(kMethod, steps_.adapter().saleAdjustmentPending(),
                                                steps_.adapter().subtotalAdjustmentPending()))
        return *answer;
    const bool cash_in = type == result_codes::FPTR_RT_CASH_IN;
    const AmountKind kind = cash_in ? AmountKind::CashIn : AmountKind::CashOut;
    if (auto answer = refused(rule().amount(kind, "PrintRecCash: the amount", amount))) return *answer;
    // The range was tested on the amount as given, and only here does the sign carry the
    // direction: 50.00 goes out as 500000 for cash in and as -500000 for cash out.
    const int32_t result = steps_.book(cash_in ? Effect::CashIn : Effect::CashOut, key, kMethod,
                                       [&] { return steps_.adapter().cashInOut(cash_in ? amount : -amount); });
    // Depends on the result of book(), not on the adapter call alone, so a failed booking leaves
    // the receipt standing as begun.
    if (result == 0) steps_.cash_receipt_ended();
    return steps_.answer(result);
}

}  // namespace korvel::opos
