// A sale that the printer refuses in the current fiscal mode: the error text names the mode.
#include "brenna_cases.h"

namespace korvel::brenna::test {
namespace {

TEST_F(BrennaTest, ARefusedSaleGivesTheFiscalModeText) {
    sim.push_for(49, Reply::answer("", with_bits({{1, 1}})));
    EXPECT_EQ(driver->CMD_49_6_3("A", "1.00"), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1),
              kLead + kStatusHeading + "# If command cannot be performed in the current fiscal mode.\r\n");
}

}  // namespace
}  // namespace korvel::brenna::test
