/*
 * Runs SerialPort against a pseudo-terminal and checks that its Win32-style calls keep to their
 * time-outs, line settings and error codes. The fixture opens port_ on the slave path and the
 * tests play the far end through master_, so what they send is what ReadFile returns. Time-out
 * tests measure real time, while the tests of a caller's limit move a virtual clock from a second
 * thread. Line settings are checked on the termios mapping alone and then through the open port.
 */
#include "platform/serial/serial_port.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/rtl/clock.h"
#include "platform/rtl/stop.h"
#include "platform/serial/termios_dcb.h"
#include "pty_fixture.h"

namespace korvel::serial {
namespace {

using Clock = std::chrono::steady_clock;

int64_t ms_since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Generous bound for "returned at once" or "did not wait for the longer limit"; time-outs are
// checked from below, which does not depend on machine speed.
constexpr int64_t kPrompt = 1500;

class Serial : public PtyTest {
protected:
    // The base must run first: it creates the terminal and fills slave_path_.
    void SetUp() override {
        PtyTest::SetUp();
        ASSERT_TRUE(port_.open(slave_path_)) << port_.last_error();
    }

    struct Read {
        std::string bytes;
        int64_t elapsed_ms;
    };

    // Times only the ReadFile call, not the setup before it, and cuts the buffer to the count the
    // port reports. The time-outs stay set on port_ afterwards.
    Read read(uint32_t n, const COMMTIMEOUTS& t) {
        EXPECT_TRUE(port_.SetCommTimeouts(t));
        std::string buf(n, '\0');
        uint32_t got = 0;
        const auto start = Clock::now();
        EXPECT_TRUE(port_.ReadFile(buf.data(), n, got));
        const int64_t elapsed = ms_since(start);
        buf.resize(got);
        return {buf, elapsed};
    }

