// The printer's diagnostic information (command 90). A blank inside a piece stays in it.
#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

RowList printer_info_rows() {
    return {
        {"CMD_90_0_0(var PrinterName, var FwRev_FwDate, var Chk, var ConfigSwitches, var Serial)", 90, "1", {},
         {.checks = each({"PrinterName", "FwRev_FwDate", "Chk", "ConfigSwitches", "Serial"}, {present(-10524)})}},
    };
}

}  // namespace korvel::pelmora
