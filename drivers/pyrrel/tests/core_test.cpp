// The Pyrrel driver core where it departs from the family's cases: a time-out of the fiscal
// receipt and the information bits; and every public method against a call by name on the wire.
#include <iterator>

#include "drivers/engine/model_profile.h"
#include "drivers/engine/testkit/public_methods.h"
#include "platform/rtl/clock.h"
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::pyrrel::test {
namespace {

// A byte wait that runs out ends as -5 like any failed exchange: the model reports no time-out.
TEST_F(PyrrelTest, ATimeOutOfTheFiscalReceiptEndsAsAFailedExchange) {
    driver->CMD_33_0_0();
    rtl::ScopedVirtualClock clock;
    link().SET_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);   // reads come back at once
    for (int attempt = 0; attempt < 4; ++attempt) sim.push_for(48, Reply::silence());
    std::string all, fiscal;
    EXPECT_EQ(driver->CMD_48_0_0("1", "0", "1", all, fiscal), -5);
    EXPECT_NE(link().TIMEOUT_ERROR, 0);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kCheckLink);
}

// Information bits (cover open, little paper) fail nothing and leave both texts empty.
TEST_F(PyrrelTest, InformationBitsLeaveTheCommandSuccessful) {
    sim.set_status(with_bits({{0, 6}, {2, 1}}));
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_TRUE(driver->GET_BIT_STATE(0, 6));
    EXPECT_TRUE(driver->GET_BIT_STATE(2, 1));
    EXPECT_FALSE(driver->GET_BIT_STATE(0, 5));
    EXPECT_EQ(driver->GET_STATUS_DESCRIPTIONEX(3, 2, 5), "Status of Sw3.");
    sim.set_status(with_bits({{0, 0}, {0, 5}}));
    EXPECT_EQ(driver->CMD_45_0_0(), -4);
    EXPECT_EQ(driver->GET_LASTERROR(1), kLead + kStatusHeading +
                                            "General error - OR of all errors marked with \"#\".\r\n"
                                            "# Incoming data has syntax error.\r\n");
}

const engine::testkit::PublicMethod<TFP_Pyrrel_BGR_KL> kMethods[] = {
#define METHOD(name) {#name, &TFP_Pyrrel_BGR_KL::name},
#include "u_FPPyrrel_BGR_KL_method_list.inc"
#undef METHOD
};

class PyrrelPublicMethods : public engine::testkit::PublicMethodTest<TFP_Pyrrel_BGR_KL> {};

TEST_F(PyrrelPublicMethods, EveryPublicMethodRunsItsRow) {
    EXPECT_EQ(std::size(kMethods), driver->command_table().commands().size());
    // Enough comma items for the longest answer; the journal's text reads keep it whole.
    expect_each_runs_its_row(kMethods, "v0,v1,v2,v3,v4,v5,v6,v7,v8,v9,v10,v11,v12,v13");
}

}  // namespace
}  // namespace korvel::pyrrel::test
