// Sums by tax group over a period and the subtotal of the open receipt (commands 50 and 51).
#include "drivers/engine/row_helpers.h"

namespace korvel::harvin {

using namespace engine;

// Describes one row for the sums over a period and three for the subtotal, which share their flag
// rules and their list of outputs. The subtotal rows differ in the optional third input and in the
// data template built from it.
RowList subtotal_rows() {
    // A flag of 2 is refused with -10511, the same code as for text that is not an integer.
    const Rules flag = {present(-10500), integer(-10511).at_most(1, -10511)};
    // Ends with the parenthesis that closes each signature, so inputs must be written before it.
    const std::string subtotal_outputs =
        "var SubTotal, var TaxA, var TaxB, var TaxC, var TaxD, var TaxE, var TaxF, var TaxG, var TaxH)";
    // With ToPrint 1, ToDisplay 0 and a third input of 5, the Perc form sends 10,5 and the AbsSum
    // form 10;5; the separator alone tells them apart.
    return {
        {"CMD_50_0_0(StartDate, EndDate, var F_RESULT, var AA, var BB, var CC, var DD, var EE, var FF, var GG, "
         "var HH, var DDMMYY)",
         50, "{StartDate(6)},{EndDate(6)}",
         {{"StartDate", {present(-10500), length_at_most(6, -10502)}},
          {"EndDate", {present(-10500), length_at_most(6, -10502)}}},
         {.split = Split::first_character(),
          .checks = {{"F_RESULT", {length_at_most(1, -10513), present(-10524)}},
                     {"AA", {present(-10524)}},
                     {"BB", {present(-10524)}},
                     {"CC", {present(-10524)}},
                     {"DD", {present(-10524)}},
                     {"EE", {present(-10524)}},
                     {"FF", {present(-10524)}},
                     {"GG", {present(-10524)}},
                     {"HH", {present(-10524)}},
                     {"DDMMYY", {present(-10524), length_at_most(6, -10513)}}}}},
        {"CMD_51_0_0(ToPrint, ToDisplay, " + subtotal_outputs, 51, "{ToPrint}{ToDisplay}",
         {{"ToPrint", flag}, {"ToDisplay", flag}}, {.checks = subtotal_checks(10)}},
        {"CMD_51_0_1(ToPrint, ToDisplay, Perc, " + subtotal_outputs, 51, "{ToPrint}{ToDisplay},{Perc}",
         {{"ToPrint", flag}, {"ToDisplay", flag}, {"Perc", {present(-10500)}}}, {.checks = subtotal_checks(28)}},
        {"CMD_51_0_2(ToPrint, ToDisplay, AbsSum, " + subtotal_outputs, 51, "{ToPrint}{ToDisplay};{AbsSum}",
         {{"ToPrint", flag}, {"ToDisplay", flag}, {"AbsSum", {present(-10500)}}}, {.checks = subtotal_checks(10)}},
    };
}

}  // namespace korvel::harvin
