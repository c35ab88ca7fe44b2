// Date and time: set, read whole or in parts, and the date of the last fiscal-memory record
// (commands 61, 62 and 86).
#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

// Returns one row for each call form: signature, command number, request template and the checks
// on inputs and answer. Commands 62 and 86 each have a row for the whole text and one that cuts it
// at fixed positions, given as start and length with the first character at 1. The four-digit year
// of command 86 moves the later fields by two, so HH starts at 12 instead of 10.
RowList clock_rows() {
    const Rules eight = {present(-10500), length_at_most(8, -10502)};
    const Rules part = {present(-10524)};
    // Builds the rules for one field from its width, 4 for YYYY and 2 for the others.
    const auto part_of = [](size_t length) { return Rules{present(-10524), length_at_most(length, -10513)}; };
    return {
        {"CMD_61_0_0(TRGT_DATE, TRGT_TIME)", 61, "{TRGT_DATE(8)} {TRGT_TIME(8)}",
         {{"TRGT_DATE", eight}, {"TRGT_TIME", eight}}},
        {"CMD_62_0_0(var FP_ANSWER)", 62, "", {},
         {.checks = {{"FP_ANSWER", {length_at_most(17, -10513), present(-10524)}}}}},
        // DD-MM-YY HH:MM:SS, whatever stands between the fields.
        {"CMD_62_0_1(var DD, var MM, var YY, var HH, var MINUTES, var SS)", 62, "", {},
         {.split = Split::positions({{1, 2}, {4, 2}, {7, 2}, {10, 2}, {13, 2}, {16, 2}}),
          .checks = each({"DD", "MM", "YY", "HH", "MINUTES", "SS"}, part)}},
        {"CMD_86_0_0(var LFMR_DT)", 86, "T", {},
         {.checks = {{"LFMR_DT", {present(-10524), length_at_most(19, -10513)}}}}},
        // DD-MM-YYYY HH:MM:SS.
        {"CMD_86_0_1(var DD, var MM, var YYYY, var HH, var MMM, var SS)", 86, "T", {},
         {.split = Split::positions({{1, 2}, {4, 2}, {7, 4}, {12, 2}, {15, 2}, {18, 2}}),
          .checks = {{"DD", part_of(2)},
                     {"MM", part_of(2)},
                     {"YYYY", part_of(4)},
                     {"HH", part_of(2)},
                     {"MMM", part_of(2)},
                     {"SS", part_of(2)}}}},
    };
}

}  // namespace korvel::pelmora
