// What the Harvin class does beyond the family's shared members: TCP/IP through INIT_EX2, the
// Harvin driver's codes through the command members, and the places that early-bound clients use.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "automation/CS_BGR_Harvin_KL.h"
#include "model_fixture.h"
#include "platform/rtl/codepage.h"
#include "testing/wait_for_event.h"

namespace korvel::automation::test {
namespace {

constexpr ObjectClass kHarvin{"harvin", "CS_BGR_Harvin_KL"};

// Gives the bytes expected on the wire: code page 1251 uses one byte per character, so the four
// letters of the word for bread become four bytes.
std::string cp1251(std::u16string_view text) { return rtl::wide_to_ansi(text, 1251); }

// Eight texts for the eight outputs of CMD_90_0_0, passed by reference.
struct DiagnosticOutputs {
    // The arguments point into this array, so the struct must stay alive and in place until the
    // call has returned.
    std::array<BSTR, 8> texts;
    std::vector<VARIANT> args() {
        std::vector<VARIANT> a;
        for (auto& t : texts) a.push_back(VARIANT::by_ref(&t));
        return a;
    }
    // The serial number is the seventh of the eight outputs.
    const BSTR& serial() const { return texts[6]; }
};

// A local TCP port where nothing listens.
int closed_tcp_port() {
    // Port 0 in the zeroed address lets the system choose a free port, getsockname reads which one
    // it was, and closing releases it. As listen is never called, a connection to it finds nobody.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // Goes in as the size of the buffer and comes back as the size of the address written.
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

// INIT_EX2 takes the port as text, not as a number.
BSTR decimal(int n) { return rtl::utf8_to_utf16(std::to_string(n)); }

using HarvinObjectTest = PrinterFixture<>;

TEST_F(HarvinObjectTest, ReceiptThroughCommandMembersWithCyrillicText) {
    const Object o = make_object(kHarvin.coclass);
    ASSERT_EQ(o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);
    EXPECT_TRUE(o.link().Active());

    // The preset text shows that the call really wrote the output; an output left alone would
    // still read stale.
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
    // The request carries the name as single 1251 bytes, not as UTF-8 or UTF-16.
    EXPECT_NE(requests.back().data.find(cp1251(u"Хляб")), std::string::npos);

    BSTR paid_code, amount_out;   // the printer closes a receipt only once it is paid
    EXPECT_EQ(o.call(u"CMD_53_0_1", {VARIANT(u"P"), VARIANT(u"1.20"), VARIANT::by_ref(&paid_code),
                                     VARIANT::by_ref(&amount_out)})
                  .result.i4(),
              0);
    BSTR fiscal_text = u"stale";
    BSTR all_closed;
    EXPECT_EQ(o.call(u"CMD_56_0_0", {VARIANT::by_ref(&all_closed), VARIANT::by_ref(&fiscal_text)}).result.i4(), 0);
    EXPECT_FALSE(all_closed.empty());
}

TEST_F(HarvinObjectTest, CyrillicAnswersComeBackAsTheSameLetters) {
    // Scripts the simulator's answer to command 62 in 1251 bytes; the member must turn them back
    // into the same UTF-16 letters.
    simulator.push_for(62, testing::Reply::answer(cp1251(u"Дата грешна")));
    const Object o = make_object(kHarvin.coclass);
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    BSTR answer = u"stale";
    EXPECT_EQ(o.call(u"CMD_62_0_0", {VARIANT::by_ref(&answer)}).result.i4(), 0);
    EXPECT_EQ(answer, u"Дата грешна");
}

TEST_F(HarvinObjectTest, RefusedCommandGivesTheDriversCode) {
    const Object o = make_object(kHarvin.coclass);
    o.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)});
    simulator.set_status(kInvalidCommand);
    // The same printer status gives different codes by command: -4 here and -5 for CMD_90_0_0
    // below.
    EXPECT_EQ(o.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), -4);
    DiagnosticOutputs out;
    EXPECT_EQ(o.call(u"CMD_90_0_0", out.args()).result.i4(), -5);
    EXPECT_EQ(out.serial(), u"HV000123");  // the outputs the answer gave, ALWAYS_GET_OUTPUT
    // A search backwards from position 0 can match only at the start, so this tests the beginning
    // of the message and leaves the rest open.
    EXPECT_EQ(rtl::utf16_to_utf8(o.call(u"GET_LASTERROR", {VARIANT(1)}).result.bstr()).rfind(
                  "Unsuccessful command execution.", 0),
              0u);
}

