// TBaseCommPort on a pseudo-terminal: opening, the fixed time-outs, reads and writes and their
// failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "legacy/uCommBase_IFDEF.h"
#include "legacy_fixture.h"
#include "platform/rtl/stop.h"

namespace korvel::legacy::test {
namespace {

class CommPort : public ::testing::Test {
protected:
    CommPort() { world.map_com_port(kComPort, pty.device()); }
    PrivateWorld world;
    RawPty pty;
    TBaseCommPort port{kComPort, 9600, 0, 0, 8};
};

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
    TBaseCommPort second(kComPort, 9600, 0, 0, 8);
    expect_error([&] { second.Open(); }, "Error openning.");

    // A set-up that the line cannot take (1.5 stop bits) leaves the port closed, not half set up.
    TBaseCommPort odd(kComPort + 2, 9600, 1, 0, 8);
    RawPty other;
    world.map_com_port(kComPort + 2, other.device());
    expect_error([&] { odd.Open(); }, "Error setting DCB.");
    EXPECT_FALSE(odd.Active());
}

TEST_F(CommPort, ClosedPort) {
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
    EXPECT_GE(clock->now_ms() - start, 3001u);
    EXPECT_LT(clock->now_ms() - start, 3100u);
    expect_error([&] { port.ReadWord(); }, "Error reading word.");

    pty.write("ab");
    char buffer[8] = {};
    EXPECT_EQ(port.ReadBuffer(buffer, 8), 2u);   // the read time-out ends it with what came
    EXPECT_EQ(std::string(buffer, 2), "ab");
}

TEST_F(CommPort, StopRequestEndsAReadAtOnce) {
    port.Open();
    rtl::StopFlag flag;
    const rtl::ScopedStopFlag installed(flag);
    std::thread raiser([&] { flag.request(); });
    expect_error([&] { port.ReadByte(); }, "Error reading byte.");
    raiser.join();
}

}  // namespace
}  // namespace korvel::legacy::test
