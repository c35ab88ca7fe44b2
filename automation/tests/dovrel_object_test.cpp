// What the Dovrel class does through its own interface on the Dovrel simulator beyond the
// family's built-in members: reconnecting and releasing, the raw and status members, the members
// its interface lacks, and texts passed unchanged both ways.
#include "automation/CS_BGR_Dovrel_KL.h"
#include "model_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kDovrel{"dovrel", "CS_BGR_Dovrel_KL"};

using DovrelObjectTest = ClassObjectTest<kDovrel>;

// A second INIT_Ex1 on the same port closes the first driver's port before it opens it again,
// and nothing of the first driver carries over; a released object frees its port.
TEST_F(DovrelObjectTest, ReconnectingAndReleasingFreeThePort) {
    {
        const Object o = connected();
        // 0x81 is 0x80 plus bit 0, so the call below returns -4 and byte 0, bit 0 then reads as
        // set.
        simulator.push_for(60, testing::Reply::answer("", {0x81, 0x80, 0x80, 0x80, 0x80, 0x80}));
        EXPECT_EQ(o.call(u"CMD_60_0_0").result.i4(), -4);
        EXPECT_TRUE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(0)}).result.boolean());
        EXPECT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);
        EXPECT_TRUE(o.link().Active());
        // The status bytes kept from the first connection are gone: the 0x81 answer would still
        // read as true here.
        EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(0)}).result.boolean());
        EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(1)}).result.bstr(), u"");
        // The queued answer was used up by the first CMD_60_0_0, so this one gets the simulator's
        // usual reply and succeeds.
        EXPECT_EQ(o.call(u"CMD_60_0_0").result.i4(), 0);
    }
    // The object above ended with its block; this connection needs the port that its release
    // freed.
    const Object next = connected();
    EXPECT_TRUE(next.link().Active());
}

TEST_F(DovrelObjectTest, RawMembers) {
    const Object o = connected();
    // A handler set with on answers repeatedly, so both raw calls below are served. The comma ends
    // the escape \x81, since it is no hex digit.
    simulator.on(90, [](const testing::Request&) { return testing::Reply::answer("\x80\x81,1"); });
    BSTR answer = u"stale";
    const Outcome raw = o.call(u"CUSTOM_CMD", {VARIANT(90), VARIANT(u"1"), VARIANT::by_ref(&answer)});
    EXPECT_EQ(raw.hr, com::S_OK);
    EXPECT_TRUE(raw.result.boolean());
    EXPECT_EQ(answer, u"АБ,1");
    BSTR input = u"1";
    // CUSTOM_CMD_2 takes its input by reference and returns the answer as its result, so the input
    // must come back untouched.
    const Outcome raw2 = o.call(u"CUSTOM_CMD_2", {VARIANT(90), VARIANT::by_ref(&input)});
    EXPECT_EQ(raw2.result.bstr(), u"АБ,1");
    EXPECT_EQ(input, u"1");
    EXPECT_EQ(last_request().data, "1");
}

TEST_F(DovrelObjectTest, StatusBitsAndTheirTexts) {
    const Object o = connected();
    simulator.push_for(60, testing::Reply::answer("", {0x80, 0xC0, 0x80, 0x80, 0x80, 0x80}));  // byte 1, bit 6
    EXPECT_EQ(o.call(u"CMD_60_0_0").result.i4(), -4);
    for (int byte = 0; byte < 6; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE(std::to_string(byte) + "." + std::to_string(bit));
            // 0xC0 is 0x80 plus 0x40: byte 1 has bits 7 and 6. The other bytes are 0x80, which
            // leaves bit 7 alone set.
            const bool set = bit == 7 || (byte == 1 && bit == 6);
            EXPECT_EQ(o.call(u"GET_BIT_STATE", {VARIANT(byte), VARIANT(bit)}).result.boolean(), set);
            EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(byte), VARIANT(bit)}).result.bstr(),
                      o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(byte), VARIANT(bit), VARIANT(0)}).result.bstr());
        }
    }
    // Bit 3 of byte 1 is clear in this answer, yet its text is returned: descriptions depend on
    // the indices, not on the state.
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(1), VARIANT(3)}).result.bstr(),
              u"Слаба батерия(Предупр. при напр. под 7.4 V).");
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(1), VARIANT(3), VARIANT(2)}).result.bstr(),
              u"# Low battery (Alert. voltage below 7.4 V).");
    // Indices past the six bytes or the eight bits give an empty text or false, not a failed call.
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTION", {VARIANT(6), VARIANT(0)}).result.bstr(), u"");
    EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(8)}).result.boolean());
    // Language 1 is English here, while GET_STATUS_DESCRIPTIONEX uses 2 for it. Bit 7 is set in
    // all six bytes but adds no line to the text.
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(1)}).result.bstr(),
              u"Unsuccessful command execution.\r\nSome of the status bytes:\r\n"
              u"The internal tax terminal does not respond.\r\n");
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(2)}).result.bstr(), u"");
}

