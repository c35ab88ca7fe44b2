/*
 * Builds the rows that open, pay, annotate and close a fiscal receipt and those that send the
 * invoice client's data. Parameter rules and answer checks are prepared first and shared by the
 * paired forms of commands 48, 53 and 57, so both forms of a pair accept the same values. The
 * limits set the width of a fiscal text, the rules of the amount and whether the payment lines may
 * be empty.
 */
#include "drivers/engine/family/receipt.h"

#include <string>

#include "drivers/engine/row_helpers.h"

namespace korvel::engine::family {

RowList receipt_rows(const ReceiptLimits& limits) {
    // The numbers are read only to check them; they go out as the caller wrote them.
    const std::vector<ParamRules> opening = {
        {"OpCode", {present(-10500), integer(-10511).at_most(16, -10511).at_least(1, -10512)}},
        {"OpPwd", {present(-10500), integer(-10511).at_most(99999999, -10511)}},
        {"TillNmb", {present(-10500), integer(-10511).at_most(99999, -10511)}}};
    // Only opening tests the counters as numbers from 0 up; the closing row, CMD_56_0_0, tests
    // just that they are there.
    const Answer counters = {.checks = each({"Allreceipt", "FiscReceipt"}, {integer(-10521).at_least(0, -10523)})};
    Rules payment_line = {length_at_most(36, -10502)};
    // Goes in front of the length rule, as in the other rule lists. Without it an empty payment
    // line is accepted.
    if (limits.payment_lines_required) payment_line.insert(payment_line.begin(), present(-10500));
    // The rules of Amount_In come whole from the limits, so a model that replaces them also
    // replaces the presence test.
    const std::vector<ParamRules> payment = {
        {"PaidMode", {present(-10500), one_of("P,N,C,D,I,J,K,L", -10504)}}, {"Amount_In", limits.amount_in}};
    // The payment letter leads the amount in the answer's first item.
    const Answer paid = {.split = Split::first_character(),
                         .checks = {{"PaidCode", {present(-10524), one_of("F,E,D,R,I", -10515)}},
                                    {"Amount_Out", {present(-10524), real(-10516)}}}};
    // Accepts 9 to 14 characters: 8 fail with -10503 and 15 with -10502.
    const Rules bulstat = {present(-10500), length_at_most(14, -10502), length_at_least(9, -10503)};
    const std::string text = std::to_string(limits.fiscal_text);
    return {
        {"CMD_48_0_0(OpCode, OpPwd, TillNmb, var Allreceipt, var FiscReceipt)", 48, "{OpCode},{OpPwd},{TillNmb}",
         opening, counters},
        {"CMD_48_0_1(OpCode, OpPwd, TillNmb, var Allreceipt, var FiscReceipt)", 48, "{OpCode},{OpPwd},{TillNmb},I",
         opening, counters},
        {"CMD_53_0_0(Line1, Line2, PaidMode, Amount_In, var PaidCode, var Amount_Out)", 53,
         "{Line1(36)}\n{Line2(36)}\t{PaidMode}+{Amount_In}",
         chain({{{"Line1", payment_line}, {"Line2", payment_line}}, payment}), paid},
        {"CMD_53_0_1(PaidMode, Amount_In, var PaidCode, var Amount_Out)", 53, "\t{PaidMode}+{Amount_In}", payment,
         paid},
        {"CMD_54_0_0(Input_Text)", 54, "{Input_Text(" + text + ")}",
         {{"Input_Text", {present(-10500), length_at_most(limits.fiscal_text, -10502)}}}},
        {"CMD_56_0_0(var Allreceipt, var FiscReceipt)", 56, "", {},
         {.checks = each({"Allreceipt", "FiscReceipt"}, {present(-10524)})}},
        {"CMD_57_0_0(Bulstat, Seller, Receiver, ClientName, TaxNo, Address1, Address2)", 57,
         "{Bulstat(14)}\t{Seller}\t{Receiver}\t{ClientName}\t{TaxNo}\t{Address1}\n{Address2}",
         chain({{{"Bulstat", bulstat}},
                each({"Seller", "Receiver", "ClientName", "TaxNo", "Address1", "Address2"}, {present(-10500)})})},
        {"CMD_57_0_1(Bulstat)", 57, "{Bulstat(14)}", {{"Bulstat", bulstat}}},
    };
}

}  // namespace korvel::engine::family
