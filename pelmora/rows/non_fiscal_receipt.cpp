// The non-fiscal receipt: open, a text line, close (commands 38, 42 and 39).
#include "drivers/engine/row.h"

namespace korvel::pelmora {

using namespace engine;

RowList non_fiscal_receipt_rows() {
    const Answer counters = {.checks = {{"RecCnt", {integer(-10521)}}, {"GlobRecCnt", {integer(-10521)}}}};
    return {
        {"CMD_38_0_0(var RecCnt, var GlobRecCnt)", 38, "", {}, counters},
        {"CMD_42_0_0(TRGT_TEXT)", 42, "{TRGT_TEXT}", {{"TRGT_TEXT", {present(-10500)}}}},
        {"CMD_39_0_0(var RecCnt, var GlobRecCnt)", 39, "", {}, counters},
    };
}

}  // namespace korvel::pelmora
