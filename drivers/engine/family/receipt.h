#pragma once
// Fiscal receipt: open (also as an invoice), payment, fiscal text, close and the invoice client
// data (commands 48, 53, 54, 56 and 57), as the models that share them have them.
#include <cstddef>

#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct ReceiptLimits {
    size_t fiscal_text = 46;          // the bytes of a fiscal text line (CMD_54_0_0)
    bool amount_read_as_real = true;  // a payment's amount must also read as a real number
};

RowList receipt_rows(const ReceiptLimits& limits = {});

}  // namespace korvel::engine::family
