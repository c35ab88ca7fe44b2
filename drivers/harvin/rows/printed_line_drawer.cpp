// Printed line, display text and cash drawer (commands 92, 100, 106).
#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::harvin {

using namespace engine;

RowList printed_line_drawer_rows() {
    return {
        {"CMD_92_0_0(LineType)", 92, "{LineType}", {{"LineType", {present(-10500), one_of("1,2,3", -10504)}}}},
        {"CMD_100_0_0(INPUT_TEXT)", 100, "{INPUT_TEXT(40)}",
         {{"INPUT_TEXT", {present(-10500), length_at_most(40, -10502)}}}},
        {"CMD_106_0_0(mSec)", 106, "{mSec}",
         {{"mSec", {present(-10500), integer(-10511).at_most(100, -10511).at_least(0, -10512)}}}},
    };
}

int THarvin_BGR_KL::CMD_92_0_0(const std::string& LineType) { return run(__func__, {LineType}, {}); }
int THarvin_BGR_KL::CMD_100_0_0(const std::string& INPUT_TEXT) { return run(__func__, {INPUT_TEXT}, {}); }
int THarvin_BGR_KL::CMD_106_0_0(const std::string& mSec) { return run(__func__, {mSec}, {}); }

}  // namespace korvel::harvin
