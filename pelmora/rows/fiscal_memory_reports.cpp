// Fiscal-memory reports by record numbers, by dates and by closure numbers (commands 73, 79, 94
// and 95). Ext is an option text that stands directly before the first value.
#include "drivers/engine/row.h"

namespace korvel::pelmora {

using namespace engine;

namespace {

Row by_dates(const char* name, int code) {
    const Rules date = {present(-10500), length_at_most(6, -10502)};
    return {std::string(name) + "(Ext, StartDate, EndDate)", code, "{Ext}{StartDate(6)},{EndDate(6)}",
            {{"StartDate", date}, {"EndDate", date}}};
}

}  // namespace

RowList fiscal_memory_reports_rows() {
    const Rules record = {present(-10500), integer(-10510), length_at_most(4, -10502)};
    const Rules closure = {present(-10500), integer(-10510)};
    return {
        {"CMD_73_0_0(Ext, StartRec, EndRec)", 73, "{Ext(1)}{StartRec(4)},{EndRec(4)}",
         {{"Ext", {length_at_most(1, -10502)}}, {"StartRec", record}, {"EndRec", record}}},
        by_dates("CMD_79_0_0", 79),
        by_dates("CMD_94_0_0", 94),
        {"CMD_95_0_0(Ext, StartNumber, EndNumber)", 95, "{Ext(1)}{StartNumber},{EndNumber}",
         {{"Ext", {present(-10500), length_at_most(1, -10502)}}, {"StartNumber", closure}, {"EndNumber", closure}}},
    };
}

}  // namespace korvel::pelmora
