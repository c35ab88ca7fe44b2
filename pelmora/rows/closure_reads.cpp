// Fiscal-memory records of one closure or a range of closures (command 114): the data field is
// the first closure, "," and the record kind, and in the range form "," and the second input.
// The answer's first field is the printer's result letter ("P", "F" or "E"), which is data.
#include <string>
#include <vector>

#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

namespace {

enum class Second { None, Closure, HeaderLine };

struct ClosureRead {
    const char* name;
    char kind;
    Second second;
    std::vector<std::string> outputs;  // after ErrorCode
};

std::vector<std::string> with(std::vector<std::string> first, const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

std::vector<ClosureRead> closure_reads() {
    const auto rates = with({"DecimalsCount", "VATEnabled"}, with(lettered("Perc", "ABCDEF"), {"DT"}));
    const auto totals = with({"Clos", "Fisc"}, lettered("Tot", "ABCDEF"));
    const auto nets = with({"Clos", "Fisc"}, lettered("Net", "ABCDEF"));
    const auto taxes = with({"Clos", "Fisc"}, lettered("Tax", "ABCDEF"));
    return {
        {"CMD_114_0", '0', Second::None, with({"DecRec"}, rates)},
        {"CMD_114_1", '1', Second::None, totals},
        {"CMD_114_2", '1', Second::Closure, totals},
        {"CMD_114_3", '2', Second::None, nets},
        {"CMD_114_4", '2', Second::Closure, nets},
        {"CMD_114_5", '3', Second::None, taxes},
        {"CMD_114_6", '3', Second::Closure, taxes},
        {"CMD_114_7", '4', Second::None,
         {"Clos", "DecRec", "ResetRec", "HeaderRec", "TechIntervRec", "FMDisc", "PRNDisc"}},
        {"CMD_114_8", '5', Second::None, rates},
        {"CMD_114_9", '6', Second::None, {"DT"}},
        {"CMD_114_10", '7', Second::HeaderLine, {"DT", "HeaderLine"}},
        {"CMD_114_11", '8', Second::None, {"DT"}},
    };
}

Row closure_read_row(const ClosureRead& read) {
    const Rules closure = {present(-10500), integer(-10510)};
    std::string head = std::string(read.name) + "(Closure1";
    std::string data = std::string("{Closure1},") + read.kind;
    std::vector<ParamRules> checks = {{"Closure1", closure}};
    if (read.second != Second::None) {
        head += ", Closure2";
        data += ",{Closure2}";
        checks.push_back({"Closure2", read.second == Second::Closure
                                          ? closure
                                          : Rules{present(-10500), one_of("0,1,2,3,4,5", -10504)}});
    }
    head += ", var ErrorCode, " + output_list(read.outputs) + ")";
    std::vector<ParamRules> output_checks = {{"ErrorCode", {present(-10524), one_of("P,F,E", -10515)}}};
    for (const auto& output : read.outputs) {
        Rules rules = {present(-10524)};
        // The closure number of the record of kind 4 is a number.
        if (read.kind == '4' && output == "Clos") rules.push_back(integer(-10521));
        output_checks.push_back({output, rules});
    }
    return {head, 114, data, checks, {.checks = output_checks}};
}

}  // namespace

RowList closure_reads_rows() {
    RowList rows;
    for (const ClosureRead& read : closure_reads()) rows.push_back(closure_read_row(read));
    return rows;
}

}  // namespace korvel::pelmora
