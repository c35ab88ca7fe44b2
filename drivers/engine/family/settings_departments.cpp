/*
 * Builds the rows for fiscal settings, barcodes, payment names, the last fiscal record's time and
 * departments, commands 83 to 88. Some come from shared helpers; the rest are written out with
 * rules prepared at the top of the function. The limits decide two things: whether the pieces of
 * the record's time are tested for length, and whether a payment name read back keeps its commas.
 */
#include "drivers/engine/family/settings_departments.h"

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList settings_departments_rows(const SettingsDepartmentsLimits& limits) {
    const Rules payment_type = {present(-10500), length_at_most(1, -10502), one_of("I,J,K,L", -10504)};
    // Makes the rules for one piece of the date and time. Presence is tested either way; the width
    // is an upper bound, applied only when the limits ask for it, so a shorter piece passes.
    const auto date_part = [&](size_t width) {
        return limits.date_parts_length_checked ? Rules{present(-10524), length_at_most(width, -10513)}
                                                : Rules{present(-10524)};
    };
    // Both forms of command 87 begin with these three parameters. Here a department that is not an
    // integer has its own code, -10510, while 61 gives -10511 and 0 gives -10512.
    const std::vector<ParamRules> department = {
        {"Dept", {present(-10500), integer(-10510).at_most(60, -10511).at_least(1, -10512)}},
        {"TaxGr", {present(-10500)}},
        {"Line1", {present(-10500), length_at_most(28, -10502)}}};
    // Command 87 sends 5, A, Food and Fresh as 5,A,Food, a line feed and Fresh; the short form
    // stops after Food. For command 88, an answer of PA,3,12.50,10,40.00,Food, then a line feed
    // and Fresh, gives ExitCode P, TaxGr A, RecSales 3 and so on to Line2 Fresh. All eight outputs
    // must be present, so a department with an empty second name line fails with -10524. The
    // widths 28 and 34 stand in both template and rule and must change together.
    return {
        fiscal_settings_write_row("CMD_83_0_0", 83),
        fiscal_settings_read_row("CMD_83_0_1", 83),
        barcode_row("CMD_84_0_0", ","),
        barcode_row("CMD_84_0_1", ";"),
        // Only the result letter of the answer is kept; an empty answer fails its list.
        {"CMD_85_0_0(OPTION, INPUT_NAME, var FP_RESULT)", 85, "{OPTION(1)},{INPUT_NAME(24)}",
         {{"OPTION", payment_type}, {"INPUT_NAME", {present(-10500), length_at_most(24, -10502)}}},
         {.split = Split::positions({{1, 1}}), .checks = {{"FP_RESULT", {one_of("P,F", -10515)}}}}},
        {"CMD_85_0_1(OPTION, var OUTPUT_NAME)", 85, "{OPTION(1)}", {{"OPTION", payment_type}},
         {.last_takes_rest = limits.payment_name_takes_rest}},
        {"CMD_86_0_0(var LFMR_DT)", 86, "T", {},
         {.checks = {{"LFMR_DT", {present(-10524), length_at_most(19, -10513)}}}}},
        // DD-MM-YYYY HH:MM:SS
        {"CMD_86_0_1(var DD, var MM, var YYYY, var HH, var MMM, var SS)", 86, "T", {},
         {.split = Split::positions({{1, 2}, {4, 2}, {7, 4}, {12, 2}, {15, 2}, {18, 2}}),
          .checks = {{"DD", date_part(2)},
                     {"MM", date_part(2)},
                     {"YYYY", date_part(4)},
                     {"HH", date_part(2)},
                     {"MMM", date_part(2)},
                     {"SS", date_part(2)}}}},
        {"CMD_87_0_0(Dept, TaxGr, Line1, Line2)", 87, "{Dept},{TaxGr},{Line1(28)}\n{Line2(34)}",
         chain({department, {{"Line2", {present(-10500), length_at_most(34, -10502)}}}})},
        {"CMD_87_0_1(Dept, TaxGr, Line1)", 87, "{Dept},{TaxGr},{Line1(28)}", department},
        // The result letter leads the tax group; a line feed separates the two name lines. A
        // department number that is not an integer counts as below the bound.
        {"CMD_88_0_0(Dept, var ExitCode, var TaxGr, var RecSales, var RecSum, var TotSales, var TotSum, var Line1, "
         "var Line2)",
         88, "{Dept}", {{"Dept", {present(-10500), integer(-10512).at_most(60, -10511).at_least(1, -10512)}}},
         {.separators = {",", "\n"},
          .split = Split::first_character(),
          .checks = each({"ExitCode", "TaxGr", "RecSales", "RecSum", "TotSales", "TotSum", "Line1", "Line2"},
                         {present(-10524)})}},
    };
}

}  // namespace korvel::engine::family
