#include "drivers/engine/family/subtotal.h"

#include <string>

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList subtotal_rows(const SubtotalLimits& limits) {
    const Rules date = {present(-10500), length_at_most(6, -10502)};
    // A flag above 1 or not a number fails the upper bound; no lower bound is tested.
    const std::vector<ParamRules> flags =
        each({"ToPrint", "ToDisplay"}, {present(-10500), integer(-10511).at_most(1, -10511)});
    const std::string sums = "var SubTotal, " + output_list(lettered("Tax")) + ")";
    return {
        // The result letter leads the first item, directly followed by the sum of group A.
        {"CMD_50_0_0(StartDate, EndDate, var F_RESULT, var AA, var BB, var CC, var DD, var EE, var FF, var GG, "
         "var HH, var DDMMYY)",
         50, "{StartDate(6)},{EndDate(6)}", {{"StartDate", date}, {"EndDate", date}},
         {.split = Split::first_character(),
          .checks = chain({{{"F_RESULT", limits.result_letter}},
                           each({"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH"}, {present(-10524)}),
                           {{"DDMMYY", {present(-10524), length_at_most(6, -10513)}}}})}},
        {"CMD_51_0_0(ToPrint, ToDisplay, " + sums, 51, "{ToPrint}{ToDisplay}", flags, {.checks = subtotal_checks(10)}},
        {"CMD_51_0_1(ToPrint, ToDisplay, Perc, " + sums, 51, "{ToPrint}{ToDisplay},{Perc}",
         chain({flags, {{"Perc", {present(-10500)}}}}), {.checks = subtotal_checks(limits.percentage_tax_gh)}},
        {"CMD_51_0_2(ToPrint, ToDisplay, AbsSum, " + sums, 51, "{ToPrint}{ToDisplay};{AbsSum}",
         chain({flags, {{"AbsSum", {present(-10500)}}}}), {.checks = subtotal_checks(10)}},
    };
}

}  // namespace korvel::engine::family
