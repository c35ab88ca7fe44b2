// TBaseCommPort on a pseudo-terminal: opening (the full set-up and the two that keep the port's
// settings), the fixed time-outs, reads and writes and their failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "legacy/legacy_log.h"
#include "legacy/uCommBase_IFDEF.h"
#include "legacy_fixture.h"
#include "platform/rtl/stop.h"

namespace korvel::legacy::test {
namespace {

// Puts the port under test on a pseudo-terminal: what the port writes is read from pty, and what
// is written to pty arrives at the port. The port member is constructed before the constructor
// body maps the device, so the tests rely on the device being looked up at opening.
class CommPort : public ::testing::Test {
protected:
    CommPort() { world.map_com_port(kComPort, pty.device()); }
    PrivateWorld world;
    RawPty pty;
    // After the port number come baud rate, stop bits, parity and byte size; a stop bits value of
    // 1 means one and a half.
    TBaseCommPort port{kComPort, 9600, 0, 0, 8};
};

// Catches std::runtime_error alone; an exception of another kind leaves the helper and fails the
// test by itself. ADD_FAILURE does not throw, so a missing exception is recorded and the test goes
// on.
void expect_error(const std::function<void()>& f, const std::string& text) {
    try {
        f();
        ADD_FAILURE() << "no exception, expected " << text;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), text);
    }
}

TEST_F(CommPort, OpenSetsUpOnceWithTheFixedTimeouts) {
    EXPECT_EQ(port.CommTimeouts().ReadTotalTimeoutConstant, 1200u);   // Create's values stand until Open
    // Five values that differ from Open's own, so the comparison below shows that each one was
    // replaced.
    port.set_CommTimeouts({1, 2, 3, 4, 5});
    port.Open();
    const int handle = port.Handle();
    port.Open();
    EXPECT_TRUE(port.Active());
    EXPECT_EQ(port.Handle(), handle);
    const serial::COMMTIMEOUTS t = port.CommTimeouts();
    EXPECT_EQ(std::vector<uint32_t>({t.ReadIntervalTimeout, t.ReadTotalTimeoutMultiplier, t.ReadTotalTimeoutConstant,
                                     t.WriteTotalTimeoutMultiplier, t.WriteTotalTimeoutConstant}),
              std::vector<uint32_t>({3000, 1, 3000, 1, 1000}));
    port.Close();
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(port.Handle(), -1);
}

TEST_F(CommPort, PortsThatCannotBeOpened) {
    TBaseCommPort missing(kComPort + 1, 9600, 0, 0, 8);
    world.map_com_port(kComPort + 1, (world.dir() / "no-such-device").string());
    expect_error([&] { missing.Open(); }, "Error openning.");
    EXPECT_FALSE(missing.Active());

    port.Open();
    // Uses the device that port already holds, and must be refused for as long as that one is
    // open.
    TBaseCommPort second(kComPort, 9600, 0, 0, 8);
    expect_error([&] { second.Open(); }, "Error openning.");

    // A set-up that the line cannot take (1.5 stop bits) leaves the port closed, not half set up.
    TBaseCommPort odd(kComPort + 2, 9600, 1, 0, 8);
    RawPty other;
    world.map_com_port(kComPort + 2, other.device());
    expect_error([&] { odd.Open(); }, "Error setting DCB.");
    EXPECT_FALSE(odd.Active());
}

// The lines of the legacy log, each with its time stamp in front.
std::vector<std::string> log_texts() {
    std::vector<std::string> texts;
    std::istringstream in(read_file(legacy_log_file()));
    for (std::string line; std::getline(in, line);) {
        // getline splits at the line feed, so a carriage return in front of it would remain and
        // spoil the comparison of line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        texts.push_back(line);
    }
    return texts;
}

// Whether some line ends in text.
bool logged(const std::vector<std::string>& lines, const std::string& text) {
    // Only the end is compared because the time stamp in front varies. The length test must come
    // first, or line.size() - text.size() would wrap around for a short line.
    for (const std::string& line : lines)
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0) return true;
    return false;
}

