#pragma once
// The sale methods of both fiscal-printer service objects as one sequence: the method's
// PrinterState, every argument through the sale rule, the printer's receipt opened where the method
// opens it, and only then the adapter's operation, so that nothing reaches the printer for a call
// the rule refuses. A service object gives the steps that are its own (SaleSteps); the device's
// record says where its sequence differs (DeviceFamily::sale_order).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "opos/lost_answer.h"
#include "opos/printer_adapter.h"
#include "opos/sale_rule.h"

namespace korvel::opos {

// What a service object does for the sale sequence; the printer's part of a sale goes to the
// object's adapter (PrinterAdapter). The steps answer the method's OPOS result, or none to go on.
class SaleSteps {
public:
    virtual ~SaleSteps() = default;

    // The guard, the locked printer, an earlier lost answer settled; with `printer_states`, also
    // the PrinterState the method needs. `call` (call_key) names a call that books: when the earlier lost answer was
    // that same call, carried out, the answer is 0 and nothing is sent again.
    virtual std::optional<int32_t> enter_state(std::initializer_list<int32_t> printer_states,
                                               const std::string& call) = 0;
    // Runs `operation`, an adapter operation that books into the receipt (a line, a subtotal's
    // adjustment), with a lost answer settled with the printer before the method answers
    // (LostAnswers::book).
    virtual int32_t book(Effect effect, const std::string& call, std::string_view method,
                         const std::function<int32_t()>& operation) = 0;
    // 106, with the reason logged and kept in ErrorString.
    virtual int32_t refuse(const std::string& reason) = 0;
    // 114 with the wrong-state code, the reason logged and kept in ErrorString.
    virtual int32_t wrong_state(const std::string& reason) = 0;
    // The method's answer to an adapter result: 114 with it, or 0.
    virtual int32_t answer(int32_t adapter_result) = 0;
    // Opens the printer's fiscal receipt of the current receipt when it is not open yet.
    virtual std::optional<int32_t> open_receipt_if_needed() = 0;
    // The device's rule, with the decimals its printer keeps; asked for once the state is entered.
    virtual SaleRule sale_rule() const = 0;
    // The object's adapter; asked for once the state is entered.
    virtual PrinterAdapter& adapter() = 0;

    // The printer took a payment that left `due` to pay; the receipt is now in `printer_state`.
    virtual void paid(int32_t printer_state, int64_t due) = 0;
    // FiscalReceiptType of the receipt begun.
    virtual int32_t receipt_type() const = 0;
    // The printer booked the cash of a cash-in or cash-out receipt, which ends it.
    virtual void cash_receipt_ended() = 0;
};

// The service object's state that the sequence reads, as it stands when read.
struct SaleState {
    const int32_t& printer_state;
    // This object's BeginFiscalReceipt began the receipt that PrinterState 2 to 4 stands for.
    const bool& receipt_begun;
};

class SaleSequence {
public:
    SaleSequence(SaleSteps& steps, SaleState state);

    // The start of every method that books into the receipt: the PrinterState it needs, and no
    // receipt that this object did not begin; `call` as for SaleSteps::enter_state.
    std::optional<int32_t> enter(std::string_view method, std::initializer_list<int32_t> printer_states,
                                 const std::string& call = {});
    // 106 with the reason, when there is one.
    std::optional<int32_t> refused(const Refusal& refusal);
    // 106 when totalling or ending the receipt would lose an adjustment waiting for the next item
    // sold or the next subtotal.
    std::optional<int32_t> refuse_pending_adjustment(std::string_view method, bool item_pending,
                                                     bool subtotal_pending);
    SaleRule rule() const { return steps_.sale_rule(); }

    int32_t item(const ItemArguments& call);       // PrintRecItem
    int32_t item_void(const ItemArguments& call);  // PrintRecItemVoid
    int32_t item_adjustment(const AdjustmentArguments& call);
    int32_t item_adjustment_void(const AdjustmentArguments& call);
    int32_t void_item(const VoidItemArguments& call);  // PrintRecVoidItem
    int32_t subtotal_adjustment(const AdjustmentArguments& call);
    int32_t refund(std::u16string_view description, int64_t amount, int32_t vat_info);
    int32_t total(int64_t total, int64_t payment, std::u16string_view description);  // PrintRecTotal
    int32_t cash(int64_t amount);                                                     // PrintRecCash

private:
    enum class Opening { None, IfNeeded };
    template <class Check, class Act>
    int32_t run(std::string_view method, const std::string& call, Opening opening, Check check, Act act);

    SaleSteps& steps_;
    const SaleState state_;
};

}  // namespace korvel::opos
