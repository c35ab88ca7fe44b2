// Number range, fiscal settings, payment names, tax rates and tax number (commands 66 to 99): the
// family's rows as they stand.
#include "drivers/engine/family/fiscal_settings.h"

namespace korvel::jostel {

engine::RowList fiscal_settings_rows() { return engine::family::fiscal_settings_rows(); }

}  // namespace korvel::jostel
