// Fiscal-memory closure reads, command 114: the rates, totals, net sums and tax sums from the
// family's grammar (the last three also as a range). Tessaro's own records: the reset record
// (CMD_114_4_1, without a journal number) and the rates with all eight tax groups (CMD_114_5_0).
#include "drivers/engine/closure_read_family.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::tessaro {

using namespace engine;

namespace {

Row own_record_row(const std::string& name, char kind, const std::vector<std::string>& fields) {
    return {name + "(Closure1, var ErrorCode, " + output_list(fields) + ")", 114,
            std::string("{Closure1},") + kind,
            {{"Closure1", {present(-10500), integer(-10510)}}},
            {.checks = chain({{{"ErrorCode", {present(-10524), one_of("P,F,E", -10515)}}},
                              each(fields, {present(-10524)})})}};
}

}  // namespace

RowList closure_reads_rows() {
    RowList rows = closure_read_rows({.kinds = "01236"});
    std::vector<std::string> rates = {"DecimalsCount", "VATEnabled"};
    for (const auto& rate : lettered("Perc")) rates.push_back(rate);
    rates.push_back("DT");
    rows.push_back(own_record_row("CMD_114_4_1", '4', {"Closure", "DecRec", "ResetRec", "DT"}));
    rows.push_back(own_record_row("CMD_114_5_0", '5', rates));
    return rows;
}

}  // namespace korvel::tessaro
