#pragma once
// Fiscal receipt: open (also as an invoice), payment, fiscal text, close and the invoice client
// data (commands 48, 53, 54, 56 and 57), as the models that share them have them.
#include <cstddef>

#include "drivers/engine/row.h"
#include "drivers/engine/rules.h"

namespace korvel::engine::family {

struct ReceiptLimits {
    size_t fiscal_text = 46;  // the bytes of a fiscal text line (CMD_54_0_0)
    // The rules of a payment's amount.
    Rules amount_in = {present(-10500), amount(-10506).at_most("999999999.00", -10506), real(-10505)};
    bool payment_lines_required = false;  // the two text lines of a payment may not be empty
};

RowList receipt_rows(const ReceiptLimits& limits = {});

// Option records that several models state alike, named in a model's FAMILY_ROWS as receipt:<name>.
namespace receipt_options {
// Fiscal text lines of 38 bytes.
inline ReceiptLimits fiscal_text_38() { return {.fiscal_text = 38}; }
}  // namespace receipt_options

}  // namespace korvel::engine::family
