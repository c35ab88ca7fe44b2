// What the Brenna class does through its own interface on the Brenna simulator beyond the family's
// built-in members: INIT_EX3 in shared-port mode, outputs that come from the driver alone,
// refusals that keep a successful call, and its status description member.
#include <array>

#include "automation/CS_BGR_Brenna_KL.h"
#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kBrenna{"brenna", "CS_BGR_Brenna_KL"};

using BrennaObjectTest = ClassObjectTest<kBrenna>;

// With the server's shared-port default, INIT_EX3 with MoreInstances leaves the port closed until
// the first command.
TEST_F(BrennaObjectTest, InitEx3InSharedPortModeOpensThePortForTheFirstCommand) {
    BBModeDefault = true;
    const Object o = connected();
    EXPECT_EQ(o.call(u"INIT_EX3", init_ex3_args(kPort, 2, true)).hr, com::S_OK);
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_FALSE(o.link().Active());
    EXPECT_EQ(o.call(u"CMD_45_0_0").result.i4(), 0);
    EXPECT_EQ(requests_of(45), 1u);
}

// What the client passes in an output never reaches the driver and never comes back.
TEST_F(BrennaObjectTest, OutputsComeFromTheDriverAlone) {
    const Object o = connected();
    simulator.on(43, [](const testing::Request&) { return testing::Reply::answer("\x8A\x80, \x81"); });
    BSTR item = u"client's item";
    EXPECT_EQ(o.call(u"CMD_43_0_1", {VARIANT(u"5"), VARIANT::by_ref(&item)}).result.i4(), 0);
    EXPECT_EQ(last_request().data, "I5");
    EXPECT_EQ(item, u"КА, Б");

    BSTR row = u"client's row";
    EXPECT_EQ(o.call(u"CMD_115_1_0", {VARIANT(u"7"), VARIANT::by_ref(&row)}).result.i4(), -10524);
    EXPECT_EQ(last_request().data, "R7");
    EXPECT_EQ(row, u"");
}

// A refusal is the driver's code with a successful call; the outputs still come back.
TEST_F(BrennaObjectTest, ARefusedCommandReturnsTheDriverCodeAndItsOutputs) {
    const Object o = connected();
    simulator.push_for(48, testing::Reply::answer("15,3", {0x80, 0x82, 0x80, 0x80, 0x80, 0x80}));
    std::array<BSTR, 2> counters{u"stale", u"stale"};
    const Outcome open = o.call(u"CMD_48_0_0", {VARIANT(u"17"), VARIANT(u"0000"), VARIANT(u"1"),
                                                VARIANT::by_ref(&counters[0]), VARIANT::by_ref(&counters[1])});
    EXPECT_EQ(open.hr, com::S_OK);
    EXPECT_EQ(open.result.i4(), -5);
    EXPECT_EQ(counters[0], u"15");
    EXPECT_EQ(counters[1], u"3");
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(1)}).result.bstr(),
              u"Unsuccessful command execution.\r\nSome of the status bytes:\r\n"
              u"# If command cannot be performed in the current fiscal mode.\r\n");
}

TEST_F(BrennaObjectTest, StatusDescriptionIsTheBulgarianTextOfTheBit) {
    const Object o = connected();
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(2), VARIANT(6)}).result.bstr(), u"Не се използува.");
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(2), VARIANT(6), VARIANT(0)}).result.bstr(),
              u"Не се използува.");
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(2), VARIANT(6), VARIANT(2)}).result.bstr(), u"Not used.");
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(6), VARIANT(0)}).result.bstr(), u"");
}

}  // namespace
}  // namespace korvel::automation::test
