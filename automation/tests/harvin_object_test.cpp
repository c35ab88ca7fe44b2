#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "automation/harvin_members.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"
#include "harvin_fixture.h"
#include "platform/rtl/codepage.h"

namespace korvel::automation::test {
namespace {

using com::BSTR;
using com::VARIANT;

constexpr char16_t kProgId[] = u"Sorvik.CS_BGR_Harvin_KL";
constexpr testing::Status kInvalidCommand{0x82, 0x80, 0x80, 0x80, 0x80, 0x80};  // byte 0, bit 1

std::string cp1251(std::u16string_view text) { return rtl::wide_to_ansi(text, 1251); }

// Eight texts for the eight outputs of CMD_90_0_0, passed by reference.
struct DiagnosticOutputs {
    std::array<BSTR, 8> texts;
    explicit DiagnosticOutputs(const BSTR& start = {}) { texts.fill(start); }
    std::vector<VARIANT> args() {
        std::vector<VARIANT> a;
        for (auto& t : texts) a.push_back(VARIANT::by_ref(&t));
        return a;
    }
    const BSTR& serial() const { return texts[6]; }
};

std::vector<VARIANT> init_ex3_args(int port, int32_t repeat_count, bool more_instances) {
    return {VARIANT(port), VARIANT(115200), VARIANT::integer(com::VT_UI4, 10), VARIANT::integer(com::VT_UI4, 0),
            VARIANT::integer(com::VT_UI4, 500), VARIANT::integer(com::VT_UI4, 0), VARIANT::integer(com::VT_UI4, 500),
            VARIANT(repeat_count), VARIANT::boolean(more_instances), VARIANT::boolean(false), VARIANT::boolean(true),
            VARIANT::boolean(true), VARIANT::boolean(true)};
}

// A local TCP port where nothing listens.
int closed_tcp_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

using HarvinObjectTest = HarvinFixture;

TEST_F(HarvinObjectTest, BeforeAnyInitCommandsAnswerMinusOneAndTextsSayInternalError) {
    const Object o = make_object();
    DiagnosticOutputs out(u"stale");
    auto args = out.args();
    const Outcome command = o.call(u"CMD_90_0_0", args);
    EXPECT_EQ(command.hr, com::S_OK);
    EXPECT_EQ(command.result.i4(), -1);
    for (const auto& text : out.texts) EXPECT_EQ(text, u"");

    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(0)}).result.bstr(), u"Internal error!");
    EXPECT_EQ(o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(0), VARIANT(1), VARIANT(1)}).result.bstr(),
              u"Internal error!");
    BSTR input = u"1";
    const Outcome raw2 = o.call(u"CUSTOM_CMD_2", {VARIANT(90), VARIANT::by_ref(&input)});
    EXPECT_EQ(raw2.hr, com::S_OK);
    EXPECT_EQ(raw2.result.bstr(), u"");
    EXPECT_TRUE(simulator.requests().empty());
}

TEST_F(HarvinObjectTest, BeforeAnyInitTheRawAndStatusMembersFail) {
    const Object o = make_object();
    BSTR output = u"stale";
    std::array<BSTR, 6> s;
    std::vector<VARIANT> status_args;
    for (auto& t : s) status_args.push_back(VARIANT::by_ref(&t));
    const std::pair<const char16_t*, std::vector<VARIANT>> failing[] = {
        {u"CUSTOM_CMD", {VARIANT(90), VARIANT(u"1"), VARIANT::by_ref(&output)}},
        {u"GET_BIT_STATE", {VARIANT(0), VARIANT(0)}},
        {u"CMD_74_0_1", status_args},
    };
    for (const auto& [name, args] : failing) {
        SCOPED_TRACE(rtl::utf16_to_utf8(name));
        const Outcome call = o.call(name, args);
        EXPECT_EQ(call.hr, com::DISP_E_EXCEPTION);
        EXPECT_EQ(call.error.scode, com::E_UNEXPECTED);
        EXPECT_EQ(call.error.source, kProgId);
        EXPECT_EQ(call.error.iid, IID_ICS_BGR_Harvin_KL);
        EXPECT_FALSE(call.error.description.empty());
    }
    EXPECT_EQ(output, u"");  // written back although the member failed

    // Early binding gets the member's own HRESULT.
    std::vector<VARIANT> bit{VARIANT(0), VARIANT(0)};
    VARIANT result;
    com::ErrorInfo error;
    EXPECT_EQ(o.dispatch->call(163, bit, &result, &error), com::E_UNEXPECTED);
}

