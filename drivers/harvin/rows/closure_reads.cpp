// Fiscal-memory closure reads, command 114: the data field is the first closure, "," and the
// record kind, and in the range form "," and the last closure. The printer's result letter
// ("P", "F" or "E") is data, not a failure.
#include "drivers/engine/row_helpers.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

using namespace engine;

namespace {

// Builds the rows of command 114 from a small table of record kinds and gives each row a driver
// method. closure_kinds lists the kinds, closure_read_row turns one of them into a row (signature,
// command code, data template, input rules and answer checks), and closure_reads_rows gathers the
// rows. The methods hold no wire format of their own: each hands its own name, its inputs and its
// outputs to run. A change to a kind's fields therefore has to be made both in the table and in
// the method's argument list, in the same order.
struct ClosureKind {
    char digit;
    std::vector<std::string> fields;   // the outputs after ErrorCode, in answer order
    std::vector<ParamRules> checks;    // the rules after those of ErrorCode
    // True gives the kind a second row that also takes Closure2, such as CMD_114_1_1 beside
    // CMD_114_1_0.
    bool has_range;
};

// Appends the parts one after another, so the order of the arguments becomes the order of the
// outputs in the row. Duplicates are kept, and an empty part adds nothing.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> names;
    for (const auto& part : parts) names.insert(names.end(), part.begin(), part.end());
    return names;
}

std::vector<ClosureKind> closure_kinds() {
    const Rules given = {present(-10524)};
    // Twelve names: three, then PercA to PercH, then DT. With ErrorCode in front they make the
    // thirteen outputs that CMD_114_0_0 passes.
    const auto rates = joined({{"DecRec", "DecimalsCount", "VATEnabled"}, lettered("Perc"), {"DT"}});
    const auto totals = joined({{"Closure", "Receipts"}, lettered("Tot")});
    const auto net = joined({{"Closure", "Receipts"}, lettered("Net")});
    const auto taxes = joined({{"Closure", "Receipts"}, lettered("Tax")});
    const std::vector<std::string> records = {"Closure", "DecRec", "ResetRec", "KLEN_NUM", "DT"};
    // Unlike kind '0', this record has no DecRec and stops at PercD, so the letters are given
    // explicitly instead of taking the default A to H.
    const auto four_rates = joined({{"DecimalsCount", "VATEnabled"}, lettered("Perc", "ABCD"), {"DT"}});
    // The digit goes both into the method name and into the data field, so it can't be changed for
    // one alone. Kind '1' is the one whose Closure must also be an integer (-10521); elsewhere the
    // listed outputs need only be present.
    return {
        {'0', rates, each(rates, given), false},
        {'1', totals,
         chain({{{"Closure", {present(-10524), integer(-10521)}}},
                each(joined({{"Receipts"}, lettered("Tot")}), given)}),
         true},
        {'2', net, chain({{{"Closure", given}}, each(lettered("Net"), given)}), true},
        {'3', taxes, each(taxes, given), true},
        {'4', records, each(records, given), false},
        {'5', four_rates, each(four_rates, given), false},
        {'6', {"DT"}, each({"DT"}, given), false},
    };
}

// Makes the single-closure row or the range row of a kind; both share the kind's outputs and
// checks, and differ in name suffix, inputs and data template.
Row closure_read_row(const ClosureKind& kind, bool range) {
    // The std::string is needed: a bare literal plus the char digit would be pointer arithmetic,
    // not text. Kind '1' gives CMD_114_1_0, or CMD_114_1_1 with a range.
    const std::string name = std::string("CMD_114_") + kind.digit + (range ? "_1" : "_0");
    const Rules closure_number = {present(-10500), integer(-10510)};
    std::vector<ParamRules> inputs = {{"Closure1", closure_number}};
    if (range) inputs.push_back({"Closure2", closure_number});
    // For kind '1', Closure1 = 5 and Closure2 = 9 fill the range template as 5,1,9; the single
    // form is 5,1. ErrorCode is put before the kind's own names in the signature and in the
    // checks, because fields leaves it out.
    return {name + (range ? "(Closure1, Closure2, " : "(Closure1, ") + "var ErrorCode, " + output_list(kind.fields) +
                ")",
            114, std::string("{Closure1},") + kind.digit + (range ? ",{Closure2}" : ""), inputs,
            {.checks = chain({{{"ErrorCode", {present(-10524), one_of("P,F,E", -10515)}}}, kind.checks})}};
}

}  // namespace

RowList closure_reads_rows() {
    RowList rows;
    for (const auto& kind : closure_kinds()) {
        rows.push_back(closure_read_row(kind, false));
        // Kinds '1', '2' and '3' pass here, so the seven kinds yield ten rows, one for each method
        // below.
        if (kind.has_range) rows.push_back(closure_read_row(kind, true));
    }
    return rows;
}

