// TPelmora in this process over the simulator: the connection members and their results, the
// command-member wrapper, the status and raw commands, the last error, and ON_ERROR.
#include <fstream>

#include "pelmora_fixture.h"
#include "platform/rtl/codepage.h"
#include "testing/wait_for_event.h"

namespace korvel::pelmora::tests {
namespace {

using com::VARIANT;

// The members differ in what they do to the caller's strings when there is no driver. An ordinary
// command member returns -1 and empties its outputs, whereas the status command returns -1 and
// leaves them alone, and CUSTOM_CMD answers false, leaves them alone and sets the last error to
// -4.
TEST_F(PelmoraTest, WithoutADriverNothingIsSentAndNothingBreaks) {
    EXPECT_EQ(call_i4(u"GetLastErrorCode"), 0);
    EXPECT_EQ(call(u"GetLastErrorMessage").bstr(), u"");
    EXPECT_EQ(call(u"GET_BIT_STATE", {VARIANT(0), VARIANT(5)}).bool_value(), com::VARIANT_FALSE);
    com::BSTR rec = u"passed", glob = u"in";
    EXPECT_EQ(call_i4(u"CMD_38_0_0", {VARIANT::by_ref(&rec), VARIANT::by_ref(&glob)}), -1);
    EXPECT_EQ(rec, u"");
    EXPECT_EQ(glob, u"");
    com::BSTR s[6] = {u"a", u"b", u"c", u"d", u"e", u"f"};
    std::vector<VARIANT> status = {VARIANT(u"X")};
    // Taken by reference because each VARIANT keeps the address of the string; a copy would be
    // gone after its turn of the loop.
    for (auto& text : s) status.push_back(VARIANT::by_ref(&text));
    EXPECT_EQ(call_i4(u"CMD_74_0_0", status), -1);
    EXPECT_EQ(s[0], u"a") << "the status strings keep what the client passed";
    com::BSTR input = u"in", output = u"out";
    EXPECT_EQ(call(u"CUSTOM_CMD", {VARIANT(90), VARIANT::by_ref(&input), VARIANT::by_ref(&output)}).bool_value(),
              com::VARIANT_FALSE);
    EXPECT_EQ(output, u"out");
    EXPECT_EQ(call_i4(u"GetLastErrorCode"), -4);
    EXPECT_EQ(call_i4(u"CLOSE_CONNECTION"), 0);
    // A second close must succeed as well, although nothing is open.
    EXPECT_EQ(call_i4(u"CLOSE_CONNECTION"), 0);
    EXPECT_TRUE(sim.requests().empty());
}

// The return value, the last error and the single event must all carry the same code.
TEST_F(PelmoraTest, ConnectingWithoutAModelFailsWithItsText) {
    EXPECT_EQ(call_i4(u"CONNECT_TO_PRINTER"), -200);
    EXPECT_EQ(call_i4(u"GetLastErrorCode"), -200);
    EXPECT_EQ(call(u"GetLastErrorMessage").bstr(), u"Internal error:[Create base object].");
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0], (std::pair<int32_t, std::u16string>{-200, u"Internal error:[Create base object]."}));
}

TEST_F(PelmoraTest, OnlyTheTanzaniaModelIsChosenAndNothingIsSent) {
    EXPECT_EQ(call_i4(u"INIT_MY_FP", {VARIANT(7), VARIANT(115200), VARIANT::boolean(false), VARIANT::boolean(false),
                                      VARIANT(7301)}),
              -3);
    // Checked before CONNECT_TO_PRINTER, which fires an event of its own when no model has been
    // chosen.
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0], (std::pair<int32_t, std::u16string>{-3, u"Wrong printer model."}));
    EXPECT_EQ(call_i4(u"CONNECT_TO_PRINTER"), -200);
    EXPECT_EQ(init_serial(), 0);
    EXPECT_TRUE(sim.requests().empty());
}

// Fixes the opening exchange: three status requests, the second with "X", and then command 90 with
// "1". Other tests rely on this count of four.
TEST_F(PelmoraTest, ConnectingAsksForTheStatusAndTheDiagnosticInformation) {
    EXPECT_EQ(connect_serial(), 0);
    const auto sent = sim.requests();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].cmd, 74);
    EXPECT_EQ(sent[1].cmd, 74);
    EXPECT_EQ(sent[1].data, "X");
    EXPECT_EQ(sent[2].cmd, 74);
    EXPECT_EQ(sent[3].cmd, 90);
    EXPECT_EQ(sent[3].data, "1");
    TConnector& link = *pelmora().driver()->SERIAL_CONNECTION;
    EXPECT_FALSE(link.WITH_INPCHECK);
    EXPECT_TRUE(link.WITH_OUTPCHECK && link.ALWAYS_GET_OUTPUT && link.AUTOCUT_ON);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(call_i4(u"CONNECT_TO_PRINTER"), 0) << "the first link is closed before the port is opened again";
}