// Both keep the time-outs as they stand, where Open sets its own: Create's 1200 ms read total,
// or what the caller set.
TEST_F(CommPort, UsbOpensKeepTheTimeoutsAsTheyStand) {
    // The waits of the reads are measured on this clock, which lets the test hold them to narrow
    // limits.
    rtl::ScopedVirtualClock clock;
    port.Open_USB();
    const int handle = port.Handle();
    port.Open_USB();
    port.Open_USB_Handshake();
    EXPECT_EQ(port.Handle(), handle) << "an open port is left as it is";
    const serial::COMMTIMEOUTS t = port.CommTimeouts();
    EXPECT_EQ(std::vector<uint32_t>({t.ReadIntervalTimeout, t.ReadTotalTimeoutMultiplier, t.ReadTotalTimeoutConstant,
                                     t.WriteTotalTimeoutMultiplier, t.WriteTotalTimeoutConstant}),
              std::vector<uint32_t>({1000, 0, 1200, 1000, 1000}));
    uint64_t start = clock->now_ms();
    // The total read time is the constant plus the multiplier times the bytes asked for: 1200 + 0
    // * 1 = 1200 ms.
    expect_error([&] { port.ReadByte(); }, "Error reading byte.");
    EXPECT_GE(clock->now_ms() - start, 1200u);
    EXPECT_LT(clock->now_ms() - start, 1300u);
    port.WriteWord(0x0102);
    EXPECT_EQ(pty.read(2), std::string("\x02\x01", 2));
    pty.write("k");
    EXPECT_EQ(port.ReadByte(), 'k');
    port.Close();

    // Set while the port is closed. The handshake opening must keep these values, so the next
    // empty read lasts 400 + 0 * 1 = 400 ms.
    port.set_CommTimeouts({0, 0, 400, 1, 1000});
    port.Open_USB_Handshake();
    EXPECT_EQ(port.CommTimeouts().ReadTotalTimeoutConstant, 400u);
    start = clock->now_ms();
    expect_error([&] { port.ReadByte(); }, "Error reading byte.");
    EXPECT_GE(clock->now_ms() - start, 400u);
    EXPECT_LT(clock->now_ms() - start, 500u);
}

TEST_F(CommPort, UsbOpenOfAMissingDeviceRaises) {
    TBaseCommPort missing(kComPort + 1, 9600, 0, 0, 8);
    world.map_com_port(kComPort + 1, (world.dir() / "no-such-device").string());
    expect_error([&] { missing.Open_USB(); }, "Error openning.");
    expect_error([&] { missing.Open_USB_Handshake(); }, "Error openning.");
    EXPECT_FALSE(missing.Active());
}

