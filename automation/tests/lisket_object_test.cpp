// What the Lisket class does through its own interface on the Lisket simulator beyond the family's
// built-in members: INIT_EX3 at its irregular DISPID, and results that come from the driver.
#include "automation/CS_BGR_Lisket_KL.h"
#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kLisket{"lisket", "CS_BGR_Lisket_KL"};
using LisketObjectTest = ClassObjectTest<kLisket>;

// Positions 151 to 164 carry 201 + position, INIT_EX3 at 165 carries 351: with input checks on,
// an empty text is refused by the driver.
TEST_F(LisketObjectTest, InitEx3IsReachedByItsIrregularDispid) {
    const Object o = connected();
    std::vector<VARIANT> init = init_ex3_args(kPort, 2, false);
    init[9] = VARIANT::boolean(true);  // WithInputCheck
    VARIANT result;
    com::ErrorInfo error;
    ASSERT_EQ(o.dispatch->Invoke(351, init, &result, &error), com::S_OK);
    EXPECT_TRUE(o.link().WITH_INPCHECK);
    const Outcome text = o.call(u"CMD_123_0_0", {VARIANT(u"")});
    EXPECT_EQ(text.hr, com::S_OK);
    EXPECT_EQ(text.result.i4(), -10500);
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(1)}).result.bstr(), u"Missing input parameter.");
}

TEST_F(LisketObjectTest, OutputsComeFromTheDriverNotFromTheClient) {
    const Object o = connected();
    Outputs<6> clock(u"stale");
    const Outcome read = o.call(u"CMD_62_0_1", clock.args());
    EXPECT_EQ(read.result.i4(), 0);
    for (const auto& text : clock.texts) {
        EXPECT_EQ(text.size(), 2u);
        EXPECT_NE(text, u"st");
    }
}

}  // namespace
}  // namespace korvel::automation::test
