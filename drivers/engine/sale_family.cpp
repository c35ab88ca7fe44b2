/*
 * Builds the table rows of the sale commands from short shape descriptions instead of spelling out
 * each member. A shape says which text lines, which booking and which tail items a member has;
 * sale_row turns it into a parameter list, a data-field template and the matching input checks,
 * with widths and bounds taken from the model's limits. Command 58 has a grammar of its own and
 * drives SaleRow directly. Member names are computed from table positions, so the order of the
 * tables is part of the result. Limits that name a programmed group or a unit-width member that
 * does not exist raise std::invalid_argument.
 */
#include "drivers/engine/sale_family.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace korvel::engine {

namespace {

enum class Lines { Both, First, Second, None };
enum class Booking { TaxGroup, Department };
enum class Tail { Quantity, Unit, Percent, AbsoluteSum };

// Composes one member: the head in parameter order, the data field and the input checks.
class SaleRow {
public:
    // The rules are kept by reference, so the map must outlive the SaleRow; the Row it returns
    // holds copies.
    SaleRow(std::string name, int code, const std::map<std::string, Rules>& rules)
        : name_(std::move(name)), code_(code), rules_(rules) {}

    SaleRow& literal(const char* bytes) {
        data_ += bytes;
        return *this;
    }
    // Adds the parameter to the template and to the head together, which keeps the two in the same
    // order. input("\n", "L2", 30) appends a line feed and "{L2(30)}"; without a cut the
    // placeholder is just "{L2}".
    SaleRow& input(const char* before, const std::string& param, std::optional<size_t> cut = std::nullopt) {
        data_ += before;
        data_ += "{" + param + (cut ? "(" + std::to_string(*cut) + ")" : "") + "}";
        params_.push_back(param);
        return *this;
    }

