// What the Nostra class does through its own interface on the Nostra simulator: the three shapes
// of failure without a driver, the parameter check of INIT_Ex1 with its raw command 255, the
// members whose declared directions differ from the driver's, and the irregular DISPIDs.
#include <array>

#include "automation/CS_BGR_Nostra_KL.h"
#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kNostra{"nostra", "CS_BGR_Nostra_KL"};
const std::string kRead = "\x84" "5;1;";
const std::string kWrite = "\x86" "5;1;;;;;;;;;;0;";

class NostraObjectTest : public ClassObjectTest<kNostra> {
protected:
    std::vector<std::string> data_of(uint8_t cmd) const {
        std::vector<std::string> data;
        for (const auto& r : simulator.requests())
            if (r.cmd == cmd) data.push_back(r.data);
        return data;
    }
    // Command 255 answers the read with `setting` and the write with "D".
    void answer_setting(const std::string& setting) {
        simulator.on(255, [setting](const testing::Request& r) {
            return testing::Reply::answer(r.data == kRead ? setting : "D");
        });
    }
};

TEST(NostraWithoutDriver, EachShapeFailsAsItsPositionSays) {
    const Object o = make_object(kNostra.coclass);
    const Outcome full = o.call(u"CMD_49_0_3", {VARIANT(u"A"), VARIANT(u"1"), VARIANT(u"1"), VARIANT(u"0")});
    EXPECT_EQ(full.hr, com::S_OK);
    EXPECT_EQ(full.result.i4(), -1);

    const Outcome no_handler = o.call(u"CMD_35_0_0", {VARIANT(u"text")});
    EXPECT_EQ(no_handler.hr, com::DISP_E_EXCEPTION);
    EXPECT_EQ(no_handler.error.scode, com::E_UNEXPECTED);
    EXPECT_EQ(no_handler.result.i4(), -1);

    for (const char16_t* name : {u"CMD_33_0_0", u"CMD_60_0_0", u"CMD_105_0_0"}) {
        const Outcome no_preset = o.call(name);
        EXPECT_EQ(no_preset.error.scode, com::E_UNEXPECTED);
        EXPECT_EQ(no_preset.result.i4(), 0);   // as the call found it: no -1 written
    }

    std::array<BSTR, 11> last;
    last.fill(u"stale");
    std::vector<VARIANT> args;
    for (auto& t : last) args.push_back(VARIANT::by_ref(&t));
    EXPECT_EQ(o.call(u"CMD_64_0_0", args).error.scode, com::E_UNEXPECTED);
    for (const BSTR& t : last) EXPECT_EQ(t, u"");

    std::array<BSTR, 9> record;
    record.fill(u"stale");
    std::vector<VARIANT> read{VARIANT(u"25")};
    for (auto& t : record) read.push_back(VARIANT::by_ref(&t));
    const Outcome item = o.call(u"CMD_107_5_0", read);
    EXPECT_EQ(item.hr, com::S_OK);
    EXPECT_EQ(item.result.i4(), -1);
    for (const BSTR& t : record) EXPECT_EQ(t, u"");

    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(0)}).result.bstr(), u"Internal error!");
    BSTR input = u"x";
    EXPECT_EQ(o.call(u"CUSTOM_CMD_2", {VARIANT(90), VARIANT::by_ref(&input)}).result.bstr(), u"");
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(0), VARIANT(0)}).error.scode, com::E_UNEXPECTED);
    EXPECT_EQ(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(0)}).error.scode, com::E_UNEXPECTED);
}

// The check reads the setting once the status came; it sends no write only when the read
// succeeded with "0" in its twelfth field. A read that fails, whatever its answer holds, is
// followed by the write. The leading bytes 0x84 and 0x86 go on the wire unchanged.
struct SettingCase {
    const char* name;
    std::string setting;   // the answer to the read
    testing::Status status;
    bool written;
};

