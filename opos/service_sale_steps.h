#pragma once
// The part of a service object's sale steps that is the same for both service objects: the sale
// sequence over them, and the steps that touch only the property record and the lost answers.
// A service object's steps derive from this and give the rest (SaleSteps).
#include <cstdint>

#include "opos/lost_answer.h"
#include "opos/sale_sequence.h"

namespace korvel::opos {

// SO holds the shared property record (FiscalProperties) and `receiptBegun`.
template <class SO>
class ServiceSaleSteps : public SaleSteps {
public:
    ServiceSaleSteps(SO& so, LostAnswers& lost) :
        so_(so), lost_(lost), sequence_(*this, {so.PrinterState, so.receiptBegun}) {}
    SaleSequence* operator->() { return &sequence_; }

protected:
    void paid(int32_t printer_state, int64_t due) override {
        so_.PrinterState = printer_state;
        lost_.paid_leaving(due);
    }
    int32_t receipt_type() const override { return so_.FiscalReceiptType; }

    SO& so_;

private:
    LostAnswers& lost_;
    SaleSequence sequence_;
};

}  // namespace korvel::opos