TEST_F(HarvinObjectTest, InitEx1OnAMissingPortSucceedsAndTheFirstCommandFails) {
    map_com_port(9, (dir / "no-such-tty").string());
    const Object o = make_object();
    EXPECT_EQ(o.call(u"INIT_Ex1", {VARIANT(9), VARIANT(115200)}).hr, com::S_OK);
    EXPECT_FALSE(o.link().Active());
    const Outcome command = o.call(u"CMD_42_0_0", {VARIANT(u"text")});
    EXPECT_EQ(command.hr, com::S_OK);
    EXPECT_LT(command.result.i4(), 0);
}

TEST_F(HarvinObjectTest, ReceiptThroughCommandMembersWithCyrillicText) {
    const Object o = make_object();
    ASSERT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);
    EXPECT_TRUE(o.link().Active());

    BSTR all = u"stale", fiscal;
    const Outcome open = o.call(u"CMD_48_0_0", {VARIANT(u"1"), VARIANT(u"0000"), VARIANT(u"1"),
                                                VARIANT::by_ref(&all), VARIANT::by_ref(&fiscal)});
    EXPECT_EQ(open.result.i4(), 0);
    EXPECT_NE(all, u"stale");
    EXPECT_FALSE(fiscal.empty());

    EXPECT_EQ(o.call(u"CMD_49_6_1", {VARIANT(u"Хляб"), VARIANT(u"Б"), VARIANT(u"1.20")}).result.i4(), 0);
    const auto requests = simulator.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().cmd, 49);
    EXPECT_NE(requests.back().data.find(cp1251(u"Хляб")), std::string::npos);

    BSTR fiscal_text = u"stale";
    BSTR all_closed;
    EXPECT_EQ(o.call(u"CMD_56_0_0", {VARIANT::by_ref(&all_closed), VARIANT::by_ref(&fiscal_text)}).result.i4(), 0);
    EXPECT_FALSE(all_closed.empty());
}

TEST_F(HarvinObjectTest, CyrillicAnswersComeBackAsTheSameLetters) {
    simulator.push_for(62, testing::Reply::answer(cp1251(u"Дата грешна")));
    const Object o = make_object();
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    BSTR answer = u"stale";
    EXPECT_EQ(o.call(u"CMD_62_0_0", {VARIANT::by_ref(&answer)}).result.i4(), 0);
    EXPECT_EQ(answer, u"Дата грешна");
}

TEST_F(HarvinObjectTest, RefusedCommandGivesTheDriversCodeAndStatusBits) {
    const Object o = make_object();
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    for (int byte = 0; byte < 6; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(byte), VARIANT(bit)}).result.boolean());

    simulator.set_status(kInvalidCommand);
    EXPECT_EQ(o.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), -4);
    DiagnosticOutputs out;
    auto args = out.args();
    EXPECT_EQ(o.call(u"CMD_90_0_0", args).result.i4(), -5);
    EXPECT_EQ(out.serial(), u"HV000123");  // the outputs the answer gave, ALWAYS_GET_OUTPUT

    EXPECT_TRUE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(1)}).result.boolean());
    EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(2)}).result.boolean());
    EXPECT_EQ(rtl::utf16_to_utf8(o.call(u"GET_LASTERROR", {VARIANT(1)}).result.bstr()).rfind(
                  "Unsuccessful command execution.", 0),
              0u);
    EXPECT_FALSE(o.call(u"GET_LASTERROR", {VARIANT(0)}).result.bstr().empty());
    EXPECT_EQ(o.call(u"GET_LASTERROR", {VARIANT(2)}).result.bstr(), u"");
}