constexpr testing::Status kGood{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

class NostraParameterCheck : public NostraObjectTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(NostraParameterCheck, WritesTheSettingUnlessTheReadFoundItZero) {
    const SettingCase& c = GetParam();
    simulator.on(255, [c](const testing::Request& r) {
        return r.data == kRead ? testing::Reply::answer(c.setting, c.status) : testing::Reply::answer("D");
    });
    const Object o = object();
    EXPECT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);
    std::vector<std::string> expected{kRead};
    if (c.written) expected.push_back(kWrite);
    EXPECT_EQ(data_of(255), expected);
    ASSERT_FALSE(simulator.requests().empty());
    EXPECT_EQ(simulator.requests().front().cmd, 74);
}

INSTANTIATE_TEST_SUITE_P(
    Nostra, NostraParameterCheck,
    ::testing::Values(SettingCase{"Zero", "5;1;a;b;c;d;e;f;g;h;i;0;", kGood, false},
                      SettingCase{"ZeroWithTail", "5;1;;;;;;;;;;00;x", kGood, false},
                      SettingCase{"One", "5;1;;;;;;;;;;1;", kGood, true},
                      SettingCase{"EmptyField", "5;1;;;;;;;;;;;", kGood, true},
                      SettingCase{"FewerFields", "5;1;0;", kGood, true},
                      SettingCase{"NotANumber", "5;1;;;;;;;;;;x;", kGood, true},
                      SettingCase{"ReadFailedWithZero", "5;1;;;;;;;;;;0;", {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80}, true},
                      SettingCase{"ReadFailedEmpty", "", {0x82, 0x80, 0x80, 0x80, 0x80, 0x80}, true}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

TEST_F(NostraObjectTest, NoStatusAnswerSkipsTheCheck) {
    simulator.on(74, [](const testing::Request&) { return testing::Reply::nak(); });
    const Object o = object();
    EXPECT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);
    EXPECT_TRUE(data_of(255).empty());
}

TEST_F(NostraObjectTest, DeclaredDirectionsAndIrregularDispids) {
    const Object o = object();
    answer_setting("5;1;;;;;;;;;;0;");
    ASSERT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);

    // Logical is [in]: its text never reaches the register and nothing comes back.
    simulator.clear_requests();
    const Outcome free_records = o.call(u"CMD_68_0_0", {VARIANT(u"xyz")});
    EXPECT_EQ(free_records.hr, com::S_OK);
    EXPECT_EQ(free_records.result.i4(), 0);
    EXPECT_EQ(data_of(68), std::vector<std::string>{""});

    // TheText is [in, out] but only read.
    BSTR text = u"Hello";
    EXPECT_EQ(o.call(u"CMD_42_0_0", {VARIANT::by_ref(&text)}).result.i4(), 0);
    EXPECT_EQ(data_of(42), std::vector<std::string>{"Hello"});
    EXPECT_EQ(text, u"Hello");

    // DISPID 346 is the read by flag and times, 347 the next portion; 339 is GET_LASTERROR.
    BSTR result, journal;
    std::vector<VARIANT> read{VARIANT(u"Z"), VARIANT(u"D1"), VARIANT(u"D2"), VARIANT::by_ref(&result),
                              VARIANT::by_ref(&journal)};
    VARIANT out;
    com::ErrorInfo error;
    simulator.clear_requests();
    EXPECT_EQ(o.dispatch->Invoke(346, read, &out, &error), com::S_OK);
    EXPECT_EQ(o.dispatch->call(139, read, &out, &error), com::S_OK);
    std::vector<VARIANT> next{VARIANT::by_ref(&result), VARIANT::by_ref(&journal)};
    EXPECT_EQ(o.dispatch->Invoke(347, next, &out, &error), com::S_OK);
    EXPECT_EQ(data_of(119), (std::vector<std::string>{"R,Z,D1,D2", "R,Z,D1,D2", "N"}));
    std::vector<VARIANT> language{VARIANT(1)};
    EXPECT_EQ(o.dispatch->Invoke(339, language, &out, &error), com::S_OK);
    EXPECT_EQ(out.vt(), com::VT_BSTR);
}

}  // namespace
}  // namespace korvel::automation::test
