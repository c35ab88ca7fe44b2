// The rows of the logo and the further daily reports (commands 115, 117 and 118): the family's.
#include "drivers/engine/family/logo_reports.h"

namespace korvel::dovrel {

engine::RowList logo_reports_rows() { return engine::family::logo_reports_rows(); }

}  // namespace korvel::dovrel
