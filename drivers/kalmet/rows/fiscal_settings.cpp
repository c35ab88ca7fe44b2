// Number range, fiscal settings, payment names, tax rates and tax number (commands 66 to 99): the
// family's rows; the name beside the tax number is free text that keeps its commas.
#include "drivers/engine/family/fiscal_settings.h"

namespace korvel::kalmet {

engine::RowList fiscal_settings_rows() {
    return engine::family::fiscal_settings_rows({.tax_number_name_takes_rest = true});
}

}  // namespace korvel::kalmet
