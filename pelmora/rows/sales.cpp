// The sales (commands 49 and 52) and the sale of a programmed item (command 58), from their
// grammar. A sale's data field is its text part, TAB, the tax group with the price, then
// "*" quantity "#" unit, then "," percent or ";" sum; a programmed item drops fields from the end.
#include <string>
#include <vector>

#include "drivers/engine/row.h"

namespace korvel::pelmora {

using namespace engine;

namespace {

// Which text lines come before the TAB. Line and L1 produce the same kind of piece under different
// parameter names.
enum class Text { None, L1, L2, L1L2, Line };
enum class Adjustment { None, Percent, Sum };

// One variant of a sale. Tax group and price are in each of them, so the fields record just the
// optional parts.
struct Sale {
    const char* name;
    int code;
    Text text;
    // Covers quantity and unit together; a sale never has one without the other.
    bool quantity;
    Adjustment adjustment;
};

// CMD_49_0_9 and CMD_49_0_10 are the same sale under two names.
constexpr Sale kSales[] = {
    {"CMD_49_0_0", 49, Text::None, false, Adjustment::None},
    {"CMD_49_0_1", 49, Text::L1L2, true, Adjustment::Percent},
    {"CMD_49_0_2", 49, Text::L1L2, true, Adjustment::Sum},
    {"CMD_49_0_3", 49, Text::L1, true, Adjustment::Sum},
    {"CMD_49_0_4", 49, Text::None, true, Adjustment::Sum},
    {"CMD_49_0_5", 49, Text::L2, true, Adjustment::Sum},
    {"CMD_49_0_6", 49, Text::L1, true, Adjustment::Percent},
    {"CMD_49_0_7", 49, Text::L2, true, Adjustment::Percent},
    {"CMD_49_0_8", 49, Text::None, true, Adjustment::Percent},
    {"CMD_49_0_9", 49, Text::L1L2, true, Adjustment::None},
    {"CMD_49_0_10", 49, Text::L1L2, true, Adjustment::None},
    {"CMD_49_0_11", 49, Text::L1, true, Adjustment::None},
    {"CMD_52_0_0", 52, Text::None, false, Adjustment::None},
    {"CMD_52_0_1", 52, Text::Line, true, Adjustment::Percent},
    {"CMD_52_0_2", 52, Text::Line, true, Adjustment::Sum},
};

const Rules& text_line() {
    static const Rules rules = {present(-10500), length_at_most(36, -10502)};
    return rules;
}

// Above 99.00 gives -10506 and below -99.00 gives -10507. The programmed items use other codes for
// their percentage and do not share this.
const Rules& percent() {
    static const Rules rules = {present(-10500), amount(-10506).at_most("99.00", -10506).at_least("-99.00", -10507)};
    return rules;
}

// The head, data field and checks grown part by part.
struct RowBuilder {
    // In the order of the input calls, which becomes the order of the parameters in the head.
    std::vector<std::string> params;
    std::string data;
    std::vector<ParamRules> checks;

    // Keeps the three parts in step: the name given here must be the one inside the braces of
    // data_piece. Separators belong to the piece they precede, so leaving out an input leaves out
    // its separator too.
    void input(const std::string& name, const Rules& rules, const std::string& data_piece) {
        params.push_back(name);
        checks.push_back({name, rules});
        data += data_piece;
    }
    // Leaves the builder unchanged. No output is added, so these rows have inputs only.
    Row row(const char* name, int code) const {
        std::string head = std::string(name) + "(";
        for (size_t i = 0; i < params.size(); ++i) head += (i ? ", " : "") + params[i];
        return {head + ")", code, data, checks};
    }
};

// The order of the calls below is the order of the data field. CMD_49_0_3 becomes "{L1(36)}", TAB,
// "{TaxCd}{Price}*{Quan}#{UN(8)};{AbsSum}".
Row sale_row(const Sale& sale) {
    RowBuilder b;
    switch (sale.text) {
        case Text::None: break;
        case Text::L1: b.input("L1", text_line(), "{L1(36)}"); break;
        // The line feed belongs to L2 even when there is no L1, which is how a lone second line is
        // told from a first one.
        case Text::L2: b.input("L2", text_line(), "\n{L2(36)}"); break;
        case Text::L1L2:
            b.input("L1", text_line(), "{L1(36)}");
            b.input("L2", text_line(), "\n{L2(36)}");
            break;
        case Text::Line: b.input("Line", text_line(), "{Line(36)}"); break;
    }
    b.input("TaxCd", {present(-10500), one_of("A,B,C,D,E,F", -10504)}, "\t{TaxCd}");
    b.input("Price", {present(-10500), amount(-10506).at_most("99999999.00", -10506)}, "{Price}");
    if (sale.quantity) {
        b.input("Quan", {present(-10500), quantity(-10508).at_most(99999999, -10508)}, "*{Quan}");
        b.input("UN", {present(-10500), length_at_most(8, -10502)}, "#{UN(8)}");
    }
    if (sale.adjustment == Adjustment::Percent) b.input("Perc", percent(), ",{Perc}");
    if (sale.adjustment == Adjustment::Sum)
        b.input("AbsSum",
                {present(-10500), amount(-10506).at_most("99999999.00", -10506).at_least("-99999999.00", -10507)},
                ";{AbsSum}");
    return b.row(sale.name, sale.code);
}

// CMD_58_0_0 to CMD_58_0_4: item number, quantity, unit and an adjustment, dropped from the end.
RowList programmed_item_rows() {
    // The order matters twice: the value is the last number of the method name, and the
    // comparisons below rely on later values carrying fewer fields.
    enum Tail { WithPercent, WithSum, WithUnit, WithQuantity, ItemOnly };
    RowList rows;
    for (int tail = WithPercent; tail <= ItemOnly; ++tail) {
        RowBuilder b;
        b.input("PLU", {present(-10500), integer(-10511).at_most(999999999, -10511).at_least(1, -10512)}, "{PLU}");
        // Holds for 0 to 3, and the unit for 0 to 2. Tail 3 therefore gives "{PLU}*{Quan}" and
        // tail 4 gives "{PLU}" alone.
        if (tail <= WithQuantity)
            b.input("Quan",
                    {present(-10500), quantity(-10508).at_most(99999999, -10508).at_least(0.001L, -10509)},
                    "*{Quan}");
        if (tail <= WithUnit) b.input("UN", {present(-10500), length_at_most(8, -10502)}, "#{UN(8)}");
        // Percent and sum exclude each other, so these two test for equality where the fields
        // above test for a range.
        if (tail == WithPercent)
            b.input("Perc", {present(-10500), amount(-10507).at_least("-99", -10507).at_most("99", -10506)},
                    ",{Perc}");
        if (tail == WithSum) b.input("AbsSum", {present(-10500), length_at_most(8, -10502)}, ";{AbsSum(8)}");
        // The temporary name lives until the end of this statement, and row copies it into the
        // head before that.
        rows.push_back(b.row(("CMD_58_0_" + std::to_string(tail)).c_str(), 58));
    }
    return rows;
}

}  // namespace

RowList sales_rows() {
    RowList rows;
    for (const Sale& sale : kSales) rows.push_back(sale_row(sale));
    // The returned list stays alive for the whole loop, so its rows can be moved out one by one.
    for (Row& row : programmed_item_rows()) rows.push_back(std::move(row));
    return rows;
}

}  // namespace korvel::pelmora
