// The duplicate of the last receipt, the day's extra information, the items reports and the
// document numbers (commands 109, 110, 111 and 113). The items report's result letter is data.
#include "drivers/engine/row.h"
#include "drivers/engine/row_helpers.h"

namespace korvel::pelmora {

using namespace engine;

RowList reports_duplicate_rows() {
    // The three items reports share this input: one character, either S or P. A longer text breaks
    // the length rule, -10502, and another single letter gives -10504.
    const Rules option = {present(-10500), length_at_most(1, -10502), one_of("S,P", -10504)};
    // The sole output of the three items reports. "F" passes the check like "P", so callers have
    // to look at ErrorCode themselves to learn the printer's result.
    const Answer result_letter = {.checks = {{"ErrorCode", {present(-10524), one_of("P,F", -10515)}}}};
    const Rules count = {present(-10524), integer(-10521)};
    // Count must be 1, since both limits are 1: 2 gives -10511 and 0 gives -10512. In CMD_110_0
    // the outputs Pay_J, Pay_K and Pay_L carry no rule, so a printer that leaves them empty causes
    // no error.
    return {
        {"CMD_109_0(Count)", 109, "{Count}",
         {{"Count", {present(-10500), integer(-10511).at_most(1, -10511).at_least(1, -10512)}}}},
        {"CMD_110_0(var Cash, var Credit, var Debit, var Cheque, var Pay_I, var Pay_J, var Pay_K, var Pay_L, "
         "var Closure, var Receipt)",
         110, "", {},
         {.checks = chain({each({"Cash", "Credit", "Debit", "Cheque", "Pay_I", "Closure"}, {present(-10524)}),
                           {{"Receipt", count}}})}},
        {"CMD_111_0(Option, START_PLU, END_PLU, var ErrorCode)", 111, "{Option(1)},{START_PLU},{END_PLU}",
         {{"Option", option},
          {"START_PLU", {present(-10500), integer(-10510).at_least(1, -10512)}},
          {"END_PLU", {present(-10500), integer(-10510)}}},
         result_letter},
        {"CMD_111_1(Option, Group, var ErrorCode)", 111, "{Option(1)},{Group}",
         {{"Option", option}, {"Group", {present(-10500), integer(-10510).at_least(1, -10512)}}}, result_letter},
        {"CMD_111_2(Option, var ErrorCode)", 111, "{Option(1)}", {{"Option", option}}, result_letter},
        {"CMD_113_0(var Fiscal, var NonFiscal, var Document)", 113, "", {},
         {.checks = each({"Fiscal", "NonFiscal", "Document"}, count)}},
    };
}

}  // namespace korvel::pelmora
