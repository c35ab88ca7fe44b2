// What the Jostel class does through its own interface on the Jostel simulator: the places that
// early-bound and late-bound clients use, and the outputs of a failing command member.
#include <array>

#include "automation/CS_BGR_Jostel_KL.h"
#include "model_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kJostel{"jostel", "CS_BGR_Jostel_KL"};


class JostelObjectTest : public ClassObjectTest<kJostel> {
protected:
    uint8_t last_command() const {
        const auto requests = simulator.requests();
        return requests.empty() ? 0 : requests.back().cmd;
    }
};

TEST_F(JostelObjectTest, EarlyAndLateBindingReachTheSameMembers) {
    const Object o = object();
    VARIANT result;
    com::ErrorInfo error;
    std::vector<VARIANT> init{VARIANT(kPort), VARIANT(115200)};
    ASSERT_EQ(o.dispatch->call(165, init, &result, &error), com::S_OK);  // INIT_Ex1
    EXPECT_TRUE(o.link().Active());
    ASSERT_EQ(o.dispatch->Invoke(365, init, &result, &error), com::S_OK);
    EXPECT_TRUE(o.link().Active());

    std::array<BSTR, 5> lan;
    std::vector<VARIANT> lan_args;
    for (auto& t : lan) lan_args.push_back(VARIANT::by_ref(&t));
    std::vector<VARIANT> sale{VARIANT(u"Кафе"), VARIANT(u""), VARIANT(u"Б"), VARIANT(u"1.20"),
                              VARIANT(u"2"),    VARIANT(u"бр"), VARIANT(u"")};
    const struct {
        int position;
        com::DISPID dispid;
        uint8_t command;
        std::vector<VARIANT>& args;
    } places[] = {{4, 204, 36, lan_args}, {197, 397, 49, sale}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.position);
        simulator.clear_requests();
        EXPECT_EQ(o.dispatch->call(p.position, p.args, &result, &error), com::S_OK);
        EXPECT_EQ(last_command(), p.command);
        simulator.clear_requests();
        EXPECT_EQ(o.dispatch->Invoke(p.dispid, p.args, &result, &error), com::S_OK);
        EXPECT_EQ(last_command(), p.command);
    }
    EXPECT_NE(simulator.requests().back().data.find(rtl::wide_to_ansi(u"бр", 1251)), std::string::npos);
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
