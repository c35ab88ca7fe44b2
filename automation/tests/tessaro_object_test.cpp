// What the Tessaro class does through its own interface on the Tessaro simulator: the members
// before any INIT member, INIT_Ex1 with and without the shared-port default, the places and
// DISPIDs that early-bound and late-bound clients use, and results that come from the driver.
#include <array>

#include "automation/CS_BGR_Tessaro.h"
#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kCoclass[] = "CS_BGR_Tessaro";

class TessaroObjectTest : public ClassObjectFixture {
protected:
    TessaroObjectTest() : ClassObjectFixture("tessaro", kCoclass) {}
};

TEST_F(TessaroObjectTest, BeforeAnyInitCommandsGiveMinusOneAndTheStatusMembersFail) {
    const Object o = make_object(kCoclass);
    EXPECT_EQ(o.call(u"CMD_33_0_0").result.i4(), -1);
    Outputs<6> clock(u"stale");
    const Outcome read = o.call(u"CMD_62_0_1", clock.args());
    EXPECT_EQ(read.hr, com::S_OK);
    EXPECT_EQ(read.result.i4(), -1);
    for (const auto& text : clock.texts) EXPECT_EQ(text, u"");
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(0)}).result.bstr(), u"Internal error!");
    BSTR input = u"x";
    EXPECT_EQ(o.call(u"CUSTOM_CMD_2", {VARIANT(90), VARIANT::by_ref(&input)}).result.bstr(), u"");
    expect_unexpected(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(0)}));
    Outputs<6> s(u"stale");
    expect_unexpected(o.call(u"CMD_74_0_1", s.args()));
    for (const auto& text : s.texts) EXPECT_EQ(text, u"");
    EXPECT_TRUE(simulator.requests().empty());
}

TEST_F(TessaroObjectTest, InitEx1KeepsThePortClosedInSharedPortMode) {
    {
        const Object o = connected();
        EXPECT_FALSE(o.link().BB_MODE);
        EXPECT_TRUE(o.link().Active());
    }
    BBModeDefault = true;
    const Object o = connected();
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_FALSE(o.link().Active());
    Outputs<7> diagnostic;
    EXPECT_EQ(o.call(u"CMD_90_0_0", diagnostic.args()).result.i4(), 0);
    EXPECT_EQ(diagnostic.texts[5], u"TS123456");  // Serial
    EXPECT_FALSE(o.link().Active());
}

// DISPID 200 + position, from the first command member to the last.
TEST_F(TessaroObjectTest, EarlyAndLateBindingReachTheirMembers) {
    const Object o = connected();
    Outputs<4> counters;
    std::vector<VARIANT> none;
    std::vector<VARIANT> documents = counters.args();
    const struct {
        int position;
        com::DISPID dispid;
        uint8_t command;
        std::vector<VARIANT>& args;
    } places[] = {
        {1, 201, 33, none},
        {78, 278, 60, none},
        {162, 362, 122, documents},
    };
    VARIANT result;
    com::ErrorInfo error;
    for (const auto& p : places) {
        SCOPED_TRACE(p.position);
        simulator.clear_requests();
        EXPECT_EQ(o.dispatch->call(p.position, p.args, &result, &error), com::S_OK);
        EXPECT_EQ(last_request().cmd, p.command);
        simulator.clear_requests();
        EXPECT_EQ(o.dispatch->Invoke(p.dispid, p.args, &result, &error), com::S_OK);
        EXPECT_EQ(last_request().cmd, p.command);
    }
}

TEST_F(TessaroObjectTest, ArgumentsReachTheDriverInTheirOrder) {
    const Object o = connected();
    EXPECT_EQ(o.call(u"CMD_44_0_0", {VARIANT(u"3"), VARIANT(u"1")}).result.i4(), 0);
    EXPECT_EQ(last_request().data, "3,1");
    EXPECT_EQ(o.call(u"CMD_120_0_0", {VARIANT(u"C"), VARIANT(u"12"), VARIANT(u"Общо")}).result.i4(), 0);
    EXPECT_EQ(last_request().data, "C12,\xCE\xE1\xF9\xEE");
}

TEST_F(TessaroObjectTest, OutputsComeFromTheDriverNotFromTheClient) {
    const Object o = connected();
    Outputs<1> document(u"stale");
    EXPECT_EQ(o.call(u"CMD_113_0_0", document.args()).result.i4(), 0);
    EXPECT_EQ(document.texts[0], u"311");

    Outputs<6> s(u"stale");
    const Outcome refused = o.call(u"CMD_74_0_0", s.args({VARIANT(u"Y")}));
    EXPECT_EQ(refused.hr, com::S_OK);
    EXPECT_EQ(refused.result.i4(), -74002);
    for (const auto& text : s.texts) EXPECT_EQ(text, u"");
}

}  // namespace
}  // namespace korvel::automation::test
