// An answer whose data holds a zero byte cannot reach a member whole: the answer texts end at the
// first zero byte. The template family and both legacy classes refuse such an answer as a
// malformed one, ask for it again and end the member with its failure, never with a success over
// what came before the zero byte.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>

#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr int kPort = 3;

struct ZeroByteCase {
    const char* model;    // the simulator's record
    const char* coclass;
    std::vector<VARIANT> init;  // INIT_Ex1
    uint8_t cmd;
    std::string answer;
    const char16_t* member;
    std::vector<VARIANT> inputs;
    std::string outputs;  // by reference after the inputs: 's' a text, 'i' a long
    VARIANT failure;      // the member's result
};

class ZeroByteAnswer : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sorvik_zero_byte.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        ::setenv("KORVEL_REGISTRY_DIR", pattern, 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        fs::create_directories(dir / "data" / "Sorvik");
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("KORVEL_REGISTRY_DIR");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ZeroByteAnswer, FailsTheMemberOfEveryFamilyAsAMalformedAnswer) {
    const VARIANT u1_0 = VARIANT::integer(com::VT_UI1, 0), u1_8 = VARIANT::integer(com::VT_UI1, 8);
    const ZeroByteCase cases[] = {
        {"harvin", "CS_BGR_Harvin_KL", {VARIANT(kPort), VARIANT(115200)}, 119, std::string("P,AB\0CD", 7),
         u"CMD_119_2_0", {VARIANT(u"010126"), VARIANT(u"311226")}, "ss", VARIANT(-5)},
        {"sorvik_legacy", "CSSorvik", {VARIANT(kPort), VARIANT(115200), u1_0, u1_0, u1_8, VARIANT(1), VARIANT(0)}, 90,
         std::string("ZK 100,1.00 01Jan26 1200,8F3A\0,00000000,ZK123456,12345678", 57), u"GetDiagnosticInfo",
         {VARIANT::boolean(false)}, "ssissss", VARIANT::boolean(false)},
        {"kenya_legacy", "CSFP_KENYA", {VARIANT(kPort), VARIANT(115200), VARIANT(u"ombrel_v150_ken")}, 90,
         std::string("1.00 01Jan26 1200,8F3A,00000000,\0KE123456,12345678", 51), u"GET_DIAGNOSTICINFO",
         {VARIANT::boolean(false)}, "sssssss", VARIANT::boolean(false)},
    };
    for (const ZeroByteCase& c : cases) {
        SCOPED_TRACE(c.coclass);
        testing::PrinterSimulator simulator(c.model);
        map_com_port(kPort, simulator.start_pty());
        const Object o = make_object(c.coclass);
        ASSERT_EQ(o.call(u"INIT_Ex1", c.init).hr, com::S_OK);
        const std::string answer = c.answer;
        simulator.on(c.cmd, [answer](const testing::Request&) { return testing::Reply::answer(answer); });
        simulator.clear_requests();
        std::vector<BSTR> texts(c.outputs.size());
        std::vector<int32_t> longs(c.outputs.size());
        std::vector<VARIANT> args = c.inputs;
        for (size_t i = 0; i < c.outputs.size(); ++i)
            args.push_back(c.outputs[i] == 'i' ? VARIANT::by_ref(&longs[i]) : VARIANT::by_ref(&texts[i]));
        const Outcome call = o.call(c.member, args);
        ASSERT_EQ(call.hr, com::S_OK);
        EXPECT_EQ(call.result, c.failure);
        size_t asked = 0;
        for (const auto& r : simulator.requests()) asked += r.cmd == c.cmd ? 1 : 0;
        EXPECT_GT(asked, 1u) << "the malformed answer is asked for again";
    }
}

}  // namespace
}  // namespace korvel::automation::test