// A line setting the port refuses (1.5 stop bits) is logged with the block as written, and the
// port stays open. Open_USB clears every flag bit; the handshake form sets fBinary (1), DTR on
// (16), fTXContinueOnXoff (128) and RTS on (4096), and both XON/XOFF limits to 2048.
TEST_F(CommPort, UsbOpensLogARefusedLineAndStayOpen) {
    struct Case {
        bool handshake;
        std::vector<std::string> lines;
    };
    // The expected flags of the handshake form are 1 + 16 + 128 + 4096 = 4241.
    const Case cases[] = {
        {false, {"TBaseCommPort.Open : error setting DCB.", "DCB.BaudRate = 19200", "DCB.Flags = 0",
                 "DCB.ByteSize = 7", "DCB.Parity = 2", "DCB.StopBits = 1"}},
        {true, {"TBaseCommPort.Open : error setting DCB.", "DCB.DCBlength = 28", "DCB.BaudRate = 19200",
                "DCB.Flags = 4241", "DCB.XonLim = 2048", "DCB.XoffLim = 2048", "DCB.ByteSize = 7", "DCB.Parity = 2",
                "DCB.StopBits = 1"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const int com = kComPort + 2 + n++;
        RawPty other;
        world.map_com_port(com, other.device());
        TBaseCommPort odd(com, 19200, 1, 2, 7);
        std::error_code ec;
        // Each case starts without a log, since the count of 17 below covers a single opening. The
        // error_code form keeps a log that does not exist from raising.
        std::filesystem::remove(legacy_log_file(), ec);
        if (c.handshake) {
            EXPECT_NO_THROW(odd.Open_USB_Handshake());
        } else {
            EXPECT_NO_THROW(odd.Open_USB());
        }
        EXPECT_TRUE(odd.Active()) << c.handshake;
        const auto texts = log_texts();
        ASSERT_FALSE(texts.empty()) << c.handshake;
        // The error number after the equals sign is not fixed by the test, so the text is searched
        // for and not matched at the line's end.
        EXPECT_NE(texts[0].find("SetCommState[GetLastError] = "), std::string::npos) << texts[0];
        for (const std::string& line : c.lines) EXPECT_TRUE(logged(texts, line)) << line << " " << c.handshake;
        EXPECT_EQ(texts.size(), 17u) << "the error, the heading and the fifteen fields";
        EXPECT_FALSE(logged(texts, "TBaseCommPort.Open : error setting timeouts."));
        // A byte sent through to the other side shows that the port still works after the refusal
        // and is not merely marked active.
        odd.WriteByte('z');
        EXPECT_EQ(other.read(1), "z");
    }
}

TEST_F(CommPort, ClosedPort) {
    // Buffer calls raise on a closed port, while the byte and word calls do not: their writes
    // return quietly and their reads give 0. The null buffer is acceptable because the call is
    // expected to fail before using it.
    expect_error([&] { port.WriteBuffer("x", 1); }, "WriteBuffer, not Active");
    expect_error([&] { port.ReadBuffer(nullptr, 1); }, "ReadBuffer: not active");
    EXPECT_NO_THROW(port.WriteByte(1));
    EXPECT_NO_THROW(port.WriteWord(1));
    EXPECT_EQ(port.ReadByte(), 0);
    EXPECT_EQ(port.ReadWord(), 0);
}

TEST_F(CommPort, BytesAndWordsLowByteFirst) {
    port.Open();
    port.WriteByte(0x41);
    port.WriteWord(0x1234);
    EXPECT_EQ(port.WriteBuffer("xyz", 3), 3u);
    // The word 0x1234 goes out as 34 12, and CD AB coming in is read as 0xABCD.
    EXPECT_EQ(pty.read(6), std::string("\x41\x34\x12xyz", 6));
    pty.write(std::string("\x07\xCD\xAB", 3));
    EXPECT_EQ(port.ReadByte(), 0x07);
    EXPECT_EQ(port.ReadWord(), 0xABCD);
}

TEST_F(CommPort, ReadsEndByTheirTimeoutsOnTheClockInUse) {
    rtl::ScopedVirtualClock clock;
    port.Open();
    const uint64_t start = clock->now_ms();
    expect_error([&] { port.ReadByte(); }, "Error reading byte.");
    // Open's time-outs give 3000 + 1 * 1 = 3001 ms for one byte.
    EXPECT_GE(clock->now_ms() - start, 3001u);
    EXPECT_LT(clock->now_ms() - start, 3100u);
    expect_error([&] { port.ReadWord(); }, "Error reading word.");

    pty.write("ab");
    // Two bytes answer a read of eight. ReadBuffer returns the short count, where ReadByte and
    // ReadWord raise on a time-out.
    char buffer[8] = {};
    EXPECT_EQ(port.ReadBuffer(buffer, 8), 2u);   // the read time-out ends it with what came
    EXPECT_EQ(std::string(buffer, 2), "ab");
}

TEST_F(CommPort, StopRequestEndsAReadAtOnce) {
    port.Open();
    rtl::StopFlag flag;
    const rtl::ScopedStopFlag installed(flag);
    // The request may arrive before the read begins or while it waits, and both must end in the
    // same error. The thread holds flag by reference, so it has to be joined before flag goes out
    // of scope.
    std::thread raiser([&] { flag.request(); });
    expect_error([&] { port.ReadByte(); }, "Error reading byte.");
    raiser.join();
}

}  // namespace
}  // namespace korvel::legacy::test