    // Checks follow the parameter order. For CMD_49_6_3 the head becomes "CMD_49_6_3(TaxCd,
    // Price)" and the data field a tab followed by "{TaxCd(1)}{Price}". A parameter without an
    // entry in the rules makes at() throw std::out_of_range.
    Row row() const {
        Row row{name_ + "(", code_, data_};
        for (size_t i = 0; i < params_.size(); ++i) {
            row.head += (i ? ", " : "") + params_[i];
            row.checks.push_back({params_[i], rules_.at(params_[i])});
        }
        row.head += ")";
        return row;
    }

private:
    std::string name_;
    int code_;
    const std::map<std::string, Rules>& rules_;
    std::string data_;
    std::vector<std::string> params_;
};

// The result is also the key that unit_exceptions is searched with: 49, 12, 7 gives "CMD_49_12_7".
std::string variant_name(int code, int x, int y) {
    return "CMD_" + std::to_string(code) + "_" + std::to_string(x) + "_" + std::to_string(y);
}

// Works on the text, so the amount must be written without a sign: "99.00" becomes "-99.00".
std::string negated(const char* amount) { return std::string("-") + amount; }

// Commands 49 and 52: text lines, a tax group or a department, the price and the tail.
struct SaleShape {
    Lines lines;
    Booking booking;
    std::vector<Tail> tail;
};

struct Widths {
    size_t line;
    size_t unit;
};

// Holds rules for more parameters than one member uses; SaleRow picks out those it needs by name.
// The line width here is the same one the template cuts to.
std::map<std::string, Rules> sale_rules(const SaleLimits& limits, const Widths& widths) {
    const Rules line = {present(-10500), length_at_most(widths.line, -10502)};
    return {
        {"L1", line},
        {"L2", line},
        {"TaxCd", {present(-10500), length_at_most(1, -10502)}},
        {"Dept",
         {present(-10500), integer(-10511).at_most(limits.max_department, -10511).at_least(1, -10512)}},
        {"Price", {present(-10500), amount(-10506).at_most(limits.max_price, -10506)}},
        {"Qwan", {present(-10500), quantity(-10508).at_most(limits.max_quantity, -10508)}},
        {"UN", {present(-10500), length_at_most(widths.unit, -10502)}},
        {"Perc",
         {present(-10500),
          amount(-10506).at_most(limits.max_percent, -10506).at_least(negated(limits.max_percent), -10507)}},
        {"AbsSum", {present(-10500), real(-10505)}},
    };
}

Row sale_row(std::string name, int code, const SaleShape& shape, const SaleLimits& limits, size_t line_width) {
    // The lookup has to come before the name is moved into the SaleRow below.
    const auto exception = limits.unit_exceptions.find(name);
    const Widths widths{line_width, exception == limits.unit_exceptions.end() ? limits.unit : exception->second};
    const auto rules = sale_rules(limits, widths);
    SaleRow row(std::move(name), code, rules);
    switch (shape.lines) {
        case Lines::Both: row.input("", "L1", widths.line).input("\n", "L2", widths.line); break;
        case Lines::First: row.input("", "L1", widths.line); break;
        // The line feed stays although L1 is missing, so the text still arrives as the second
        // line.
        case Lines::Second: row.input("\n", "L2", widths.line); break;
        case Lines::None: break;
    }
    row.literal("\t");
    // A department is closed by a tab of its own before the price, while the one-character tax
    // group is followed by the price directly.
    if (shape.booking == Booking::TaxGroup) {
        row.input("", "TaxCd", 1);
    } else {
        row.input("", "Dept").literal("\t");
    }
    row.input("", "Price");
    // Items are written in the order listed, so {Unit, Quantity} puts the "#" part before the "*"
    // part.
    for (Tail item : shape.tail) {
        switch (item) {
            case Tail::Quantity: row.input("*", "Qwan"); break;
            case Tail::Unit: row.input("#", "UN", widths.unit); break;
            case Tail::Percent: row.input(",", "Perc"); break;
            case Tail::AbsoluteSum: row.input(";", "AbsSum"); break;
        }
    }
    return row.row();
}

using enum Tail;

// CMD_49_x_y: x chooses the booking and the tail, y the text lines.
struct BookingAndTail {
    Booking booking;
    std::vector<Tail> tail;
};
// The position in this table is the x of the member name; moving an entry would give existing
// names another data field.
const BookingAndTail kSaleVariants[12] = {
    {Booking::TaxGroup, {Quantity, Percent}},       {Booking::TaxGroup, {Quantity, AbsoluteSum}},
    {Booking::TaxGroup, {Quantity}},                {Booking::Department, {Quantity, Percent}},
    {Booking::Department, {Quantity, AbsoluteSum}}, {Booking::Department, {Quantity}},
    {Booking::TaxGroup, {}},                        {Booking::TaxGroup, {Percent}},
    {Booking::TaxGroup, {AbsoluteSum}},             {Booking::Department, {}},
    {Booking::Department, {Percent}},               {Booking::Department, {AbsoluteSum}},
};
// The position is the y of the name. The form without lines must stay last, because add_sales
// drops it by stopping at 3.
const Lines kSaleLines[4] = {Lines::Both, Lines::First, Lines::Second, Lines::None};

// Neither index is checked: x must be 0 to 11 and y 0 to 3.
SaleShape sale_shape(int x, int y) { return {kSaleLines[y], kSaleVariants[x].booking, kSaleVariants[x].tail}; }

void add_sales(RowList& rows, const SaleLimits& limits) {
    const int line_forms = limits.sales_without_lines ? 4 : 3;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < line_forms; ++y) {
            rows.push_back(sale_row(variant_name(49, x, y), 49, sale_shape(x, y), limits, limits.line));
        }
    }
}

// CMD_49_12_y: the sale CMD_49_x_y' with quantity, with "#" {UN} after the quantity. y below 18:
// x = y / 3 and the lines y % 3; from 18 on no text line, with x in this order:
const int kUnitSalesWithoutLines[6] = {1, 0, 2, 3, 4, 5};

void add_unit_sales(RowList& rows, const SaleLimits& limits) {
    for (int y = 0; y < 24; ++y) {
        // For example y = 7 takes the shape of CMD_49_2_1, and y = 19 takes entry 1 of the list,
        // which is 0, and so the shape of CMD_49_0_3.
        SaleShape shape = y < 18 ? sale_shape(y / 3, y % 3) : sale_shape(kUnitSalesWithoutLines[y - 18], 3);
        // Needs a tail that starts with the quantity, as those of x = 0 to 5 do. The shape is a
        // copy, so {Quantity, Percent} becomes {Quantity, Unit, Percent} here without changing the
        // shared table.
        shape.tail.insert(shape.tail.begin() + 1, Unit);
        rows.push_back(sale_row(variant_name(49, 12, y), 49, shape, limits, limits.line));
    }
}

// CMD_52_x_y: one display line or none; x groups the members.
struct DisplaySale {
    int x, y;
    SaleShape shape;
};