// An open port is not enough: if command 90 is refused, the whole connection fails with -5, and
// one event reports it.
TEST_F(PelmoraTest, APrinterWithoutDiagnosticsFailsTheConnection) {
    sim.on(90, [](const Request&) { return Reply::nak(); });
    EXPECT_EQ(connect_serial(), -5);
    EXPECT_EQ(call_i4(u"GetLastErrorCode"), -5);
    EXPECT_EQ(call(u"GetLastErrorMessage").bstr(),
              u"Unsuccessful command execution.\r\nPlease check the link with this fiscal!\r\n"
              u"Printer can not return diagnostic information.");
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].first, -5);
}

TEST_F(PelmoraTest, AFailedOpenFiresOneEventWithTheResult) {
    // Choosing the port succeeds even though it cannot be opened; the failure appears only on
    // connecting.
    ASSERT_EQ(init_serial(250), 0);
    const int32_t result = call_i4(u"CONNECT_TO_PRINTER");
    EXPECT_EQ(result, -100);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0], (std::pair<int32_t, std::u16string>{result, u"Server can not open COM port."}));
    // -4 and not the -1 of a missing driver, which shows that the failed open did not discard it.
    EXPECT_EQ(call_i4(u"CMD_45_0_0"), -4) << "the driver stays, with its link closed";
}

TEST_F(PelmoraTest, TheEventTextIsInCodePage1252) {
    const auto blocked = world() / "blocked";
    // A plain file stands where the path needs a folder, so "Dokumenté" cannot be created below it
    // and connecting fails with -1. The temporary stream is closed at the end of the statement.
    std::ofstream(blocked) << "a file, not a folder";
    ::setenv("XDG_DOCUMENTS_DIR", (blocked / "Dokumenté").c_str(), 1);
    ASSERT_EQ(init_serial(), 0);
    EXPECT_EQ(call_i4(u"CONNECT_TO_PRINTER"), -1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].second,
              u"Server can not access folder:[" + rtl::utf8_to_utf16((blocked / "Dokumenté/").string()) + u"].");
}

// The event is delivered once, and the sink's failure reaches neither the HRESULT nor the member's
// own result.
TEST_F(PelmoraTest, AFailingSinkNeverFailsTheMember) {
    sink.fail = true;
    com::HRESULT hr = com::S_OK;
    EXPECT_EQ(call(u"CONNECT_TO_PRINTER", {}, &hr).i4(), -200);
    EXPECT_EQ(hr, com::S_OK);
    EXPECT_EQ(sink.events.size(), 1u);
}

TEST_F(PelmoraTest, CommandMembersReturnTheDriversResultAndOutputsInEveryCase) {
    ASSERT_EQ(connect_serial(), 0);
    sim.on(38, [](const Request&) { return Reply::answer("5,6"); });
    com::BSTR rec = u"passed in", glob = u"passed in";
    EXPECT_EQ(call_i4(u"CMD_38_0_0", {VARIANT::by_ref(&rec), VARIANT::by_ref(&glob)}), 0);
    EXPECT_EQ(rec, u"5");
    EXPECT_EQ(glob, u"6");
    sim.on(38, [](const Request&) { return Reply::answer("7", {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80}); });
    // Refilled so that the check below can tell an emptied output from an untouched one: the reply
    // "7" has no second field, and the result must be an empty string.
    glob = u"passed in";
    EXPECT_EQ(call_i4(u"CMD_38_0_0", {VARIANT::by_ref(&rec), VARIANT::by_ref(&glob)}), -5);
    EXPECT_EQ(rec, u"7") << "the outputs of a failed command";
    EXPECT_EQ(glob, u"");
    EXPECT_TRUE(sink.events.empty()) << "command members fire nothing";
    EXPECT_EQ(call_i4(u"GetLastErrorCode"), -5);
}