    SerialPort port_;
};

struct ReadCase {
    const char* what;
    COMMTIMEOUTS timeouts;
    const char* ready;        // bytes there before the read
    uint32_t n;
    const char* expected;
    int64_t at_least_ms;      // a time-out must have run its full length
    int64_t below_ms;         // and the longer limits must not have been waited for
};

class SerialReadTimeouts : public Serial, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SerialReadTimeouts, FollowCommTimeouts) {
    const ReadCase& c = GetParam();
    if (*c.ready) send(c.ready);
    const Read r = read(c.n, c.timeouts);
    EXPECT_EQ(r.bytes, c.expected);
    EXPECT_GE(r.elapsed_ms, c.at_least_ms);
    EXPECT_LT(r.elapsed_ms, c.below_ms);
}

// Time-outs are listed as read interval, read multiplier, read constant, write multiplier, write
// constant. In total_multiplier 5 bytes at 20 ms plus 30 ms make 130 ms. The 40 ms interval runs
// only after a first byte, so the empty interval case lasts its full 300 ms. MAXDWORD with zero
// totals returns at once; with MAXDWORD as multiplier too, the first byte ends the read and the
// constant bounds the wait.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialReadTimeouts,
    ::testing::Values(
        ReadCase{"total_constant", {0, 0, 60, 0, 0}, "abc", 10, "abc", 60, 60 + kPrompt},
        ReadCase{"total_multiplier", {0, 20, 30, 0, 0}, "", 5, "", 130, 130 + kPrompt},
        ReadCase{"all_there", {0, 0, 5000, 0, 0}, "12345", 5, "12345", 0, kPrompt},
        ReadCase{"immediate_with_bytes", {MAXDWORD, 0, 0, 0, 0}, "xy", 10, "xy", 0, kPrompt},
        ReadCase{"immediate_empty", {MAXDWORD, 0, 0, 0, 0}, "", 10, "", 0, kPrompt},
        ReadCase{"interval_after_bytes", {40, 0, 5000, 0, 0}, "abc", 10, "abc", 40, 40 + kPrompt},
        ReadCase{"interval_waits_for_first_byte", {40, 0, 300, 0, 0}, "", 10, "", 300, 300 + kPrompt},
        ReadCase{"any_byte_returns", {MAXDWORD, MAXDWORD, 5000, 0, 0}, "q", 10, "q", 0, kPrompt},
        ReadCase{"any_byte_times_out", {MAXDWORD, MAXDWORD, 80, 0, 0}, "", 10, "", 80, 80 + kPrompt}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Serial, ZeroTimeoutsWaitForEveryByte) {
    send("ab");
    // The rest comes only once the read has taken the first bytes from the terminal.
    std::thread late([this] {
        while (pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(::write(master_, "cde", 3), 3);
    });
    // The empty braces zero all five time-outs; a read that returned after the first arrival would
    // give "ab" only.
    const Read r = read(5, {});
    late.join();
    EXPECT_EQ(r.bytes, "abcde");
}

// All-zero time-outs wait for ever on Win32; the caller's limit and a stop request still end them.
TEST_F(Serial, CallersLimitEndsAReadThatWouldWaitForEver) {
    rtl::ScopedVirtualClock clock;
    ASSERT_TRUE(port_.SetCommTimeouts({}));
    // Taken after the virtual clock is installed and before the mover starts, so the advance of
    // 120000 ms reaches the limit exactly, without two minutes of real waiting.
    const rtl::WaitLimit limit = rtl::limit_after(120000);
    std::thread mover([&] { clock->advance(120000); });
    char b = 0;
    uint32_t got = 7;
    // Reaching the limit counts as a time-out, so the call succeeds with no bytes; got starts at 7
    // to show that ReadFile itself sets the zero.
    EXPECT_TRUE(port_.ReadFile(&b, 1, got, limit));
    mover.join();
    EXPECT_EQ(got, 0u);
}

TEST_F(Serial, StopRequestEndsAReadThatWouldWaitForEver) {
    ASSERT_TRUE(port_.SetCommTimeouts({}));
    rtl::StopFlag flag;
    // The flag belongs to this thread, the one that blocks in ReadFile; the raiser only raises it,
    // before or during the read. Unlike a limit, a stop makes the call fail.
    const rtl::ScopedStopFlag installed(flag);
    std::thread raiser([&] { flag.request(); });
    char b = 0;
    uint32_t got = 7;
    EXPECT_FALSE(port_.ReadFile(&b, 1, got));
    raiser.join();
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(port_.last_error(), ERROR_OPERATION_ABORTED);
}

TEST_F(Serial, LimitAndStopEndAWriteThatNobodyReads) {
    rtl::ScopedVirtualClock clock;
    ASSERT_TRUE(port_.SetCommTimeouts({}));
    // 4 << 20 is 4194304 bytes, far more than the terminal queues, so the write has to block while
    // nobody reads the master.
    const std::string big(4 << 20, 'x');
    uint32_t written = 0;
    const rtl::WaitLimit limit = rtl::limit_after(1000);
    std::thread mover([&] { clock->advance(1000); });
    EXPECT_TRUE(port_.WriteFile(big.data(), static_cast<uint32_t>(big.size()), written, limit));
    mover.join();
    EXPECT_LT(written, big.size());

    rtl::StopFlag flag;
    const rtl::ScopedStopFlag installed(flag);
    std::thread raiser([&] { flag.request(); });
    // The time-outs are still zero and no limit is passed, so only the stop can end this second
    // write.
    EXPECT_FALSE(port_.WriteFile(big.data(), static_cast<uint32_t>(big.size()), written));
    raiser.join();
    EXPECT_EQ(port_.last_error(), ERROR_OPERATION_ABORTED);
}

TEST_F(Serial, WritesReachTheLine) {
    ASSERT_TRUE(port_.SetCommTimeouts({0, 0, 0, 0, 500}));
    uint32_t written = 0;
    ASSERT_TRUE(port_.WriteFile("\x01\x2A\x05", 3, written));
    EXPECT_EQ(written, 3u);
    EXPECT_TRUE(port_.FlushFileBuffers());
    EXPECT_EQ(received(3), "\x01\x2A\x05");
}

TEST_F(Serial, WriteTimesOutWhenNobodyReads) {
    ASSERT_TRUE(port_.SetCommTimeouts({0, 0, 0, 0, 60}));
    const std::string big(4 << 20, 'x');
    uint32_t written = 0;
    const auto start = Clock::now();
    // The limit is 0 ms per byte plus 60 ms. Running out of time is still a success, and only the
    // short count tells the caller that bytes are missing.
    ASSERT_TRUE(port_.WriteFile(big.data(), static_cast<uint32_t>(big.size()), written));
    EXPECT_LT(written, big.size());
    EXPECT_GE(ms_since(start), 60);
}

// The fixture's own slave_ descriptor stays open throughout and does not count as a holder; port_
// does. The refused object must remain usable, since it opens the same path once port_ is closed.
TEST_F(Serial, SecondOpenIsRefusedUntilTheFirstCloses) {
    SerialPort second;
    EXPECT_FALSE(second.open(slave_path_));
    EXPECT_EQ(second.last_error(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(second.is_open());
    port_.close();
    EXPECT_TRUE(second.open(slave_path_)) << second.last_error();
}

TEST_F(Serial, MissingDeviceIsFileNotFound) {
    SerialPort p;
    EXPECT_FALSE(p.open("/dev/korvel-no-such-tty"));
    EXPECT_EQ(p.last_error(), ERROR_FILE_NOT_FOUND);
    uint32_t got = 7;
    char b;
    // A port that never opened must still reset the count, here from 7 to 0.
    EXPECT_FALSE(p.ReadFile(&b, 1, got));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(p.last_error(), ERROR_INVALID_HANDLE);
}

TEST_F(Serial, PurgeDropsPendingBytes) {
    send("first");
    ASSERT_EQ(read(1, {0, 0, 100, 0, 0}).bytes, "f");   // the rest waits in the port's buffer
    send("second");
    // At this point "irst" lies in the port's buffer and "second" in the terminal's queue. Both
    // must go, or the immediate read below would return the leftovers.
    ASSERT_TRUE(port_.PurgeComm(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR));
    EXPECT_EQ(read(20, {MAXDWORD, 0, 0, 0, 0}).bytes, "");
    send("third");
    EXPECT_EQ(read(20, {MAXDWORD, 0, 0, 0, 0}).bytes, "third");
    // The four purge flags occupy bits 0x1 to 0x8, so 0x10 is unknown and refused.
    EXPECT_FALSE(port_.PurgeComm(0x10));
    EXPECT_EQ(port_.last_error(), ERROR_INVALID_PARAMETER);
}

TEST_F(Serial, HangUpEndsAReadWithAnError) {
    ASSERT_TRUE(port_.SetCommTimeouts({}));
    // With all-zero time-outs the hang-up alone can end the read. The helper also sets master_ to
    // -1, which keeps TearDown from closing it again.
    close_master();
    char b;
    uint32_t got = 0;
    EXPECT_FALSE(port_.ReadFile(&b, 1, got));
    EXPECT_EQ(port_.last_error(), ERROR_GEN_FAILURE);
}

// Returns the process's count of read system calls, found by walking the key and number pairs of
// /proc/self/io up to "syscr:". The result is empty when the file cannot be opened or lacks that
// key. The count covers all threads and includes the reads made here.
std::optional<uint64_t> read_syscalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "syscr:") return value;
    return std::nullopt;
}

TEST_F(Serial, ByteByByteReadsShareOneKernelRead) {
    const std::string data(300, 'z');
    send(data);
    ASSERT_TRUE(port_.SetCommTimeouts({0, 0, 1000, 0, 0}));
    const auto before = read_syscalls();
    if (!before) GTEST_SKIP() << "no /proc/self/io";
    std::string got;
    for (size_t i = 0; i < data.size(); ++i) {
        char b = 0;
        uint32_t n = 0;
        ASSERT_TRUE(port_.ReadFile(&b, 1, n));
        ASSERT_EQ(n, 1u);
        got += b;
    }
    const auto after = read_syscalls();
    EXPECT_EQ(got, data);
    // One kernel read per byte would add at least 300. The margin below 10 leaves room for reading
    // /proc/self/io itself, and send() has already queued all 300 bytes, so one large read can
    // fetch them.
    EXPECT_LT(*after - *before, 10u);
}

// A pseudo-terminal keeps speed and stop bits but forces eight data bits without parity, so the
// line settings are checked on the termios mapping and the pty shows they are applied.
struct StateCase {
    const char* what;
    uint32_t baud;
    uint8_t byte_size, parity, stop_bits;
    tcflag_t cflag;           // the termios bits expected (when accepted)
    bool accepted;
};

class SerialState : public Serial, public ::testing::WithParamInterface<StateCase> {
protected:
    static DCB dcb_of(const StateCase& c) {
        DCB dcb;
        dcb.Flags = 0x81;
        dcb.BaudRate = c.baud;
        dcb.ByteSize = c.byte_size;
        dcb.Parity = c.parity;
        dcb.StopBits = c.stop_bits;
        return dcb;
    }
};

TEST_P(SerialState, MapsToTermios) {
    const StateCase& c = GetParam();
    const DCB dcb = dcb_of(c);
    termios t{};
    // This leaves CS8 set, so the 7E2 case also shows that the mapping clears the old size: CS7
    // merely added to CS8 would still read as CS8.
    cfmakeraw(&t);
    ASSERT_EQ(dcb_to_termios(dcb, t), c.accepted);
    if (!c.accepted) return;
    constexpr tcflag_t kLineBits = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;
    EXPECT_EQ(t.c_cflag & kLineBits, c.cflag);
    const DCB back = termios_to_dcb(t, DCB{});
    EXPECT_EQ(back.BaudRate, c.baud);
    EXPECT_EQ(back.ByteSize, c.byte_size);
    EXPECT_EQ(back.Parity, c.parity);
    EXPECT_EQ(back.StopBits, c.stop_bits);
}

TEST_P(SerialState, SetCommStateAppliesOrRefuses) {
    const StateCase& c = GetParam();
    DCB before;
    ASSERT_TRUE(port_.GetCommState(before));
    // A refused state must leave the port as it was, hence the comparison with the values read
    // before.
    EXPECT_EQ(port_.SetCommState(dcb_of(c)), c.accepted);
    if (!c.accepted) {
        EXPECT_EQ(port_.last_error(), ERROR_INVALID_PARAMETER);
    }
    DCB now;
    ASSERT_TRUE(port_.GetCommState(now));
    EXPECT_EQ(now.BaudRate, c.accepted ? c.baud : before.BaudRate);
    EXPECT_EQ(now.StopBits, c.accepted ? c.stop_bits : before.StopBits);
}

// Parity runs 0 to 4 as none, odd, even, mark, space. Mark and space add CMSPAR, and PARODD tells
// them apart. Stop bits 0 means one and 2 means two; 1 means one and a half, which is refused.
// Refused cases give cflag as 0, which is not compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialState,
    ::testing::Values(StateCase{"b115200_8N1", 115200, 8, 0, 0, CS8, true},
                      StateCase{"b9600_7E2", 9600, 7, 2, 2, CS7 | PARENB | CSTOPB, true},
                      StateCase{"b19200_8O1", 19200, 8, 1, 0, CS8 | PARENB | PARODD, true},
                      StateCase{"mark", 9600, 8, 3, 0, CS8 | PARENB | PARODD | CMSPAR, true},
                      StateCase{"space", 4800, 5, 4, 0, CS5 | PARENB | CMSPAR, true},
                      StateCase{"b6_data_bits", 1200, 6, 0, 2, CS6 | CSTOPB, true},
                      StateCase{"one_and_a_half_stop_bits", 9600, 8, 0, 1, 0, false},
                      StateCase{"stop_bits_3", 9600, 8, 0, 3, 0, false},
                      StateCase{"nonstandard_speed", 14400, 8, 0, 0, 0, false},
                      StateCase{"zero_speed", 0, 8, 0, 0, 0, false},
                      StateCase{"four_data_bits", 9600, 4, 0, 0, 0, false},
                      StateCase{"nine_data_bits", 9600, 9, 0, 0, 0, false},
                      StateCase{"parity_5", 9600, 8, 5, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.what); });

// Termios has no field for XoffLim or flag bit 15, so the port must remember them itself. The
// flags add up to 0x8181 and must come back whole.
TEST_F(Serial, StateKeepsWhatTermiosDoesNotHold) {
    DCB dcb;
    ASSERT_TRUE(port_.GetCommState(dcb));
    dcb.XonLim = 2048;
    dcb.XoffLim = 1234;
    dcb.Flags = 0x81 | (1u << 8) | (1u << 15);   // binary, TX continue on XOFF, XON/XOFF out, bit 15
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    ASSERT_TRUE(port_.SetCommState(dcb));
    DCB now;
    ASSERT_TRUE(port_.GetCommState(now));
    EXPECT_EQ(now.XoffLim, 1234);
    EXPECT_EQ(now.Flags, dcb.Flags);
    EXPECT_EQ(now.XoffChar, 0x13);
}

// A pseudo-terminal has no modem lines, so SETDTR fails but leaves the port open; 99 is no
// function code and gets the parameter error.
TEST_F(Serial, ModemLinesOfAPseudoTerminalFailQuietly) {
    EXPECT_FALSE(port_.EscapeCommFunction(SETDTR));
    EXPECT_TRUE(port_.is_open());
    EXPECT_FALSE(port_.EscapeCommFunction(99));
    EXPECT_EQ(port_.last_error(), ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace korvel::serial