TEST_F(HarvinObjectTest, StatusDescriptionsByLanguageAndOutOfRangeIndexes) {
    const Object o = make_object();
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    const auto& bit6 = harvin::harvin_profile().status_bits[6];
    auto description = [&](int byte, int bit, int lang) {
        return o.call(u"GET_STATUS_DESCRIPTIONEX", {VARIANT(byte), VARIANT(bit), VARIANT(lang)}).result.bstr();
    };
    EXPECT_EQ(description(0, 6, 7), rtl::ansi_to_wide(bit6.english, 1251));
    EXPECT_EQ(description(0, 6, 0), rtl::ansi_to_wide(bit6.bulgarian, 1251));
    EXPECT_EQ(description(6, 0, 1), u"");
    EXPECT_EQ(description(0, 8, 1), u"");
    EXPECT_EQ(description(-1, 0, 1), u"");
    EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(-1)}).result.boolean());
    EXPECT_FALSE(o.call(u"GET_BIT_STATE", {VARIANT(9), VARIANT(0)}).result.boolean());
}

TEST_F(HarvinObjectTest, SharedPortModeFromTheMarkerFile) {
    BBModeDefault = true;
    const Object o = make_object();
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_FALSE(o.link().Active());
    DiagnosticOutputs out;
    auto args = out.args();
    EXPECT_EQ(o.call(u"CMD_90_0_0", args).result.i4(), 0);
    EXPECT_FALSE(o.link().Active());  // closed again after the command

    // INIT_EX3 takes the mode from MoreInstances alone.
    o.call(u"INIT_EX3", init_ex3_args(kPort, 2, false));
    EXPECT_FALSE(o.link().BB_MODE);
    EXPECT_TRUE(o.link().Active());
    o.call(u"INIT_EX3", init_ex3_args(kPort, 2, true));
    EXPECT_TRUE(o.link().BB_MODE);
    EXPECT_FALSE(o.link().Active());
}

TEST_F(HarvinObjectTest, InitEx3SettingsReachTheLink) {
    const Object o = make_object();
    // A switch of 1 (not -1) counts as true.
    o.impl->INIT_EX3(kPort, 115200, 10, 0, 500, 0, 500, 5, com::VARIANT_FALSE, 1, 1, 1, 1);
    EXPECT_EQ(o.link().REPEAT_COUNT(), 5);
    EXPECT_TRUE(o.link().WITH_INPCHECK);
    EXPECT_EQ(o.link().CommTimeouts().ReadTotalTimeoutConstant, 500u);
    EXPECT_EQ(o.link().CommTimeouts().ReadIntervalTimeout, 10u);

    // Input checks on: an empty operator code is refused before anything is sent.
    BSTR all, fiscal;
    EXPECT_EQ(o.call(u"CMD_48_0_0", {VARIANT(u""), VARIANT(u"0000"), VARIANT(u"1"), VARIANT::by_ref(&all),
                                     VARIANT::by_ref(&fiscal)})
                  .result.i4(),
              -10500);
    EXPECT_EQ(requests_of(48), 0u);

    // Every command is tried REPEAT_COUNT times.
    for (int i = 0; i < 5; ++i) simulator.push_for(42, testing::Reply::nak());
    EXPECT_LT(o.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), 0);
    EXPECT_EQ(requests_of(42), 5u);

    // The count is stored as given.
    o.call(u"INIT_EX3", init_ex3_args(kPort, -3, false));
    EXPECT_EQ(o.link().REPEAT_COUNT(), -3);
    EXPECT_FALSE(o.link().WITH_INPCHECK);
}

TEST_F(HarvinObjectTest, InitEx2ConnectsOverTcpAndAnswersTheSerialNumber) {
    testing::PrinterSimulator tcp_printer;
    const int port = tcp_printer.start_tcp();
    BBModeDefault = true;
    const Object o = make_object();
    const Outcome init = o.call(u"INIT_EX2", {VARIANT(u"127.0.0.1"), VARIANT(rtl::utf8_to_utf16(std::to_string(port)))});
    EXPECT_EQ(init.hr, com::S_OK);
    EXPECT_EQ(init.result.bstr(), u"HV000123");
    EXPECT_EQ(o.link().COMUNICATION_TYPE, link::ct_TCPIP);
    EXPECT_FALSE(o.link().BB_MODE);
    EXPECT_FALSE(o.link().WITH_INPCHECK);

    DiagnosticOutputs out;
    auto args = out.args();
    EXPECT_EQ(o.call(u"CMD_90_0_0", args).result.i4(), 0);
    EXPECT_EQ(out.serial(), u"HV000123");
}

