// What the Lisket class does through its own interface on the Lisket simulator: the members
// before any INIT member, INIT_Ex1 in shared-port mode, the irregular places and DISPIDs that
// early-bound and late-bound clients use, and results that come from the driver.
#include <array>

#include "automation/CS_BGR_Lisket_KL.h"
#include "model_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kCoclass[] = "CS_BGR_Lisket_KL";

class LisketObjectTest : public ClassObjectFixture {
protected:
    LisketObjectTest() : ClassObjectFixture("lisket", kCoclass) {}
};

TEST_F(LisketObjectTest, BeforeAnyInitCommandsGiveMinusOneAndTheStatusMembersFail) {
    const Object o = make_object(kCoclass);
    Outputs<7> info(u"stale");
    const Outcome journal = o.call(u"CMD_119_1_0", info.args());
    EXPECT_EQ(journal.hr, com::S_OK);
    EXPECT_EQ(journal.result.i4(), -1);
    for (const auto& text : info.texts) EXPECT_EQ(text, u"");
    EXPECT_EQ(o.call(u"CMD_33_0_0").result.i4(), -1);
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(0)}).result.bstr(), u"Internal error!");

    // Both status members fail, whatever the option: the option check needs the driver.
    Outputs<6> s(u"stale");
    expect_unexpected(o.call(u"CMD_74_0_1", s.args()));
    for (const char16_t* option : {u"", u"w", u"X"})
        expect_unexpected(o.call(u"CMD_74_0_0", s.args({VARIANT(option)})));
    for (const auto& text : s.texts) EXPECT_EQ(text, u"");
    EXPECT_TRUE(simulator.requests().empty());
}

TEST_F(LisketObjectTest, InitEx1OpensThePortAlsoInSharedPortMode) {
    BBModeDefault = true;
    const Object o = connected();
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_TRUE(o.link().Active());
    Outputs<8> diagnostic;
    EXPECT_EQ(o.call(u"CMD_90_0_0", diagnostic.args()).result.i4(), 0);
    EXPECT_EQ(diagnostic.texts[6], u"LK001234");  // Serial
    EXPECT_FALSE(o.link().Active());              // the shared port is closed after the command
}

// Positions 151 to 164 carry 201 + position, INIT_EX3 at 165 carries 351.
TEST_F(LisketObjectTest, EarlyAndLateBindingReachTheIrregularPlaces) {
    const Object o = connected();
    Outputs<1> printed;
    Outputs<1> record;
    std::vector<VARIANT> by_dates = printed.args({VARIANT(u"1"), VARIANT(u"2")});
    std::vector<VARIANT> by_closure = printed.args({VARIANT(u"12"), VARIANT(u"1"), VARIANT(u"2")});
    std::vector<VARIANT> rotation = record.args();
    const struct {
        int position;
        com::DISPID dispid;
        uint8_t command;
        const char* data;
        std::vector<VARIANT>& args;
    } places[] = {
        {150, 350, 119, "P,<1,2", by_dates},
        {151, 352, 119, "P,<*121,2", by_closure},
        {158, 359, 124, "", rotation},
    };
    VARIANT result;
    com::ErrorInfo error;
    for (const auto& p : places) {
        SCOPED_TRACE(p.position);
        simulator.clear_requests();
        EXPECT_EQ(o.dispatch->call(p.position, p.args, &result, &error), com::S_OK);
        EXPECT_EQ(last_request().cmd, p.command);
        EXPECT_EQ(last_request().data, p.data);
        simulator.clear_requests();
        EXPECT_EQ(o.dispatch->Invoke(p.dispid, p.args, &result, &error), com::S_OK);
        EXPECT_EQ(last_request().cmd, p.command);
    }

    // 351 is INIT_EX3: with input checks on, an empty text is refused by the driver.
    std::vector<VARIANT> init = init_ex3_args(kPort, 2, false);
    init[9] = VARIANT::boolean(true);  // WithInputCheck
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

    Outputs<6> s(u"stale");
    const Outcome refused = o.call(u"CMD_74_0_0", s.args({VARIANT(u"Y")}));
    EXPECT_EQ(refused.hr, com::S_OK);
    EXPECT_EQ(refused.result.i4(), -74002);
    for (const auto& text : s.texts) EXPECT_EQ(text, u"");
}

}  // namespace
}  // namespace korvel::automation::test
