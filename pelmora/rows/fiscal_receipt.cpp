// The fiscal receipt: open, payment, fiscal text, close and cancel (commands 48, 53, 54, 56 and
// 60). The payment's result letter is data: "F" is a refusal that the caller reads.
#include "drivers/engine/row.h"

namespace korvel::pelmora {

using namespace engine;

// Returns the rows that give each receipt call its command number, data template and rules. Rule
// sets used by several rows are named first: both forms of command 48 share the operator rules and
// counters, and the four forms of 53 share one payment answer and differ in whether mode, amount,
// both or neither is sent.
RowList fiscal_receipt_rows() {
    // 17 gives -10511, as does text that is no integer, while 0 gives -10512.
    const Rules operator_code = {present(-10500), integer(-10511).at_most(16, -10511).at_least(1, -10512)};
    // The bound is on the value, at most eight digits, and no lower bound is set.
    const Rules operator_password = {present(-10500), integer(-10511).at_most(99999999, -10511)};
    // Unlike the counters of command 56, these have no present rule.
    const Answer counters = {.checks = {{"RecCnt", {integer(-10521)}}, {"GlobRecCnt", {integer(-10521)}}}};
    const Rules buyer = {present(-10500)};
    const Rules paid_mode = {present(-10500), one_of("P,N,C,D,I,J,K,L", -10504)};
    const Rules amount_in = {present(-10500), amount(-10506).at_most("999999999", -10506)};
    // The letter and the amount arrive with nothing between them, so P1250 is cut into P and 1250.
    const Answer payment = {.split = Split::first_character(),
                            .checks = {{"PaidCode", {present(-10524), one_of("P,F,E,D,R,I", -10515)}},
                                       {"Amount_Out", {present(-10524)}}}};
    return {
        {"CMD_48_0_0(OpCode, OpPwd, TillNmb, var RecCnt, var GlobRecCnt)", 48, "{OpCode},{OpPwd},{TillNmb}",
         {{"OpCode", operator_code}, {"OpPwd", operator_password}, {"TillNmb", {present(-10500)}}},
         counters},
        {"CMD_48_0_1(OpCode, OpPwd, TillNmb, BuyerLine1, BuyerLine2, BuyerLine3, TIN, VRN, var RecCnt, "
         "var GlobRecCnt)",
         48, "{OpCode},{OpPwd},{TillNmb},{BuyerLine1},{BuyerLine2},{BuyerLine3},{TIN},{VRN}",
         {{"OpCode", operator_code},
          {"OpPwd", operator_password},
          {"TillNmb", {present(-10500), integer(-10511).at_most(99999, -10511)}},
          {"BuyerLine1", buyer},
          {"BuyerLine2", buyer},
          {"BuyerLine3", buyer},
          {"TIN", buyer},
          {"VRN", buyer}},
         counters},
        {"CMD_53_0_0(PaidMode, Amount_In, var PaidCode, var Amount_Out)", 53, "{PaidMode}+{Amount_In}",
         {{"PaidMode", paid_mode}, {"Amount_In", amount_in}}, payment},
        {"CMD_53_0_1(var PaidCode, var Amount_Out)", 53, "", {}, payment},
        {"CMD_53_0_2(PaidMode, var PaidCode, var Amount_Out)", 53, "{PaidMode}", {{"PaidMode", paid_mode}}, payment},
        {"CMD_53_0_3(Amount_In, var PaidCode, var Amount_Out)", 53, "{Amount_In}", {{"Amount_In", amount_in}},
         payment},
        {"CMD_54_0_0(Input_Text)", 54, "{Input_Text(42)}",
         {{"Input_Text", {present(-10500), length_at_most(42, -10502)}}}},
        {"CMD_56_0_0(var RecCnt, var GlobRecCnt)", 56, "", {},
         {.checks = {{"RecCnt", {present(-10524), length_at_most(4, -10513)}}, {"GlobRecCnt", {present(-10524)}}}}},
        {"CMD_60_0_0()", 60},
    };
}

}  // namespace korvel::pelmora
