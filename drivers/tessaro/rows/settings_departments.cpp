// Fiscal settings, barcodes, payment names, the last fiscal-memory record's date and time and
// departments (commands 83 to 88) as the family has them, a payment name cut at its first comma,
// and the diagnostic information (command 90).
#include "drivers/engine/family/row_changes.h"
#include "drivers/engine/family/settings_departments.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::tessaro {

using namespace engine;

RowList settings_departments_rows() {
    return family::with_changes(
        family::settings_departments_rows({.payment_name_takes_rest = false}),
        {.extra = {
             // Every comma and every blank ends an item: a field that holds a blank moves the later
             // fields one output on.
             {"CMD_90_0_0(var PrinterName, var FwRev, var FwDate, var Chk, var Sw, var Serial, var FM)", 90, "1", {},
              {.separators = {",", " "},
               .checks = each({"PrinterName", "FwRev", "FwDate", "Chk", "Sw", "Serial", "FM"}, {present(-10524)})}},
         }});
}

}  // namespace korvel::tessaro