// The second reading of the diagnostic command is the driver's alone, and there is no INIT_EX3.
TEST_F(DovrelObjectTest, MembersTheInterfaceLacks) {
    const Object o = connected();
    Outputs<8> diagnostic;
    EXPECT_EQ(o.call(u"CMD_90_0_1", diagnostic.args()).hr, com::DISP_E_UNKNOWNNAME);
    // The family has INIT_EX3, but this class's runs go from CUSTOM_CMD_2 straight to CMD_49_0_3,
    // so the name lookup fails.
    EXPECT_EQ(o.call(u"INIT_EX3", init_ex3_args(kPort, 2, false)).hr, com::DISP_E_UNKNOWNNAME);
}

TEST_F(DovrelObjectTest, OutputsAreAlwaysReplacedAndStatusRefusalsPassThrough) {
    const Object o = connected();
    simulator.on(115, [](const testing::Request&) { return testing::Reply::answer("FF00,FF"); });
    Outputs<1> row(u"stale");
    EXPECT_EQ(o.call(u"CMD_115_1_0", row.args({VARIANT(u"7")})).result.i4(), 0);
    EXPECT_EQ(row.texts[0], u"FF00,FF");
    EXPECT_EQ(last_request().data, "R7");
    // Queued replies go before the handler set with on, so the call below meets these refusals and
    // not the row data.
    simulator.push_for(115, testing::Reply::nak());
    simulator.push_for(115, testing::Reply::nak());
    // The first call filled the text, so it is made stale again to show that a failed call empties
    // it.
    row.texts[0] = u"stale";
    EXPECT_EQ(o.call(u"CMD_115_1_0", row.args({VARIANT(u"7")})).result.i4(), -5);
    EXPECT_EQ(row.texts[0], u"");

    Outputs<6> s(u"stale");
    // A refused option is no COM failure: the HRESULT stays S_OK and the result carries the code,
    // which differs for an empty and an unknown option.
    for (const auto& [option, code] : std::vector<std::pair<const char16_t*, int32_t>>{{u"", -74001}, {u"Y", -74002}}) {
        const Outcome refused = o.call(u"CMD_74_0_0", s.args({VARIANT(option)}));
        EXPECT_EQ(refused.hr, com::S_OK);
        EXPECT_EQ(refused.result.i4(), code);
        EXPECT_TRUE(s.all_empty());
    }
    EXPECT_EQ(o.call(u"CMD_74_0_1", s.args()).result.i4(), 0);
    // The first status byte comes back as decimal text: 0x80 is 128, bit 7 alone.
    EXPECT_EQ(s.texts[0], u"128");
}

TEST_F(DovrelObjectTest, TextsPassUnchangedBothWays) {
    const Object o = connected();
    EXPECT_EQ(o.call(u"CMD_120_0_0", {VARIANT(u"Ж,1\t2")}).result.i4(), 0);
    EXPECT_EQ(last_request().cmd, 120);
    // Ж is 0xC6 in code page 1251; the comma and the tab go out as they are, without being taken
    // for separators.
    EXPECT_EQ(last_request().data, "\xC6,1\t2");
    EXPECT_EQ(o.call(u"CMD_120_0_0", {VARIANT(u"")}).result.i4(), 0);
    EXPECT_EQ(last_request().data, "");
    EXPECT_EQ(o.call(u"CMD_42_0_0", {VARIANT(u"Баница")}).result.i4(), 0);
    EXPECT_EQ(last_request().data, rtl::wide_to_ansi(u"Баница", 1251));

    // The printer's own letters come back as code page 1251 letters, and those as UTF-16.
    simulator.on(43, [](const testing::Request&) { return testing::Reply::answer("\x8A\x80, \x81"); });
    BSTR header = u"stale";
    EXPECT_EQ(o.call(u"CMD_43_0_1", {VARIANT(u"1"), VARIANT::by_ref(&header)}).result.i4(), 0);
    // Adding 0x40 to the printer's letters gives code page 1251: 0x8A becomes 0xCA (К), 0x80
    // becomes 0xC0 (А) and 0x81 becomes 0xC1 (Б).
    EXPECT_EQ(header, u"КА, Б");
}

}  // namespace
}  // namespace korvel::automation::test
