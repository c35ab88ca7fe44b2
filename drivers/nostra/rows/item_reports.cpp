// The items report (command 111): the family's rows with item numbers up to 999999999.
#include "drivers/engine/family/item_reports.h"

namespace korvel::nostra {

engine::RowList item_reports_rows() { return engine::family::item_reports_rows({.last_item = 999999999}); }

}  // namespace korvel::nostra