TEST_F(HarvinObjectTest, InputChecksOfInitEx3RefuseBeforeSending) {
    const Object o = make_object(kHarvin.coclass);
    std::vector<VARIANT> args = init_ex3_args(kPort, 2, false);
    args[9] = VARIANT::boolean(true);  // WithInputCheck
    o.call(u"INIT_EX3", args);
    BSTR all, fiscal;
    // The empty first input is what the check refuses.
    EXPECT_EQ(o.call(u"CMD_48_0_0", {VARIANT(u""), VARIANT(u"0000"), VARIANT(u"1"), VARIANT::by_ref(&all),
                                     VARIANT::by_ref(&fiscal)})
                  .result.i4(),
              -10500);
    // The result code alone would not show where the refusal happened; no request of command 48 at
    // the simulator proves that nothing was sent.
    EXPECT_EQ(requests_of(48), 0u);
}

TEST_F(HarvinObjectTest, InitEx2ConnectsOverTcpAndAnswersTheSerialNumber) {
    testing::PrinterSimulator tcp_printer;
    const int port = tcp_printer.start_tcp();
    // Set to the opposite of what is expected below, so that BB_MODE being false must come from
    // INIT_EX2 and not from the default.
    BBModeDefault = true;
    const Object o = make_object(kHarvin.coclass);
    const Outcome init = o.call(u"INIT_EX2", {VARIANT(u"127.0.0.1"), VARIANT(decimal(port))});
    EXPECT_EQ(init.hr, com::S_OK);
    // The return value of INIT_EX2 is the serial number itself, not a result code.
    EXPECT_EQ(init.result.bstr(), u"HV000123");
    EXPECT_EQ(o.link().COMUNICATION_TYPE, link::ct_TCPIP);
    EXPECT_FALSE(o.link().BB_MODE);
    EXPECT_FALSE(o.link().WITH_INPCHECK);

    DiagnosticOutputs out;
    EXPECT_EQ(o.call(u"CMD_90_0_0", out.args()).result.i4(), 0);
    EXPECT_EQ(out.serial(), u"HV000123");
}

// A printer that closes an idle connection (a restart, a network device that ends idle
// connections) is connected again by the next member, which succeeds without another INIT_EX2;
// a printer that is off fails a member, and the first member after it is back reaches it.
TEST_F(HarvinObjectTest, AConnectionThePrinterClosedWhileIdleIsConnectedAgainByTheNextMember) {
    testing::PrinterSimulator tcp_printer;
    const int port = tcp_printer.start_tcp();
    const Object o = make_object(kHarvin.coclass);
    ASSERT_EQ(o.call(u"INIT_EX2", {VARIANT(u"127.0.0.1"), VARIANT(decimal(port))}).result.bstr(), u"HV000123");
    // The same client object is watched through both losses of the connection, so it has to
    // survive the reconnect in between.
    link::TFP_TCP& client = *o.link().FP_TCP();
    // Waits until the driver's side has seen the close. Without this the next member could start
    // while the connection still counts as open, and the test would depend on timing.
    const auto closed = [&] { return testing::wait_for_event([&] { return !client.GET_CONNECTED_STATE(); }); };

    ASSERT_TRUE(tcp_printer.drop_connection());
    ASSERT_TRUE(closed());
    // Drops what INIT_EX2 sent, so that the count below covers the one command only.
    tcp_printer.clear_requests();
    DiagnosticOutputs out;
    EXPECT_EQ(o.call(u"CMD_90_0_0", out.args()).result.i4(), 0);
    EXPECT_EQ(out.serial(), u"HV000123");
    // One connection from INIT_EX2 and one from the reconnect.
    EXPECT_EQ(tcp_printer.connections(), 2);
    EXPECT_EQ(tcp_printer.requests().size(), 1u) << "the command's frame once";

    tcp_printer.stop();
    ASSERT_TRUE(closed());
    // The temporary outputs live until the end of the full expression, long enough for the call to
    // write through their addresses.
    EXPECT_LT(o.call(u"CMD_90_0_0", DiagnosticOutputs().args()).result.i4(), 0);
    // The same port must be used again, because no new INIT_EX2 tells the driver of another one.
    tcp_printer.start_tcp(port);
    DiagnosticOutputs again;
    EXPECT_EQ(o.call(u"CMD_90_0_0", again.args()).result.i4(), 0);
    EXPECT_EQ(again.serial(), u"HV000123");
    // Only the reconnect after the restart adds to the count; the attempt made while the printer
    // was off reached nobody.
    EXPECT_EQ(tcp_printer.connections(), 3);
}

