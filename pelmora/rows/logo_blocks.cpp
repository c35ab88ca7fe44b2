// Logo rows, block reads and commands 117 and 118 (commands 115, 116, 117, 118 and 121).
#include "drivers/engine/row.h"

namespace korvel::pelmora {

using namespace engine;

RowList logo_blocks_rows() {
    const Rules row_number = {present(-10500), integer(-10511).at_most(95, -10511).at_least(0, -10512)};
    return {
        {"CMD_115_0(RowNum, RowData)", 115, "{RowNum},{RowData}",
         {{"RowNum", row_number}, {"RowData", {present(-10500)}}}},
        {"CMD_115_1(RowNum, var RowData)", 115, "R{RowNum}", {{"RowNum", row_number}},
         {.checks = {{"RowData", {present(-10524)}}}}},
        {"CMD_116_0(TRGT_ADDR, BlockLength, var AnswerData)", 116, "{TRGT_ADDR(5)},{BlockLength}",
         {{"TRGT_ADDR",
           {present(-10500), length_at_most(5, -10502), integer(-10511).at_most(262143, -10511).at_least(0, -10512)}},
          {"BlockLength", {present(-10500), integer(-10511).at_most(64, -10511).at_least(1, -10512)}}},
         {.checks = {{"AnswerData", {present(-10524)}}}}},
        {"CMD_117_0()", 117},
        {"CMD_118_0(var Seconds)", 118, "", {}, {.checks = {{"Seconds", {present(-10524)}}}}},
        // The block's first piece only: the answer is cut at commas, semicolons, line feeds, tabs
        // and blanks. The one method whose inputs have no rules at all.
        {"CMD_121_0_0(Address, Bytes, var Data)", 121, "{Address},{Bytes}", {},
         {.separators = {",", ";", "\n", "\t", " "}, .checks = {{"Data", {present(-10524)}}}}},
    };
}

}  // namespace korvel::pelmora
