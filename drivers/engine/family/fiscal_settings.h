#pragma once
// Number range, fiscal settings, payment names, tax rates and tax number (commands 66, 83, 85,
// 97 and 99), as the models that share them have them.
#include <string>

#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct FiscalSettingsLimits {
    std::string payment_types = "I,J,K,L";  // the payment letters whose names are programmed
    bool payment_name_takes_rest = true;    // a name read back keeps its commas; else it ends at the first
    bool tax_number_name_takes_rest = false;  // the same for the name beside the tax number
};

RowList fiscal_settings_rows(const FiscalSettingsLimits& limits = {});

}  // namespace korvel::engine::family
