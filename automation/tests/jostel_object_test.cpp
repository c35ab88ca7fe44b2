// What the Jostel class does through its own interface on the Jostel simulator: INIT_Ex1 by its
// place and its DISPID, and the outputs of a failing command member.
#include <array>

#include "automation/CS_BGR_Jostel_KL.h"
#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kJostel{"jostel", "CS_BGR_Jostel_KL"};
using JostelObjectTest = ClassObjectTest<kJostel>;

TEST_F(JostelObjectTest, InitEx1IsReachedByPositionAndByDispid) {
    const Object o = object();
    VARIANT result;
    com::ErrorInfo error;
    std::vector<VARIANT> init{VARIANT(kPort), VARIANT(115200)};
    ASSERT_EQ(o.dispatch->call(165, init, &result, &error), com::S_OK);  // INIT_Ex1
    EXPECT_TRUE(o.link().Active());
    ASSERT_EQ(o.dispatch->Invoke(365, init, &result, &error), com::S_OK);
    EXPECT_TRUE(o.link().Active());
}

TEST_F(JostelObjectTest, AFailingCommandStillHandsBackItsTwelveOutputs) {
    const Object o = object();
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    simulator.set_status(kInvalidCommand);
    std::vector<VARIANT> args;
    for (const char16_t* input : {u"100", u"2", u"BGN", u"11110000", u"0.00", u"20.00", u"20.00", u"9.00", u"0.00",
                                  u"0.00", u"0.00", u"0.00"})
        args.push_back(VARIANT(input));
    std::array<BSTR, 12> outputs;
    outputs.fill(u"stale");
    for (auto& t : outputs) args.push_back(VARIANT::by_ref(&t));
    const Outcome settings = o.call(u"CMD_83_0_0", args);
    EXPECT_EQ(settings.hr, com::S_OK);
    EXPECT_LT(settings.result.i4(), 0);
    for (const BSTR& text : outputs) EXPECT_NE(text, u"stale");
    EXPECT_EQ(requests_of(83), 1u);
}

}  // namespace
}  // namespace korvel::automation::test
