// Sums by tax group for a period and the subtotal of the open receipt (commands 50 and 51).
#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

RowList subtotal_rows() {
    const Rules date = {present(-10500), length_at_most(6, -10502)};
    const Rules flag = {present(-10500), integer(-10511).at_most(1, -10511)};
    // SubTotal comes first here and in the checks below. The three rows of command 51 append this
    // text to their own inputs, so the outputs stay the same for all of them.
    const std::string sums = "var SubTotal, " + output_list(lettered("Tax", "ABCDEF"));
    // A sum may have at most ten characters and is not checked to be a number.
    const Answer subtotal = {
        .checks = chain({{{"SubTotal", {present(-10524), length_at_most(10, -10513)}}},
                         each(lettered("Tax", "ABCDEF"), {present(-10524), length_at_most(10, -10513)})})};
    // In command 50 the result letter is joined to the first sum, so the first character is split
    // off to keep AA to DDMMYY in their places. The rows of command 51 send the two flags without
    // a separator; a percentage then follows "," and a sum follows ";".
    return {
        {"CMD_50_0_0(StartDate, EndDate, var F_RESULT, var AA, var BB, var CC, var DD, var DDMMYY)", 50,
         "{StartDate(6)},{EndDate(6)}",
         {{"StartDate", date}, {"EndDate", date}},
         {.split = Split::first_character(),
          .checks = chain({{{"F_RESULT", {length_at_most(1, -10513), present(-10524)}}},
                           each({"AA", "BB", "CC", "DD"}, {present(-10524)}),
                           {{"DDMMYY", {present(-10524), length_at_most(6, -10513)}}}})}},
        {"CMD_51_0_0(ToPrint, ToDisplay, " + sums + ")", 51, "{ToPrint}{ToDisplay}",
         {{"ToPrint", flag}, {"ToDisplay", flag}}, subtotal},
        {"CMD_51_0_1(ToPrint, ToDisplay, Perc, " + sums + ")", 51, "{ToPrint}{ToDisplay},{Perc}",
         {{"ToPrint", flag}, {"ToDisplay", flag}, {"Perc", {present(-10500)}}}, subtotal},
        {"CMD_51_0_2(ToPrint, ToDisplay, AbsSum, " + sums + ")", 51, "{ToPrint}{ToDisplay};{AbsSum}",
         {{"ToPrint", flag}, {"ToDisplay", flag}, {"AbsSum", {present(-10500)}}}, subtotal},
    };
}

}  // namespace korvel::pelmora