const DisplaySale kDisplaySales[] = {
    {0, 0, {Lines::First, Booking::TaxGroup, {Quantity, Percent}}},
    {0, 1, {Lines::First, Booking::TaxGroup, {Quantity, AbsoluteSum}}},
    {0, 2, {Lines::First, Booking::TaxGroup, {Quantity}}},
    {1, 0, {Lines::First, Booking::Department, {Quantity, Percent}}},
    {1, 1, {Lines::First, Booking::Department, {Quantity, AbsoluteSum}}},
    {1, 2, {Lines::First, Booking::Department, {Quantity}}},
    {2, 0, {Lines::First, Booking::TaxGroup, {}}},
    {2, 1, {Lines::First, Booking::Department, {}}},
    {3, 0, {Lines::None, Booking::TaxGroup, {}}},
    {3, 1, {Lines::None, Booking::Department, {}}},
    {4, 0, {Lines::First, Booking::TaxGroup, {Quantity, Unit, Percent}}},
    {4, 1, {Lines::First, Booking::TaxGroup, {Quantity, Unit, AbsoluteSum}}},
    {4, 2, {Lines::First, Booking::TaxGroup, {Unit, Quantity}}},
    {4, 3, {Lines::First, Booking::Department, {Quantity, Unit, Percent}}},
    {4, 4, {Lines::First, Booking::Department, {Quantity, Unit, AbsoluteSum}}},
    {4, 5, {Lines::First, Booking::Department, {Unit, Quantity}}},
    {4, 6, {Lines::First, Booking::TaxGroup, {Unit}}},
    {4, 7, {Lines::First, Booking::Department, {Unit}}},
    {4, 8, {Lines::None, Booking::TaxGroup, {Unit}}},
    {4, 9, {Lines::None, Booking::Department, {Unit}}},
};

void add_display_sales(RowList& rows, const SaleLimits& limits) {
    const auto& groups = limits.display_groups;
    for (const auto& sale : kDisplaySales) {
        // The rows keep the order of kDisplaySales, whatever the order of the groups in the
        // limits.
        if (std::find(groups.begin(), groups.end(), sale.x) == groups.end()) continue;
        rows.push_back(sale_row(variant_name(52, sale.x, sale.y), 52, sale.shape, limits, limits.display_line));
    }
}

// CMD_58_x_y: ["D"] {Sign(1)} {PLU} ["\t" {Dept} "\t"] "*" {Qwan} [adjustment]. x: 0 "D" and
// department, 1 "D", 2 department, 3 neither; y: 0 percentage, 1 absolute sum, 2 none.
std::map<std::string, Rules> programmed_sale_rules(const SaleLimits& limits) {
    return {
        {"Sign", {length_at_most(1, -10502)}},
        {"PLU", {present(-10500), integer(-10510).at_least(1, -10512).at_most(limits.max_plu, -10511)}},
        {"Dept", {present(-10500), integer(-10510).at_least(1, -10512).at_most(limits.max_department, -10511)}},
        {"Qwan", {present(-10500), real(-10505)}},
        {"Perc",
         {present(-10500), real(-10505),
          amount(-10507).at_least(negated(limits.max_percent), -10507).at_most(limits.max_percent, -10506)}},
        {"AbsSum", {present(-10500), real(-10505)}},
    };
}

void add_programmed_sales(RowList& rows, const SaleLimits& limits) {
    const auto rules = programmed_sale_rules(limits);
    // Here the limits' list sets the order of the rows.
    for (int x : limits.programmed_groups) {
        if (x < 0 || x > 3) throw std::invalid_argument("sale limits: no programmed-sale group " + std::to_string(x));
        for (int y = 0; y < 3; ++y) {
            SaleRow row(variant_name(58, x, y), 58, rules);
            // For CMD_58_2_1 the steps below give "{Sign(1)}{PLU}", the department between two
            // tabs, then "*{Qwan};{AbsSum}".
            if (x < 2) row.literal("D");
            row.input("", "Sign", 1).input("", "PLU");
            if (x % 2 == 0) row.input("\t", "Dept").literal("\t");
            row.input("*", "Qwan");
            if (y == 0) row.input(",", "Perc");
            if (y == 1) row.input(";", "AbsSum");
            rows.push_back(row.row());
        }
    }
}

}  // namespace

RowList sale_rows(const SaleLimits& limits) {
    RowList rows;
    add_sales(rows, limits);
    if (limits.unit_sales) add_unit_sales(rows, limits);
    add_display_sales(rows, limits);
    add_programmed_sales(rows, limits);
    for (const auto& exception : limits.unit_exceptions) {
        const std::string& name = exception.first;   // a lambda may not capture a structured binding in clang 14
        // Runs after the families are added, so that their members can be found. The "(" ends the
        // name: without it "CMD_49_12_1" would also match "CMD_49_12_10".
        if (std::none_of(rows.begin(), rows.end(), [&](const Row& r) { return r.head.starts_with(name + "("); }))
            throw std::invalid_argument("sale limits: no member " + name + " for the unit width");
    }
    return rows;
}

}  // namespace korvel::engine
