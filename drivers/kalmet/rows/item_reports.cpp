// The items report (command 111): the family's rows as they stand.
#include "drivers/engine/family/item_reports.h"

namespace korvel::kalmet {

engine::RowList item_reports_rows() { return engine::family::item_reports_rows(); }

}  // namespace korvel::kalmet
