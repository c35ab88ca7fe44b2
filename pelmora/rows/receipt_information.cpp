// What the printer knows of the open receipt: its state and its sums (commands 76 and 103).
#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

RowList receipt_information_rows() {
    // Shared by both rows for sums, which may have decimals; Sales_Num is a count and must be an
    // integer. In CMD_103_0_0 the same lettered call produces the head's tax names and their
    // checks, so a change of letters must be made in both places.
    const Rules number = {present(-10524), real(-10516)};
    return {
        {"CMD_76_0_0(Option, var FT_Opened, var Sales_Num, var Amount, var Tender)", 76, "{Option(1)}",
         {{"Option", {length_at_most(1, -10502)}}},
         {.checks = {{"FT_Opened", {present(-10524), length_at_most(1, -10513)}},
                     {"Sales_Num", {present(-10524), integer(-10521)}},
                     {"Amount", number},
                     {"Tender", number}}}},
        {"CMD_103_0_0(var CanVd, " + output_list(lettered("Tax", "ABCDEF")) + ")", 103, "", {},
         {.checks = chain({{{"CanVd", {present(-10524), one_of("0,1", -10515)}}},
                           each(lettered("Tax", "ABCDEF"), number)})}},
    };
}

}  // namespace korvel::pelmora
