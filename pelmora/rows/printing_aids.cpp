// Paper, sound, barcodes, printed lines and the cash drawer (commands 44, 45, 80, 84, 92 and 106).
#include "drivers/engine/row.h"

namespace korvel::pelmora {

using namespace engine;

namespace {

// The two barcode rows differ in the character between type and data alone: "," gives
// "{BC_Type(1)},{Data(32)}" and ";" gives "{BC_Type(1)};{Data(32)}". The length limits match the
// widths in the braces.
Row barcode(const char* name, const char* separator) {
    return {std::string(name) + "(BC_Type, Data)", 84, std::string("{BC_Type(1)}") + separator + "{Data(32)}",
            {{"BC_Type", {present(-10500), length_at_most(1, -10502), one_of("1,2,3,4,5", -10504)}},
             {"Data", {present(-10500), length_at_most(32, -10502)}}}};
}

}  // namespace

// Among the ranges here, 0 is allowed for mSec but not for TRGT_LINES, where it gives -10512.
// Values above the upper limit, 100 and 99, give -10511.
RowList printing_aids_rows() {
    return {
        {"CMD_44_0_0(TRGT_LINES)", 44, "{TRGT_LINES}",
         {{"TRGT_LINES", {present(-10500), integer(-10511).at_most(99, -10511).at_least(1, -10512)}}}},
        {"CMD_45_0_0()", 45},
        {"CMD_80_0_0(SoundData)", 80, "{SoundData}", {{"SoundData", {present(-10500)}}}},
        barcode("CMD_84_0_0", ","),
        barcode("CMD_84_0_1", ";"),
        {"CMD_92_0_0(LineType)", 92, "{LineType}", {{"LineType", {present(-10500), one_of("1,2,3", -10504)}}}},
        {"CMD_106_0_0(mSec)", 106, "{mSec}",
         {{"mSec", {present(-10500), integer(-10511).at_most(100, -10511).at_least(0, -10512)}}}},
    };
}

}  // namespace korvel::pelmora