// The euro sign is byte 0x80 in code page 1252 and absent from Latin-1, so it tells the two apart
// in both directions.
TEST_F(PelmoraTest, CommandMembersConvertTextsInCodePage1252) {
    ASSERT_EQ(connect_serial(), 0);
    sim.on(42, [](const Request&) { return Reply::answer(""); });
    sim.on(85, [](const Request&) { return Reply::answer("Caf\xE9\x80,x"); });
    EXPECT_EQ(call_i4(u"CMD_42_0_0", {VARIANT(u"Crème brûlée €")}), 0);
    // The letter "e" after \xE9 is written as \x65 because a hex escape takes in every hex digit
    // that follows it.
    EXPECT_EQ(sim.requests().back().data, "Cr\xE8me br\xFBl\xE9\x65 \x80");
    com::BSTR name;
    EXPECT_EQ(call_i4(u"CMD_85_0_1", {VARIANT(u"I"), VARIANT::by_ref(&name)}), 0);
    EXPECT_EQ(name, u"Café€");
}

TEST_F(PelmoraTest, CMD_121_0CallsTheBlockReadOfTheDriver) {
    ASSERT_EQ(connect_serial(), 0);
    sim.on(121, [](const Request&) { return Reply::answer("00FF 11"); });
    com::BSTR data;
    EXPECT_EQ(call_i4(u"CMD_121_0", {VARIANT(u"4096"), VARIANT(u"16"), VARIANT::by_ref(&data)}), 0);
    EXPECT_EQ(sim.requests().back().data, "4096,16");
    // The output ends at the blank: the reply "00FF 11" gives "00FF".
    EXPECT_EQ(data, u"00FF");
}

TEST_F(PelmoraTest, TheStatusCommandChangesItsStringsOnlyOnSuccess) {
    ASSERT_EQ(connect_serial(), 0);
    sink.events.clear();
    com::BSTR s[6] = {u"a", u"b", u"c", u"d", u"e", u"f"};
    std::vector<VARIANT> args = {VARIANT(u"W")};
    for (auto& text : s) args.push_back(VARIANT::by_ref(&text));
    sim.set_status({0x80, 0x00, 0x00, 0x86, 0x00, 0x08});
    EXPECT_EQ(call_i4(u"CMD_74_0_0", args), 0);
    // Status bytes come back as decimal text: 0x86 is 8 * 16 + 6 = 134.
    EXPECT_EQ(s[3], u"134");
    for (auto& text : s) text = u"kept";
    args[0] = VARIANT(u"x");
    EXPECT_EQ(call_i4(u"CMD_74_0_0", args), -74002);
    EXPECT_EQ(s[0], u"kept");
    // Unlike the ordinary command members, a failed status command fires ON_ERROR.
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].first, -74002);
    EXPECT_EQ(call_i4(u"GetLastErrorCode"), -74002);
}

TEST_F(PelmoraTest, TheRawCommandReportsAFailureAsMinusFour) {
    ASSERT_EQ(connect_serial(), 0);
    sim.on(43, [](const Request& r) { return Reply::answer("got " + r.data); });
    com::BSTR input = u"é", output = u"ignored";
    EXPECT_EQ(call(u"CUSTOM_CMD", {VARIANT(43), VARIANT::by_ref(&input), VARIANT::by_ref(&output)}).bool_value(),
              com::VARIANT_TRUE);
    EXPECT_EQ(output, u"got é");
    // Byte 4 is 0xA0, that is 0x80 + 0x20, so bits 7 and 5 are set. GET_BIT_STATE below must
    // therefore answer true for bit 5 and false for bit 4.
    sim.on(43, [](const Request&) { return Reply::answer("", {0x80, 0x80, 0x80, 0x80, 0xA0, 0x80}); });
    EXPECT_EQ(call(u"CUSTOM_CMD", {VARIANT(43), VARIANT::by_ref(&input), VARIANT::by_ref(&output)}).bool_value(),
              com::VARIANT_FALSE);
    EXPECT_EQ(call_i4(u"GetLastErrorCode"), -4);
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0],
              (std::pair<int32_t, std::u16string>{-4, u"OR of all mistakes marked by \u2018*\u2019 from bytes 4 and 5\r\n"}));
    EXPECT_EQ(call(u"GET_BIT_STATE", {VARIANT(4), VARIANT(5)}).bool_value(), com::VARIANT_TRUE);
    EXPECT_EQ(call(u"GET_BIT_STATE", {VARIANT(4), VARIANT(4)}).bool_value(), com::VARIANT_FALSE);
}

