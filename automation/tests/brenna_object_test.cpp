// What the Brenna class does through its own interface on the Brenna simulator: the swapped
// DISPIDs of command 41 and the irregular ones of CMD_124_0_0 and CUSTOM_CMD against the
// positions of the method table, the shared-port mode of INIT_Ex1, outputs that come from the
// driver alone, refusals that keep a successful call, and the members before any INIT member.
#include <array>

#include "automation/CS_BGR_Brenna_KL.h"
#include "model_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char kCoclass[] = "CS_BGR_Brenna_KL";

class BrennaObjectTest : public ClassObjectFixture {
protected:
    BrennaObjectTest() : ClassObjectFixture("brenna", kCoclass) {}
    // Calls by position (the method table) and by DISPID; both must send `data` with `cmd`.
    void expect_same_member(const Object& o, int position, com::DISPID dispid, std::vector<VARIANT> args,
                            uint8_t cmd, const std::string& data) {
        VARIANT result;
        com::ErrorInfo error;
        for (bool by_position : {true, false}) {
            SCOPED_TRACE(by_position ? "by position" : "by DISPID");
            simulator.clear_requests();
            const com::HRESULT hr = by_position ? o.dispatch->call(position, args, &result, &error)
                                                : o.dispatch->Invoke(dispid, args, &result, &error);
            ASSERT_EQ(hr, com::S_OK);
            EXPECT_EQ(last_request().cmd, cmd);
            EXPECT_EQ(last_request().data, data);
        }
    }
};

TEST_F(BrennaObjectTest, TheIrregularDispidsReachTheMembersOfTheirPositions) {
    const Object o = connected();
    expect_same_member(o, 6, 207, {}, 41, "");
    expect_same_member(o, 7, 206, {VARIANT(u"10100110")}, 41, "10100110");
    BSTR rot_rec;
    expect_same_member(o, 160, 367, {VARIANT::by_ref(&rot_rec)}, 124, "");
    BSTR answer;
    expect_same_member(o, 161, 360, {VARIANT(71), VARIANT(u"x"), VARIANT::by_ref(&answer)}, 71, "x");
    expect_same_member(o, 198, 398, {VARIANT(u"60"), VARIANT(u"3.00"), VARIANT(u"-1")}, 49, "\t60\t3.00;-1");
}

// INIT_Ex1 opens the port at once also when the server's shared-port default is on; INIT_EX3
// with MoreInstances leaves it closed until the first command.
TEST_F(BrennaObjectTest, InitEx1OpensThePortAlsoInSharedPortMode) {
    BBModeDefault = true;
    const Object o = connected();
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_TRUE(o.link().Active());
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

TEST_F(BrennaObjectTest, BeforeAnyInit) {
    const Object o = make_object(kCoclass);
    std::array<BSTR, 8> diagnostic;
    diagnostic.fill(u"stale");
    std::vector<VARIANT> args;
    for (auto& text : diagnostic) args.push_back(VARIANT::by_ref(&text));
    const Outcome command = o.call(u"CMD_90_0_0", args);
    EXPECT_EQ(command.hr, com::S_OK);
    EXPECT_EQ(command.result.i4(), -1);
    for (const BSTR& text : diagnostic) EXPECT_EQ(text, u"");
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(0)}).result.bstr(), u"Internal error!");

    const Outcome description = o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(0), VARIANT(0)});
    EXPECT_EQ(description.hr, com::DISP_E_EXCEPTION);
    EXPECT_EQ(description.error.scode, com::E_UNEXPECTED);
    EXPECT_EQ(description.error.source, u"Sorvik.CS_BGR_Brenna_KL");
    EXPECT_EQ(description.error.iid, CS_BGR_Brenna_KL_descriptor().iid);

    // The status command's option check needs no printer.
    std::array<BSTR, 6> status;
    for (const char16_t* option : {u"", u"w"}) {
        std::vector<VARIANT> status_args{VARIANT(option)};
        for (auto& text : status) status_args.push_back(VARIANT::by_ref(&text));
        const Outcome refused = o.call(u"CMD_74_0_0", status_args);
        EXPECT_EQ(refused.hr, com::S_OK);
        EXPECT_EQ(refused.result.i4(), option[0] ? -74002 : -74001);
    }
    EXPECT_TRUE(simulator.requests().empty());
}

}  // namespace
}  // namespace korvel::automation::test
