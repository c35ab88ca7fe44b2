// Command 50 for a period and the subtotal of the open receipt (commands 50 and 51).
#include "drivers/engine/row_helpers.h"

namespace korvel::tessaro {

using namespace engine;

RowList subtotal_rows() {
    const Rules date = {present(-10500), length_at_most(6, -10502)};
    // A flag above 1 or not a number fails the upper bound; no lower bound is tested.
    const std::vector<ParamRules> flags = each({"ToPrint", "ToDisplay"}, {present(-10500), integer(-10511).at_most(1, -10511)});
    const std::string sums =
        "var SubTotal, var TaxA, var TaxB, var TaxC, var TaxD, var TaxE, var TaxF, var TaxG, var TaxH)";
    return {
        // The answer is not read.
        {"CMD_50_0_0(StartDate, EndDate)", 50, "{StartDate(6)},{EndDate(6)}",
         {{"StartDate", date}, {"EndDate", date}}},
        {"CMD_51_0_0(ToPrint, ToDisplay, " + sums, 51, "{ToPrint}{ToDisplay}", flags, {.checks = subtotal_checks(10)}},
        {"CMD_51_0_1(ToPrint, ToDisplay, Perc, " + sums, 51, "{ToPrint}{ToDisplay},{Perc}",
         chain({flags, {{"Perc", {present(-10500)}}}}), {.checks = subtotal_checks(28)}},
        {"CMD_51_0_2(ToPrint, ToDisplay, AbsSum, " + sums, 51, "{ToPrint}{ToDisplay};{AbsSum}",
         chain({flags, {{"AbsSum", {present(-10500)}}}}), {.checks = subtotal_checks(10)}},
    };
}

}  // namespace korvel::tessaro