TEST_F(HarvinObjectTest, InitEx2RefusesWhatIsNoPortNumber) {
    testing::PrinterSimulator tcp_printer;
    const int port = tcp_printer.start_tcp();
    // One object serves all the rounds, so each later refusal also runs on what the one before
    // left behind.
    const Object o = make_object(kHarvin.coclass);
    // 65536 + N would reach port N if the number were cut to 16 bits.
    for (const BSTR& text : {BSTR(u"80a"), BSTR(u""), BSTR(u"0"), BSTR(u"-1"), BSTR(u"65536"), decimal(65536 + port)}) {
        SCOPED_TRACE(rtl::utf16_to_utf8(text));
        const Outcome refused = o.call(u"INIT_EX2", {VARIANT(u"127.0.0.1"), VARIANT(text)});
        // A bad port number is raised as an exception with error details, unlike an unreachable
        // printer, which gives S_OK and an empty serial number.
        EXPECT_EQ(refused.hr, com::DISP_E_EXCEPTION);
        EXPECT_EQ(refused.error.scode, com::E_UNEXPECTED);
        EXPECT_NE(refused.error.description.find(text), std::u16string::npos);
        EXPECT_NE(o.impl->model_driver(), nullptr);  // the new, unconnected driver stays
        EXPECT_FALSE(o.link().Active());
    }
    // With the printer on port 40000 the last text is 105536, whose low 16 bits are 40000 again; a
    // truncated number would have left a request here.
    EXPECT_TRUE(tcp_printer.requests().empty());
    // Only the HRESULT is checked, since the number has to be accepted whether or not anything
    // listens there.
    EXPECT_EQ(o.call(u"INIT_EX2", {VARIANT(u"127.0.0.1"), VARIANT(u"65535")}).hr, com::S_OK);  // the highest port
}

TEST_F(HarvinObjectTest, InitEx2ToADeadAddressAnswersAnEmptySerial) {
    const Object o = make_object(kHarvin.coclass);
    // The port number is valid here, so the call gets past the number check and fails only at
    // connecting.
    const Outcome nobody = o.call(u"INIT_EX2", {VARIANT(u"127.0.0.1"), VARIANT(decimal(closed_tcp_port()))});
    EXPECT_EQ(nobody.hr, com::S_OK);
    EXPECT_EQ(nobody.result.bstr(), u"");
}

TEST_F(HarvinObjectTest, EarlyBindingByPosition) {
    const Object o = make_object(kHarvin.coclass);
    std::vector<VARIANT> init{VARIANT(kPort), VARIANT(115200)};
    VARIANT result;
    com::ErrorInfo error;
    // This call takes the position, 164, and not the dispid, which would be 364.
    ASSERT_EQ(o.dispatch->call(164, init, &result, &error), com::S_OK);  // INIT_Ex1
    DiagnosticOutputs out;
    auto args = out.args();
    ASSERT_EQ(o.dispatch->call(94, args, &result, &error), com::S_OK);  // CMD_90_0_0
    EXPECT_EQ(result.i4(), 0);
    EXPECT_EQ(out.serial(), u"HV000123");
}

}  // namespace
}  // namespace korvel::automation::test