// __func__ is the bare method name, without the class, and equals the row's name before its
// parenthesis. Renaming the method without the row, or the other way round, breaks that link.
int THarvin_BGR_KL::CMD_114_0_0(const std::string& Closure1, std::string& ErrorCode, std::string& DecRec,
                                std::string& DecimalsCount, std::string& VATEnabled, std::string& PercA,
                                std::string& PercB, std::string& PercC, std::string& PercD, std::string& PercE,
                                std::string& PercF, std::string& PercG, std::string& PercH, std::string& DT) {
    // The outputs are matched by position, so this list has to follow the row's signature:
    // ErrorCode first, then the fields of kind '0' in table order.
    return run(__func__, {Closure1},
               {ErrorCode, DecRec, DecimalsCount, VATEnabled, PercA, PercB, PercC, PercD, PercE, PercF, PercG, PercH,
                DT});
}
int THarvin_BGR_KL::CMD_114_1_0(const std::string& Closure1, std::string& ErrorCode, std::string& Closure,
                                std::string& Receipts, std::string& TotA, std::string& TotB, std::string& TotC,
                                std::string& TotD, std::string& TotE, std::string& TotF, std::string& TotG,
                                std::string& TotH) {
    return run(__func__, {Closure1}, {ErrorCode, Closure, Receipts, TotA, TotB, TotC, TotD, TotE, TotF, TotG, TotH});
}
// The range form passes both closures, in the order of the row's signature; the outputs are the
// same eleven as in CMD_114_1_0.
int THarvin_BGR_KL::CMD_114_1_1(const std::string& Closure1, const std::string& Closure2, std::string& ErrorCode,
                                std::string& Closure, std::string& Receipts, std::string& TotA, std::string& TotB,
                                std::string& TotC, std::string& TotD, std::string& TotE, std::string& TotF,
                                std::string& TotG, std::string& TotH) {
    return run(__func__, {Closure1, Closure2},
               {ErrorCode, Closure, Receipts, TotA, TotB, TotC, TotD, TotE, TotF, TotG, TotH});
}
int THarvin_BGR_KL::CMD_114_2_0(const std::string& Closure1, std::string& ErrorCode, std::string& Closure,
                                std::string& Receipts, std::string& NetA, std::string& NetB, std::string& NetC,
                                std::string& NetD, std::string& NetE, std::string& NetF, std::string& NetG,
                                std::string& NetH) {
    return run(__func__, {Closure1}, {ErrorCode, Closure, Receipts, NetA, NetB, NetC, NetD, NetE, NetF, NetG, NetH});
}
int THarvin_BGR_KL::CMD_114_2_1(const std::string& Closure1, const std::string& Closure2, std::string& ErrorCode,
                                std::string& Closure, std::string& Receipts, std::string& NetA, std::string& NetB,
                                std::string& NetC, std::string& NetD, std::string& NetE, std::string& NetF,
                                std::string& NetG, std::string& NetH) {
    return run(__func__, {Closure1, Closure2},
               {ErrorCode, Closure, Receipts, NetA, NetB, NetC, NetD, NetE, NetF, NetG, NetH});
}
int THarvin_BGR_KL::CMD_114_3_0(const std::string& Closure1, std::string& ErrorCode, std::string& Closure,
                                std::string& Receipts, std::string& TaxA, std::string& TaxB, std::string& TaxC,
                                std::string& TaxD, std::string& TaxE, std::string& TaxF, std::string& TaxG,
                                std::string& TaxH) {
    return run(__func__, {Closure1}, {ErrorCode, Closure, Receipts, TaxA, TaxB, TaxC, TaxD, TaxE, TaxF, TaxG, TaxH});
}
int THarvin_BGR_KL::CMD_114_3_1(const std::string& Closure1, const std::string& Closure2, std::string& ErrorCode,
                                std::string& Closure, std::string& Receipts, std::string& TaxA, std::string& TaxB,
                                std::string& TaxC, std::string& TaxD, std::string& TaxE, std::string& TaxF,
                                std::string& TaxG, std::string& TaxH) {
    return run(__func__, {Closure1, Closure2},
               {ErrorCode, Closure, Receipts, TaxA, TaxB, TaxC, TaxD, TaxE, TaxF, TaxG, TaxH});
}
int THarvin_BGR_KL::CMD_114_4_0(const std::string& Closure1, std::string& ErrorCode, std::string& Closure,
                                std::string& DecRec, std::string& ResetRec, std::string& KLEN_NUM, std::string& DT) {
    return run(__func__, {Closure1}, {ErrorCode, Closure, DecRec, ResetRec, KLEN_NUM, DT});
}
// Eight outputs: ErrorCode and the seven names of four_rates, with no DecRec and no rate beyond
// PercD.
int THarvin_BGR_KL::CMD_114_5_0(const std::string& Closure1, std::string& ErrorCode, std::string& DecimalsCount,
                                std::string& VATEnabled, std::string& PercA, std::string& PercB, std::string& PercC,
                                std::string& PercD, std::string& DT) {
    return run(__func__, {Closure1}, {ErrorCode, DecimalsCount, VATEnabled, PercA, PercB, PercC, PercD, DT});
}
int THarvin_BGR_KL::CMD_114_6_0(const std::string& Closure1, std::string& ErrorCode, std::string& DT) {
    return run(__func__, {Closure1}, {ErrorCode, DT});
}

}  // namespace korvel::harvin
