// TConnector: defaults, opening a serial port (through the COM map) or a TCP connection, and
// the reads and writes of a closed or open link.
#include "link/uCONNECTOR.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>

#include <stdexcept>

#include "link_fixture.h"

namespace korvel::link::test {
namespace {

// Returns the message so that a test can compare the exact text. Exceptions not derived from
// std::runtime_error pass through and fail the test.
std::string exception_text(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no exception";
}

// A TCP port of 127.0.0.1 that nobody listens on.
int refused_port() {
    // Binding to port 0 lets the system choose a free port, and getsockname() tells which one it
    // was. The socket never listens and is closed again, so a connection to that port is refused.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

TEST(ConnectorTest, NewLinkHasTheDefaults) {
    TConnector link(3, 9600, 0, 0, 8);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.Handle(), -1);
    EXPECT_EQ(link.Port(), 3);
    EXPECT_EQ(link.BaudRate(), 9600);
    EXPECT_EQ(link.REPEAT_COUNT(), 2);
    EXPECT_TRUE(link.FIRST_COMMAND());
    EXPECT_EQ(link.EXIT_BYTIMEVAR, 120000u);
    EXPECT_EQ(link.byteSleepInterval, 10);
    EXPECT_EQ(link.codePage, 1251);
    EXPECT_EQ(link.COMUNICATION_TYPE, ct_RS232);
    const serial::COMMTIMEOUTS& t = link.CommTimeouts();
    // A read's total limit in COMMTIMEOUTS is multiplier × bytes + constant. The read defaults
    // thus give 3200 ms for any number of bytes, while a write gets 3000 ms more for each byte.
    EXPECT_EQ(t.ReadIntervalTimeout, 3000u);
    EXPECT_EQ(t.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(t.ReadTotalTimeoutConstant, 3200u);
    EXPECT_EQ(t.WriteTotalTimeoutMultiplier, 3000u);
    EXPECT_EQ(t.WriteTotalTimeoutConstant, 3000u);
    EXPECT_TRUE(link.WITH_SLEEP && link.WITH_OUTPCHECK && link.ALWAYS_GET_OUTPUT && link.AUTOCUT_ON);
    EXPECT_FALSE(link.WITH_INPCHECK || link.BB_MODE || link.DEBUGMODE || link.SERVICE_MODE);
    EXPECT_EQ(link.FP_TCP(), nullptr);
}

TEST(ConnectorTest, PutByteToHexAppendsTwoUpperCaseDigitsAndTheSuffix) {
    std::string text = "x";
    // The suffix follows the two digits, so a trace built with " " ends in a space. Here the
    // second call passes an empty suffix and the text ends at 0F.
    TConnector::PutByte_ToHEXStr(0xA5, text, " ");
    TConnector::PutByte_ToHEXStr(0x0F, text, "");
    EXPECT_EQ(text, "xA5 0F");
}

TEST(ConnectorTest, ClosedLinkReadsZeroAndRefusesWrites) {
    TConnector link(3, 9600, 0, 0, 8);
    // Text put in beforehand shows that reading a closed link leaves the trace alone, besides
    // returning 0.
    link.tmpHEX_ANSWER = "AA ";
    EXPECT_EQ(link.readByte(), 0);
    EXPECT_EQ(link.tmpHEX_ANSWER.text(), "AA ");
    const uint8_t byte = 0x41;
    EXPECT_EQ(exception_text([&] { link.WriteBuffer(&byte, 1); }), "TConnector.WriteBuffer : not active");
    // A null buffer is fine here because the link is found closed before the buffer is used.
    EXPECT_EQ(exception_text([&] { link.ReadBuffer(nullptr, 1); }), "TConnector.readBufferRS232: not active");
    EXPECT_FALSE(link.WriteByte(0x41));

    link.COMUNICATION_TYPE = ct_TCPIP;
    // Creating the client does not connect it, so the link still counts as closed and the TCP
    // branch must refuse in the same way, with messages of its own.
    link.CREATE_TCP(u"127.0.0.1", 1);
    EXPECT_EQ(link.readByte(), 0);
    EXPECT_EQ(exception_text([&] { link.WriteBuffer(&byte, 1); }), "TConnector.writeBufferTcp: not active");
    EXPECT_EQ(exception_text([&] { link.ReadBuffer(nullptr, 1); }), "TConnector.readBufferTcp: not active");
    EXPECT_FALSE(link.WriteByte(0x41));
}

TEST(ConnectorTest, OpenOfALinkTypeWithoutAnOpenFails) {
    TConnector link(3, 9600, 0, 0, 8);
    for (const TCOMUNICATION_TYPE type : {ct_Unknown, ct_BLUETOOTH}) {
        link.COMUNICATION_TYPE = type;
        EXPECT_EQ(link.Open(), -1);
        EXPECT_FALSE(link.Active());
    }
    EXPECT_EQ(link.readByte(), 0);
}

TEST(ConnectorTest, TcpOpenWithoutClientOrWithARefusingHostFails) {
    TConnector link(0, 0, 0, 0, 8);
    link.COMUNICATION_TYPE = ct_TCPIP;
    // The two failures have different codes: -100 when CREATE_TCP was never called, -46 when the
    // client exists but cannot connect.
    EXPECT_EQ(link.Open(), -100);
    link.CREATE_TCP(u"127.0.0.1", refused_port());
    EXPECT_EQ(link.Open(), -46);
    EXPECT_FALSE(link.Active());
}

TEST(ConnectorTest, CreateTcpReplacesTheClientAlsoWhenItIsConnected) {
    testing::PrinterSimulator first;
    testing::PrinterSimulator second;
    const int first_port = first.start_tcp();
    const int second_port = second.start_tcp();
    TConnector link(0, 0, 0, 0, 8);
    link.COMUNICATION_TYPE = ct_TCPIP;
    link.CREATE_TCP(u"127.0.0.1", first_port);
    ASSERT_EQ(link.Open(), 0);
    ASSERT_TRUE(link.Active());

    // The new client replaces the connected one but is not connected itself, so Active() turns
    // false and Open() has to be called again.
    link.CREATE_TCP(u"localhost", second_port);
    ASSERT_NE(link.FP_TCP(), nullptr);
    EXPECT_EQ(link.FP_TCP()->TCP_Client.host(), "localhost");
    EXPECT_EQ(link.FP_TCP()->TCP_Client.port(), second_port);
    EXPECT_FALSE(link.Active());
    ASSERT_EQ(link.Open(), 0);
    const auto frame = testing::request_frame(0x20, 0x4A, "");
    link.WriteBuffer(frame.data(), static_cast<uint32_t>(frame.size()));
    // Waiting for the second simulator first makes the next check meaningful: by then the request
    // has arrived somewhere, and it must not have been at the first one.
    EXPECT_TRUE(second.wait_for_requests(1, kEventBoundMs));
    EXPECT_TRUE(first.requests().empty());
}

TEST(ConnectorTest, TcpReadsOfAnOpenLinkTraceEveryByte) {
    testing::PrinterSimulator sim;
    TConnector link(0, 0, 0, 0, 8);
    link.COMUNICATION_TYPE = ct_TCPIP;
    link.CREATE_TCP(u"127.0.0.1", sim.start_tcp());
    ASSERT_EQ(link.Open(), 0);
    // Opening a link that is already open succeeds without doing harm to the connection, as the
    // exchange below shows.
    EXPECT_EQ(link.Open(), 0);
    const auto frame = testing::request_frame(0x20, 0x4A, "");
    EXPECT_EQ(link.WriteBuffer(frame.data(), static_cast<uint32_t>(frame.size())), frame.size());
    // The simulated printer is fiscalised: bits 4.1, 4.2, 5.1, 5.3 and 5.4 are set.
    const auto expected = testing::answer_frame(0x20, 0x4A, "", {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A});
    // The first byte is taken with readByte() and the rest with ReadBuffer(), so that both ways of
    // reading are checked against the same frame. In its status bytes 0x86 is 0x80 with bits 1 and
    // 2 set, and 0x9A is 0x80 with bits 1, 3 and 4.
    EXPECT_EQ(link.readByte(), 0x01);
    std::vector<uint8_t> rest(expected.size() - 1);
    EXPECT_EQ(link.ReadBuffer(rest.data(), static_cast<int>(rest.size())), rest.size());
    EXPECT_EQ(rest, std::vector<uint8_t>(expected.begin() + 1, expected.end()));
    // Only the byte taken by readByte() is in this trace; the block read adds nothing to it.
    EXPECT_EQ(link.tmpHEX_ANSWER.text(), "01 ");

    // The whole answer has been consumed, so with no waiting time the next read finds nothing and
    // must throw.
    link.FP_TCP()->TCP_Client.set_read_timeout(0);
    EXPECT_EQ(exception_text([&] { link.readByte(); }), "TConnector.GET_BY_TCP : ReadByte");
    link.Close();
    EXPECT_FALSE(link.Active());
}

// A serial link on COM7, which the registry maps to a pseudo-terminal.
class SerialConnectorTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the device name is known and the mapping
    // stands before any test opens a link.
    SerialConnectorTest() { registry.map_com_port(kComPort, pty.device()); }
    ScopedRegistry registry;
    RawPty pty;
    TempDir logs;
};

TEST_F(SerialConnectorTest, OpenTakesTheDeviceOfTheComNumberAndSetsTheLine) {
    // After the port and speed come the stop bits, parity and data bits. The stop bits use the DCB
    // code, in which 2 means two and 1 means one and a half.
    TConnector link(kComPort, 19200, 2, 2, 7);
    ASSERT_EQ(link.Open(), 0);
    EXPECT_TRUE(link.Active());
    const int handle = link.Handle();
    EXPECT_GE(handle, 0);
    EXPECT_EQ(link.Open(), 0);
    // An unchanged handle shows that the second Open() kept the port and did not open it anew.
    EXPECT_EQ(link.Handle(), handle);

    termios t{};
    ASSERT_EQ(::tcgetattr(handle, &t), 0);
    // A pseudo-terminal keeps the speed and stop bits; it always has eight data bits, no parity.
    EXPECT_EQ(::cfgetospeed(&t), B19200);
    EXPECT_TRUE(t.c_cflag & CSTOPB);
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF));
    EXPECT_EQ(link.DCB.BaudRate, 19200u);
    // The DCB holds the seven bits and the parity that were asked for, although the
    // pseudo-terminal itself does not take them on.
    EXPECT_EQ(link.DCB.ByteSize, 7);
    EXPECT_EQ(link.DCB.Parity, 2);
    EXPECT_EQ(link.DCB.StopBits, 2);
    EXPECT_EQ(link.DCB.XonLim, 2048);
    EXPECT_EQ(link.DCB.XoffLim, 2048);
    // The mask leaves out the reserved upper bits of the DCB flags.
    EXPECT_EQ(link.DCB.Flags & 0x7FFF, 0x81u);

