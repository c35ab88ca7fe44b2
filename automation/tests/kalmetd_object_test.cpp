// What the KalmetD class does through its own interface on the KalmetD simulator beyond the
// family's built-in members: members before and after the first INIT member, the shared-port mode
// of INIT_Ex1 and INIT_EX3, outputs that are always replaced, texts passed unchanged both ways,
// and the status command's refusals.
#include "automation/CS_BGR_Kalmet_D_KL.h"
#include "model_fixture.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kKalmetD{"kalmetd", "CS_BGR_Kalmet_D_KL"};

class KalmetDObjectTest : public ClassObjectTest<kKalmetD> {
protected:
    void expect_failure(const Outcome& call) const {
        expect_unexpected(call);
        EXPECT_NE(call.error.description.find(u"INIT"), std::u16string::npos);
    }
};

// Before any INIT the raw and status members fail with a description that names INIT.
TEST_F(KalmetDObjectTest, BeforeAnyInitTheRawAndStatusMembersFail) {
    const Object o = object();
    BSTR answer = u"stale";
    expect_failure(o.call(u"CUSTOM_CMD", {VARIANT(90), VARIANT(u"1"), VARIANT::by_ref(&answer)}));
    EXPECT_EQ(answer, u"");
    expect_failure(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(0)}));
    Outputs<6> status;
    expect_failure(o.call(u"CMD_74_0_1", status.args()));
    for (const char16_t* option : {u"W", u"Q", u""})
        expect_failure(o.call(u"CMD_74_0_0", status.args({VARIANT(option)})));
    EXPECT_TRUE(simulator.requests().empty());
}

TEST_F(KalmetDObjectTest, AfterInitEx1NoBitIsSetAndNoErrorTextIsThere) {
    const Object o = connected();
    EXPECT_TRUE(o.link().Active());
    for (int lang : {0, 1, 2, -1}) EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(lang)}).result.bstr(), u"") << lang;
    for (int byte = 0; byte < 6; ++byte) {
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(byte), VARIANT(bit)}).result.boolean()) << byte << bit;
    }
    const BSTR english = o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(0), VARIANT(0), VARIANT(1)}).result.bstr();
    EXPECT_EQ(english, u"# Incoming data has syntax error.");
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(0), VARIANT(0), VARIANT(2)}).result.bstr(), english);
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(3), VARIANT(7), VARIANT(0)}).result.bstr(),
              u"Резервиран – винаги е 1.");
    EXPECT_TRUE(simulator.requests().empty());
}

// In shared-port mode a command opens the port for itself alone; INIT_EX3 counts any value of
// MoreInstances but 0 as on.
TEST_F(KalmetDObjectTest, SharedPortMode) {
    BBModeDefault = true;
    const Object o = connected();
    EXPECT_EQ(o.call(u"CMD_33_0_0").result.i4(), 0);
    EXPECT_EQ(requests_of(33), 1u);
    EXPECT_FALSE(o.link().Active());

    BBModeDefault = false;
    std::vector<VARIANT> args = init_ex3_args(kPort, 2, false);
    args[8] = VARIANT(1);
    EXPECT_EQ(o.call(u"INIT_EX3", args).hr, com::S_OK);
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_FALSE(o.link().Active());
}

TEST_F(KalmetDObjectTest, OutputsPassedInAreReplacedAndNeverSent) {
    const Object o = connected();
    simulator.on(103, [](const testing::Request&) { return testing::Reply::answer("0,20.00,9.00,0,0,0,0,0,0,1"); });
    Outputs<11> receipt(u"stale");
    const Outcome info = o.call(u"CMD_103_0_0", receipt.args());
    EXPECT_EQ(info.result.i4(), -10524);   // InvNmb is missing
    EXPECT_EQ(receipt.texts[0], u"0");
    EXPECT_EQ(receipt.texts[9], u"1");     // Inv
    EXPECT_EQ(receipt.texts[10], u"");
    EXPECT_TRUE(simulator.requests().back().data.empty());

    Outputs<6> clock(u"stale");
    EXPECT_EQ(o.call(u"CMD_62_0_1", clock.args()).result.i4(), 0);
    for (const BSTR& part : clock.texts) EXPECT_EQ(part.size(), 2u);
}

TEST_F(KalmetDObjectTest, TextsPassUnchangedBothWays) {
    const Object o = object();
    std::vector<VARIANT> args = init_ex3_args(kPort, 2, false);
    args[12] = VARIANT::boolean(false);   // AutoCutText
    ASSERT_EQ(o.call(u"INIT_EX3", args).hr, com::S_OK);
    const std::u16string long_line(150, u'ж');
    EXPECT_EQ(o.call(u"CMD_123_0_0", {VARIANT(BSTR(long_line))}).result.i4(), 0);
    EXPECT_EQ(simulator.requests().back().data, std::string(150, '\xE6'));

    // The printer's own letters come back as code page 1251 letters, and those as UTF-16.
    simulator.on(43, [](const testing::Request&) { return testing::Reply::answer("\x8A\x80, \x81"); });
    BSTR header = u"stale";
    EXPECT_EQ(o.call(u"CMD_43_0_1", {VARIANT(u"1"), VARIANT::by_ref(&header)}).result.i4(), 0);
    EXPECT_EQ(header, u"КА, Б");
}

// The driver's refusals pass through with S_OK.
TEST_F(KalmetDObjectTest, DriverFailureCodesPassThrough) {
    const Object o = object();
    std::vector<VARIANT> args = init_ex3_args(kPort, 2, false);
    args[9] = VARIANT::boolean(true);   // WithInputCheck
    ASSERT_EQ(o.call(u"INIT_EX3", args).hr, com::S_OK);
    const Outcome empty_text = o.call(u"CMD_123_0_0", {VARIANT(u"")});
    EXPECT_EQ(empty_text.hr, com::S_OK);
    EXPECT_EQ(empty_text.result.i4(), -10500);
    Outputs<6> status;
    const Outcome refused = o.call(u"CMD_74_0_0", status.args({VARIANT(u"Q")}));
    EXPECT_EQ(refused.hr, com::S_OK);
    EXPECT_EQ(refused.result.i4(), -74002);
    EXPECT_EQ(requests_of(123) + requests_of(74), 0u);
    EXPECT_EQ(o.call(u"CMD_74_0_0", status.args({VARIANT(u"W")})).result.i4(), 0);
    EXPECT_EQ(status.texts[0], u"128");
}

}  // namespace
}  // namespace korvel::automation::test
