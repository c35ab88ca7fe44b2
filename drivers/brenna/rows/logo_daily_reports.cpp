// The rows of the logo and the two further daily reports (commands 115, 117 and 118): the
// family's.
#include "drivers/engine/family/logo_reports.h"

namespace korvel::brenna {

engine::RowList logo_daily_reports_rows() { return engine::family::logo_reports_rows(); }

}  // namespace korvel::brenna