TEST_F(PelmoraTest, ATcpLinkIsUsedByTheDriverThatConnectingCreates) {
    korvel::testing::PrinterSimulator tcp_printer{"tanzania"};
    const int port = tcp_printer.start_tcp();
    EXPECT_EQ(call_i4(u"INIT_MY_FP2", {VARIANT(u"127.0.0.1"), VARIANT(rtl::utf8_to_utf16(std::to_string(port)))}), 0);
    EXPECT_EQ(call_i4(u"CONNECT_TO_PRINTER"), 0);
    EXPECT_EQ(tcp_printer.requests().size(), 4u);
    // The serial simulator must see no traffic while the TCP link is in use.
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_TRUE(pelmora().driver()->SERIAL_CONNECTION->USE_TCP);
    EXPECT_EQ(call_i4(u"CLOSE_CONNECTION"), 0);
    EXPECT_EQ(call_i4(u"CONNECT_TO_PRINTER"), 0) << "the settings stay for the next connection";
    EXPECT_EQ(init_serial(), 0);
    EXPECT_EQ(call_i4(u"CONNECT_TO_PRINTER"), 0);
    EXPECT_EQ(sim.requests().size(), 4u) << "INIT_MY_FP goes back to the serial link";
}

// A printer that closes an idle connection (a restart, a network device that ends idle
// connections) is connected again by the next member, which succeeds without another
// CONNECT_TO_PRINTER; a printer that is off fails a member, and the first member after it is
// back reaches it.
TEST_F(PelmoraTest, AConnectionThePrinterClosedWhileIdleIsConnectedAgainByTheNextMember) {
    korvel::testing::PrinterSimulator tcp_printer{"tanzania"};
    const int port = tcp_printer.start_tcp();
    tcp_printer.on(45, [](const Request&) { return Reply::answer(""); });
    ASSERT_EQ(call_i4(u"INIT_MY_FP2", {VARIANT(u"127.0.0.1"), VARIANT(rtl::utf8_to_utf16(std::to_string(port)))}), 0);
    ASSERT_EQ(call_i4(u"CONNECT_TO_PRINTER"), 0);
    TFP_TCP& client = *pelmora().driver()->SERIAL_CONNECTION->FP_TCP();
    // Waits until the client has noticed the closed connection; a command sent earlier could still
    // meet the old one. The client is captured by reference and read again after the reconnection,
    // so the driver has to keep the same object.
    const auto closed = [&] { return korvel::testing::wait_for_event([&] { return !client.GET_CONNECTED_STATE(); }); };

    ASSERT_TRUE(tcp_printer.drop_connection());
    ASSERT_TRUE(closed());
    // Drops the four opening requests, so that the count below covers the next member only.
    tcp_printer.clear_requests();
    EXPECT_EQ(call_i4(u"CMD_45_0_0"), 0);
    EXPECT_EQ(tcp_printer.connections(), 2);
    ASSERT_EQ(tcp_printer.requests().size(), 2u) << "the status command and the command, once each";
    EXPECT_EQ(tcp_printer.requests()[1].cmd, 45);

    tcp_printer.stop();
    ASSERT_TRUE(closed());
    EXPECT_LT(call_i4(u"CMD_45_0_0"), 0);
    // The same port again, because the client reconnects with the settings it already has. The
    // attempt while the printer was off adds nothing to the count, which goes from 2 to 3.
    tcp_printer.start_tcp(port);
    EXPECT_EQ(call_i4(u"CMD_45_0_0"), 0);
    EXPECT_EQ(tcp_printer.connections(), 3);
}

TEST_F(PelmoraTest, APortNumberThatIsNoNumberFailsTheCall) {
    com::HRESULT hr = com::S_OK;
    com::ErrorInfo error;
    // "49a" starts with digits but must be refused as a whole. The call itself fails with an
    // exception, not with a negative result, and ON_ERROR still fires with -2.
    call(u"INIT_MY_FP2", {VARIANT(u"127.0.0.1"), VARIANT(u"49a")}, &hr, &error);
    EXPECT_EQ(hr, com::DISP_E_EXCEPTION);
    EXPECT_EQ(error.scode, com::E_UNEXPECTED);
    EXPECT_EQ(error.source, u"Pelmora.Pelmora");
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].first, -2);
}

TEST_F(PelmoraTest, ReleasingTheObjectClosesItsPort) {
    ASSERT_EQ(connect_serial(), 0);
    release();
    // A second object opens the same port, which gives 0 only if releasing the first one has let
    // go of it.
    auto other = make_object();
    VARIANT args[] = {VARIANT(kComPort), VARIANT(115200), VARIANT::boolean(false), VARIANT::boolean(false),
                      VARIANT(7300)};
    VARIANT result;
    ASSERT_EQ(com::invoke_by_name(*other, u"INIT_MY_FP", args, &result, nullptr), com::S_OK);
    ASSERT_EQ(com::invoke_by_name(*other, u"CONNECT_TO_PRINTER", {}, &result, nullptr), com::S_OK);
    EXPECT_EQ(result.i4(), 0);
}

}  // namespace
}  // namespace korvel::pelmora::tests
