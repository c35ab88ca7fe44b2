#pragma once
// Sums by tax group over a period and the subtotal of the open receipt (commands 50 and 51), as
// the models that share them have them.
#include <cstddef>

#include "drivers/engine/row.h"
#include "drivers/engine/rules.h"

namespace korvel::engine::family {

struct SubtotalLimits {
    Rules result_letter = {length_at_most(1, -10513), present(-10524)};  // F_RESULT of CMD_50_0_0
    size_t percentage_tax_gh = 28;  // the bytes of TaxG and TaxH of the subtotal with a percentage
};

RowList subtotal_rows(const SubtotalLimits& limits = {});

}  // namespace korvel::engine::family