    link.Close();
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.Handle(), -1);
}

TEST_F(SerialConnectorTest, ServiceModeKeepsTheLineSettingsButAppliesTheTimeouts) {
    {
        // The speed is set through a separate descriptor before the link exists. The link is then
        // built with 115200, so finding 4800 afterwards proves that Open() left the line alone and
        // read its DCB from the port.
        const int fd = ::open(pty.device().c_str(), O_RDWR | O_NOCTTY);
        termios t{};
        ::tcgetattr(fd, &t);
        ::cfsetispeed(&t, B4800);
        ::cfsetospeed(&t, B4800);
        ::tcsetattr(fd, TCSANOW, &t);
        ::close(fd);
    }
    TConnector link(kComPort, 115200, 0, 0, 8);
    link.SERVICE_MODE = true;
    // In COMMTIMEOUTS an interval of MAXDWORD with both read totals at zero makes a read return
    // immediately with whatever has been received.
    link.INIT_TIMEOUTS(serial::MAXDWORD, 0, 0, 3000, 3000);
    ASSERT_EQ(link.Open(), 0);
    termios t{};
    ASSERT_EQ(::tcgetattr(link.Handle(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), B4800);
    EXPECT_EQ(link.DCB.BaudRate, 4800u);
    // Reads come back at once (instead of after 3.2 s): the time-outs are in force.
    EXPECT_EQ(exception_text([&] { link.readByte(); }), "Error reading byte.");
}

TEST_F(SerialConnectorTest, SerialReadsAndWritesGoThroughThePort) {
    TConnector link(kComPort, 9600, 0, 0, 8);
    // Reads give up after 50 ms, which keeps the two deliberate time-outs below short.
    link.INIT_TIMEOUTS(0, 0, 50, 3000, 3000);
    ASSERT_EQ(link.Open(), 0);
    pty.write("\x01Z");
    wait_until_port_has(link.Handle(), 2);
    EXPECT_EQ(link.readByte(), 0x01);
    EXPECT_EQ(link.readByte(), 'Z');
    EXPECT_EQ(link.tmpHEX_ANSWER.text(), "01 5A ");
    EXPECT_EQ(exception_text([&] { link.readByte(); }), "Error reading byte.");

    pty.write("ab");
    wait_until_port_has(link.Handle(), 2);
    uint8_t buffer[3] = {};
    // Three bytes are wanted and only two are there. The short read throws and states both counts
    // instead of returning two.
    EXPECT_EQ(exception_text([&] { link.ReadBuffer(buffer, 3); }), "ReadBuffer: cRead=2 Wanted=3");

    const uint8_t out[] = {'h', 'i'};
    EXPECT_EQ(link.WriteBuffer(out, 2), 2u);
    EXPECT_TRUE(link.WriteByte('!'));
    EXPECT_EQ(pty.read(3), "hi!");
}

TEST_F(SerialConnectorTest, MissingOrBusyPortFailsTheOpen) {
    TConnector missing(kComPort + 1, 9600, 0, 0, 8);
    // The number is mapped, but to a device that does not exist, so it is the opening of the
    // device that fails.
    registry.map_com_port(kComPort + 1, "/dev/korvel-no-such-port");
    EXPECT_EQ(missing.Open(), -100);
    EXPECT_FALSE(missing.Active());

    // While this link is open it holds the port for itself: the second link gets the same -100 as
    // for a missing device.
    TConnector holder(kComPort, 9600, 0, 0, 8);
    ASSERT_EQ(holder.Open(), 0);
    TConnector second(kComPort, 9600, 0, 0, 8);
    EXPECT_EQ(second.Open(), -100);
    EXPECT_FALSE(second.Active());
}

TEST_F(SerialConnectorTest, LineSettingThePortCannotTakeIsLoggedAndFailsTheOpen) {
    TConnector link(kComPort, 9600, 1, 0, 8);   // one and a half stop bits
    link.LOG_FOLDER = logs.path();
    EXPECT_EQ(link.Open(), -5);
    EXPECT_FALSE(link.Active());
    const auto texts = log_texts(logs.path());
    // Two lines report the error and fifteen list the fields of the DCB, one each, from DCBlength
    // at index 2 to wReserved1 at index 16.
    ASSERT_EQ(texts.size(), 17u);
    // 87 is the Windows error code for an invalid parameter; a termios line knows only one or two
    // stop bits.
    EXPECT_EQ(texts[0], "SetCommState[GetLastError] = 87");
    EXPECT_EQ(texts[1], "TBaseCommPort.Open : error setting DCB.");
    EXPECT_EQ(texts[2], "DCB.DCBlength = 28");
    EXPECT_EQ(texts[3], "DCB.BaudRate = 9600");
    EXPECT_EQ(texts[10], "DCB.StopBits = 1");
    // XonChar and XoffChar are logged as the raw control characters, not as numbers.
    EXPECT_EQ(texts[11], "DCB.XonChar = \x11");
    EXPECT_EQ(texts[12], "DCB.XoffChar = \x13");
    EXPECT_EQ(texts[16], "DCB.wReserved1 = 0");
}

}  // namespace
}  // namespace korvel::link::test