TEST_F(HarvinObjectTest, InitEx2FailuresAndDeadAddresses) {
    const Object o = make_object();
    const Outcome letters = o.call(u"INIT_EX2", {VARIANT(u"127.0.0.1"), VARIANT(u"80a")});
    EXPECT_EQ(letters.hr, com::DISP_E_EXCEPTION);
    EXPECT_EQ(letters.error.scode, com::E_UNEXPECTED);
    EXPECT_NE(letters.error.description.find(u"80a"), std::u16string::npos);
    EXPECT_NE(o.impl->driver(), nullptr);  // the new, unconnected driver stays

    const Outcome nobody = o.call(u"INIT_EX2", {VARIANT(u"127.0.0.1"),
                                                VARIANT(rtl::utf8_to_utf16(std::to_string(closed_tcp_port())))});
    EXPECT_EQ(nobody.hr, com::S_OK);
    EXPECT_EQ(nobody.result.bstr(), u"");
}

TEST_F(HarvinObjectTest, RawCommands) {
    const Object o = make_object();
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});

    BSTR output = u"stale";
    const Outcome ok = o.call(u"CUSTOM_CMD", {VARIANT(90), VARIANT(u"1"), VARIANT::by_ref(&output)});
    EXPECT_EQ(ok.hr, com::S_OK);
    EXPECT_TRUE(ok.result.boolean());
    EXPECT_EQ(ok.result.bool_value(), com::VARIANT_TRUE);
    EXPECT_EQ(output, u"HARVIN,1.00BG 10Jan24 1200,8F3A,10000000,HV000123,02000123");

    output = u"stale";
    simulator.push_for(90, testing::Reply::nak());
    simulator.push_for(90, testing::Reply::nak());
    const Outcome refused = o.call(u"CUSTOM_CMD", {VARIANT(90), VARIANT(u"1"), VARIANT::by_ref(&output)});
    EXPECT_FALSE(refused.result.boolean());
    EXPECT_EQ(output, u"");

    BSTR input = u"1";
    const Outcome raw2 = o.call(u"CUSTOM_CMD_2", {VARIANT(90), VARIANT::by_ref(&input)});
    EXPECT_EQ(raw2.result.bstr(), u"HARVIN,1.00BG 10Jan24 1200,8F3A,10000000,HV000123,02000123");
    EXPECT_EQ(input, u"1");

    std::array<BSTR, 6> s;
    std::vector<VARIANT> status{VARIANT(u"X")};
    for (auto& t : s) status.push_back(VARIANT::by_ref(&t));
    EXPECT_EQ(o.call(u"CMD_74_0_0", status).result.i4(), 0);
    EXPECT_EQ(s[0], u"128");
    status[0] = VARIANT(u"Q");
    EXPECT_EQ(o.call(u"CMD_74_0_0", status).result.i4(), -74002);
}

TEST_F(HarvinObjectTest, ReconnectingAndReleasingFreeThePort) {
    Object first = make_object();
    first.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    first.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});  // the old driver's port is closed first
    EXPECT_TRUE(first.link().Active());

    const Object second = make_object();
    second.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    EXPECT_FALSE(second.link().Active());  // held by the first object
    EXPECT_LT(second.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), 0);

    first.dispatch.reset();  // the last reference: the port closes
    const Object third = make_object();
    third.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    EXPECT_TRUE(third.link().Active());
    EXPECT_EQ(third.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), 0);
}

TEST_F(HarvinObjectTest, EarlyBindingByPosition) {
    const Object o = make_object();
    std::vector<VARIANT> init{VARIANT(kPort), VARIANT(115200)};
    VARIANT result;
    com::ErrorInfo error;
    ASSERT_EQ(o.dispatch->call(164, init, &result, &error), com::S_OK);  // INIT_Ex1
    DiagnosticOutputs out;
    auto args = out.args();
    ASSERT_EQ(o.dispatch->call(94, args, &result, &error), com::S_OK);  // CMD_90_0_0
    EXPECT_EQ(result.i4(), 0);
    EXPECT_EQ(out.serial(), u"HV000123");
}

}  // namespace
}  // namespace korvel::automation::test
