#pragma once
// The part of a service object's sale steps that is the same for both service objects: the sale
// sequence over them, the steps that run the object's own guard, booking, refusals and answers, and
// those that touch only the property record and the lost answers. A service object's steps derive
// from this and give the rest (SaleSteps): its adapter, its device's rule and the end of a cash
// receipt.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "opos/lost_answer.h"
#include "opos/sale_sequence.h"

namespace korvel::opos {

// SO holds the shared property record (FiscalProperties), `receiptBegun` and its lost answers
// `lost_` (LostAnswers), and gives
//   enter(printer_states, call), book(effect, call, method, operation), finish(adapter_result),
//   refuse(reason), keepReason(reason), wrongState() (these four from its StateGuard) and
//   openReceiptIfNeeded()
// as SaleSteps describes enter_state, book, answer, refuse, wrong_state and open_receipt_if_needed.
template <class SO>
class ServiceSaleSteps : public SaleSteps {
public:
    explicit ServiceSaleSteps(SO& so) : so_(so), sequence_(*this, {so.PrinterState, so.receiptBegun}) {}
    SaleSequence* operator->() { return &sequence_; }

protected:
    std::optional<int32_t> enter_state(std::initializer_list<int32_t> printer_states,
                                       const std::string& call) override {
        return so_.enter(printer_states, call);
    }
    int32_t book(Effect effect, const std::string& call, std::string_view method,
                 const std::function<int32_t()>& operation) override {
        return so_.book(effect, call, method, operation);
    }
    int32_t refuse(const std::string& reason) override { return so_.refuse(reason); }
    int32_t wrong_state(const std::string& reason) override {
        so_.keepReason(reason);
        return so_.wrongState();
    }
    int32_t answer(int32_t adapter_result) override { return so_.finish(adapter_result); }
    std::optional<int32_t> open_receipt_if_needed() override { return so_.openReceiptIfNeeded(); }
    void paid(int32_t printer_state, int64_t due) override {
        so_.PrinterState = printer_state;
        so_.lost_.paid_leaving(due);
    }
    int32_t receipt_type() const override { return so_.FiscalReceiptType; }

    SO& so_;

private:
    SaleSequence sequence_;
};

}  // namespace korvel::opos
