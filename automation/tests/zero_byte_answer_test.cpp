// An answer whose data holds a zero byte is a good answer: the command was carried out. The
// template family and both legacy classes take it once, and the raw member's text ends at that
// byte, so what travels on is whole text without the zero.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr int kPort = 3;
constexpr uint8_t kCmd = 90;

struct ZeroByteCase {
    const char* model;    // the simulator's record
    const char* coclass;
    std::vector<VARIANT> init;  // INIT_Ex1
    const char16_t* member;     // the raw command member
    bool input_by_ref;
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

TEST_F(ZeroByteAnswer, GivesTheTextUpToThatByteInEveryFamily) {
    const VARIANT u1_0 = VARIANT::integer(com::VT_UI1, 0), u1_8 = VARIANT::integer(com::VT_UI1, 8);
    const ZeroByteCase cases[] = {
        {"harvin", "CS_BGR_Harvin_KL", {VARIANT(kPort), VARIANT(115200)}, u"CUSTOM_CMD", false},
        {"sorvik_legacy", "CSSorvik", {VARIANT(kPort), VARIANT(115200), u1_0, u1_0, u1_8, VARIANT(1), VARIANT(0)},
         u"CUSTOM_CMD_1", true},
        {"kenya_legacy", "CSFP_KENYA", {VARIANT(kPort), VARIANT(115200), VARIANT(u"ombrel_v150_ken")},
         u"CUSTOM_CMD_1", true},
    };
    for (const ZeroByteCase& c : cases) {
        SCOPED_TRACE(c.coclass);
        testing::PrinterSimulator simulator(c.model);
        map_com_port(kPort, simulator.start_pty());
        const Object o = make_object(c.coclass);
        ASSERT_EQ(o.call(u"INIT_Ex1", c.init).hr, com::S_OK);
        simulator.on(kCmd, [](const testing::Request&) {
            return testing::Reply::answer(std::string("1.00,8F3A\0KE123456,12345678", 27));
        });
        simulator.clear_requests();
        BSTR input = u"1", output;
        const VARIANT input_arg = c.input_by_ref ? VARIANT::by_ref(&input) : VARIANT(input);
        const Outcome call = o.call(c.member, {VARIANT(kCmd), input_arg, VARIANT::by_ref(&output)});
        ASSERT_EQ(call.hr, com::S_OK);
        EXPECT_EQ(call.result, VARIANT::boolean(true));
        EXPECT_EQ(output, u"1.00,8F3A");
        size_t asked = 0;
        for (const auto& r : simulator.requests()) asked += r.cmd == kCmd ? 1 : 0;
        EXPECT_EQ(asked, 1u) << "a good answer is not asked for again";
    }
}

}  // namespace
}  // namespace korvel::automation::test
