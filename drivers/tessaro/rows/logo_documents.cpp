// Logo, the further daily reports and the unit's document commands (commands 115 to 122).
// The document answers may separate their fields by ",", ";", a line feed, a tab or a blank;
// each occurrence ends an item, so two separators in a row leave an empty item between them
// ("10, 20" gives 10, an empty item and 20).
#include "drivers/engine/row_helpers.h"

namespace korvel::tessaro {

using namespace engine;

RowList logo_documents_rows() {
    const std::vector<std::string> document_separators = {",", ";", "\n", "\t", " "};
    const Rules count = {present(-10524), integer(-10521)};
    const Rules align = {present(-10500), length_at_most(1, -10502), one_of("L,C,R", -10504)};
    return {
        // Logo rows 0 to 95; a row number that is not an integer counts as above the bound.
        {"CMD_115_0_0(RowNum, RowData)", 115, "P{RowNum},{RowData}",
         {{"RowNum", {present(-10500), integer(-10511).at_most(95, -10511).at_least(0, -10512)}},
          {"RowData", {present(-10500)}}}},
        {"CMD_115_0_1()", 115, "E"},
        // The lower bound is tested first: a height that is not an integer counts as below it.
        {"CMD_115_0_2(Height)", 115, "P{Height}",
         {{"Height", {present(-10500), integer(-10512).at_least(32, -10512).at_most(200, -10511)}}}},
        daily_report_row("CMD_117_0_0", 117),
        daily_report_row("CMD_118_0_0", 118),
        {"CMD_119_0_0(var DocNum)", 119, "", {},
         {.separators = document_separators, .checks = {{"DocNum", {present(-10524)}}}}},
        {"CMD_120_0_0(Align, Attrib, Data)", 120, "{Align(1)}{Attrib(3)},{Data}",
         {{"Align", align}, {"Attrib", {present(-10500), length_at_most(3, -10502)}}}},
        {"CMD_120_0_1(Align, Data)", 120, "{Align(1)},{Data}", {{"Align", align}}},
        {"CMD_121_0_0(var DocNum)", 121, "E", {},
         {.separators = document_separators, .checks = {{"DocNum", count}}}},
        {"CMD_122_0_0(var Fisc, var NonFisc, var Docs, var Inv)", 122, "", {},
         {.separators = document_separators, .checks = each({"Fisc", "NonFisc", "Docs", "Inv"}, count)}},
    };
}

}  // namespace korvel::tessaro
