// Number range, fiscal settings, payment names, tax rates and tax number (commands 66 to 99): the
// family's rows with the payment letters N, C, D, I and J; a payment name read back ends at its
// first comma.
#include "drivers/engine/family/fiscal_settings.h"

namespace korvel::nostra {

engine::RowList fiscal_settings_rows() {
    return engine::family::fiscal_settings_rows({.payment_types = "N,C,D,I,J", .payment_name_takes_rest = false});
}

}  // namespace korvel::nostra
