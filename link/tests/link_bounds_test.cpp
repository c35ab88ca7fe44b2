// The bounds of the link: every wait ends by EXIT_BYTIMEVAR whatever the port's own time-outs
// say, a stop request ends a wait at once and no attempt follows it, and a peer that sends busy
// bytes without end neither keeps a command alive nor makes its trace grow.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "link/trace_bound.h"
#include "link_fixture.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/format.h"
#include "platform/rtl/stop.h"

namespace korvel::link::test {
namespace {

using testing::Reply;

TEST(TraceBoundTest, KeepsTheStartANoteAndTheEnd) {
    constexpr TraceBound bound{6, 9, 3, "bytes"};
    std::string trace;
    std::string all;
    for (int i = 0; i < 40; ++i) {
        std::string cell;
        TConnector::PutByte_ToHEXStr(static_cast<uint8_t>(i), cell, " ");
        all += cell;
        append_bounded(trace, cell, bound);
        ASSERT_LE(trace.size(), bound.max_size());
    }
    // The first two bytes, then at least the last three; every byte in between is counted.
    EXPECT_EQ(trace.substr(0, 6), "00 01 ");
    const std::string note = "[... ";
    ASSERT_EQ(trace.compare(6, note.size(), note), 0) << trace;
    const size_t tail_at = trace.find(" bytes cut ...] ") + 16;
    const std::string tail = trace.substr(tail_at);
    EXPECT_GE(tail.size(), 9u);
    EXPECT_TRUE(all.ends_with(tail));
    const size_t cut = std::stoul(trace.substr(6 + note.size()));
    EXPECT_EQ(2 + cut + tail.size() / 3, 40u) << trace;

    // A trace that was emptied starts again without a note.
    trace.clear();
    append_bounded(trace, "AA ", bound);
    EXPECT_EQ(trace, "AA ");
}

TEST(TraceBoundTest, OnePieceLongerThanTheBoundIsCutToo) {
    std::string trace = "ab";
    append_bounded(trace, std::string(100, 'x') + "end", TraceBound{4, 5, 1, "characters"});
    EXPECT_EQ(trace, "abxx[... 96 characters cut ...] xxend");
}

// Bytes kept in blocks of any size, some hidden, read as their cells appended one by one, cuts
// included, whenever the text is read.
TEST(TraceBoundTest, HexTraceReadsAsItsCellsWrittenOneByOne) {
    HexTrace trace;
    std::string expected;
    for (int block = 0; block < 40; ++block) {
        std::vector<uint8_t> bytes(static_cast<size_t>(block * 37 % 700 + 1));
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(block * 31 + i);
        const bool hidden = block % 3 == 0;
        trace.append(bytes, hidden);
        for (const uint8_t b : bytes) {
            const std::array<char, 3> cell = hidden ? std::array<char, 3>{'*', '*', ' '} : TConnector::hex_cell(b);
            append_bounded(expected, std::string_view(cell.data(), cell.size()), kAnswerTrace);
        }
        if (block == 2 || block % 9 == 0) {
            EXPECT_EQ(trace.text(), expected) << block;
        }
    }
    EXPECT_EQ(trace.text(), expected);
    EXPECT_NE(expected.find(" cut ...] "), std::string::npos);
    trace = "AA ";
    EXPECT_EQ(trace.text(), "AA ");
}

// Many long attempts give the same bounded text as their lines appended one by one.
TEST(TraceBoundTest, AttemptLinesAreBoundedAsWrittenOneByOne) {
    AttemptTrace trace;
    std::string expected;
    const auto at = std::chrono::system_clock::now();
    for (int attempt = 1; attempt <= 12; ++attempt) {
        const AttemptTrace::Line& line =
            trace.add({"ID", attempt, at, "Answer  : ", std::string(20000, static_cast<char>('a' + attempt))});
        append_bounded(expected, (attempt > 1 ? "\r\n" : "") + AttemptTrace::text_of(line), kAttemptsTrace);
        if (attempt == 3) {
            EXPECT_EQ(trace.text(), expected);
        }
    }
    EXPECT_EQ(trace.text(), expected);
    EXPECT_LE(trace.text().size(), kAttemptsTrace.max_size());
    EXPECT_TRUE(expected.starts_with("ID[1][" + rtl::date_time_text(at) + "] Answer  : bbb"));
    trace.clear();
    EXPECT_EQ(trace.text(), "");
}

// A stop request of the calling thread ends the wait for a printer that stays silent, even when
// the port's own time-outs would wait for ever; the command then fails without another attempt.
class StopTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.open());
        p.use_endless_reads();
        p.link().set_FIRST_COMMAND(false);
    }
    SimulatorLink p{GetParam()};
    std::string answer;
};

INSTANTIATE_TEST_SUITE_P(Transports, StopTest, ::testing::Values(Transport::Pty, Transport::Tcp), transport_name);

// On a virtual clock that nobody moves only the stop request can end the wait.
TEST_P(StopTest, StopRequestEndsTheWaitAndNoAttemptFollows) {
    rtl::ScopedVirtualClock clock;
    p.sim.push_for(0x40, Reply::silence());
    rtl::StopFlag flag;
    std::thread raiser([&] {
        EXPECT_TRUE(p.sim.wait_for_requests(1, kEventBoundMs));
        flag.request();
    });
    bool ok = true;
    {
        const rtl::ScopedStopFlag installed(flag);
        ok = p.cmd(0x40, "", answer);
    }
    raiser.join();
    EXPECT_FALSE(ok);
    EXPECT_EQ(p.link().TIMEOUT_ERROR, -10525);
    EXPECT_EQ(answer, "");

    // The link still works, and nothing was sent between the two commands.
    ASSERT_TRUE(p.cmd(0x41, "", answer));
    const auto requests = p.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].cmd, 0x40);
    EXPECT_EQ(requests[1].cmd, 0x41);
}

TEST_P(StopTest, RaisedStopSendsNothing) {
    rtl::StopFlag flag;
    flag.request();
    {
        const rtl::ScopedStopFlag installed(flag);
        EXPECT_FALSE(p.cmd(0x40, "", answer));
    }
    ASSERT_TRUE(p.cmd(0x41, "", answer));
    ASSERT_EQ(p.requests().size(), 1u);
    EXPECT_EQ(p.requests()[0].cmd, 0x41);
}

// A clock that moves on by step_us microseconds each time it is read: a wait that looks at it
// while it is blocked in the kernel runs to its end in a few looks.
class SteppingClock : public rtl::Clock {
public:
    explicit SteppingClock(uint64_t step_us) : step_us_(step_us) { rtl::set_clock(this); }
    ~SteppingClock() override { rtl::set_clock(nullptr); }
    uint64_t now_ms() override { return (now_us_ += step_us_) / 1000; }
    void sleep_ms(uint32_t ms) override { now_us_ += uint64_t{ms} * 1000; }

private:
    uint64_t step_us_;
    std::atomic<uint64_t> now_us_{1000 * 1000};
};

TEST_P(StopTest, EndlessPortTimeoutsEndAtTheByteWaitLimit) {
    p.link().set_REPEAT_COUNT(1);
    p.sim.push(Reply::silence());
    SteppingClock clock(20000 * 1000);
    const uint64_t start = clock.now_ms();
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_EQ(p.link().TIMEOUT_ERROR, -10525);
    EXPECT_GE(clock.now_ms() - start, p.link().EXIT_BYTIMEVAR);
}

// A peer that sends busy bytes (0x16) without end to the one client that connects, until that
// client goes away.
class BusyFlood {
public:
    BusyFlood() {
        listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listen_fd_, 1) != 0 ||
            ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        server_ = std::thread([this] { serve(); });
    }
    ~BusyFlood() {
        ::shutdown(listen_fd_, SHUT_RDWR);   // ends an accept that nobody answered
        server_.join();
        ::close(listen_fd_);
    }
    BusyFlood(const BusyFlood&) = delete;
    BusyFlood& operator=(const BusyFlood&) = delete;

    int port() const { return port_; }
    // Waits until the client has sent a whole request frame.
    bool wait_for_request() {
        std::unique_lock lock(mutex_);
        return received_cv_.wait_for(lock, std::chrono::milliseconds(kEventBoundMs), [&] { return received_ >= 10; });
    }

private:
    void serve() {
        const int peer = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) return;
        const std::string chunk(16384, '\x16');
        char request[256];
        // The client reads only while it waits for an answer, so the sends stall until then.
        while (::send(peer, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
            const ssize_t n = ::recv(peer, request, sizeof request, MSG_DONTWAIT);
            if (n <= 0) continue;
            std::lock_guard lock(mutex_);
            received_ += static_cast<size_t>(n);
            received_cv_.notify_all();
        }
        ::close(peer);   // the client has gone
    }

    int listen_fd_ = -1;
    int port_ = 0;
    std::thread server_;
    std::mutex mutex_;
    std::condition_variable received_cv_;
    size_t received_ = 0;
};

long max_rss_kib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class FloodTest : public ::testing::Test {
protected:
    void SetUp() override {
        link().COMUNICATION_TYPE = ct_TCPIP;
        link().CREATE_TCP(u"127.0.0.1", flood.port());
        link().LOG_FOLDER = logs.path();
        link().set_FIRST_COMMAND(false);
        ASSERT_EQ(link().Open(), 0);
    }
    void TearDown() override { link().Close(); }   // the flood ends when its client goes
    TConnector& link() { return *driver.SERIAL_CONNECTION; }
    void expect_bounded_traces() {
        EXPECT_LE(link().tmpHEX_ANSWER.size(), kAnswerTrace.max_size());
        EXPECT_LE(link().HEX_ANSWER.text().size(), kAttemptsTrace.max_size());
    }
    bool call() { return driver.CUSTOM_CMD_1(0x40, data, answer); }

    BusyFlood flood;
    TempDir logs;
    TestDriver driver{0, 0};
    std::string data;
    std::string answer;
};

// Time passes with the driver's own work: a millisecond each time it looks at the clock, which
// the wait for the frame start does for every block it takes from the socket. Each attempt thus
// ends after EXIT_BYTIMEVAR looks, some megabytes of busy bytes, whatever the socket buffers
// hold; a step as small as the bytes would make the attempt's length depend on the block size.
TEST_F(FloodTest, EndlessBusyBytesEndEachAttemptAtItsWaitAndKeepTheTraceSmall) {
    SteppingClock clock(1000);
    link().EXIT_BYTIMEVAR = 4000;
    const long rss_before = max_rss_kib();
    EXPECT_FALSE(call());
    EXPECT_LT(max_rss_kib() - rss_before, 4 * 1024) << "KiB";
    EXPECT_EQ(link().TIMEOUT_ERROR, 0);   // bytes kept coming: no byte wait ran out
    EXPECT_EQ(answer, "");
    EXPECT_NE(link().HEX_ANSWER.text().find("\r\n[2]["), std::string::npos);
    expect_bounded_traces();
    const std::string& trace = link().tmpHEX_ANSWER.text();
    EXPECT_TRUE(trace.starts_with("16 16 16 "));
    const size_t note = trace.find("[... ");
    ASSERT_EQ(note, kAnswerTrace.head);
    EXPECT_GT(std::stoull(trace.substr(note + 5)), 1000000u) << "bytes cut";
}

// On a virtual clock that nobody moves only the stop request can end the command.
TEST_F(FloodTest, StopRequestEndsAFlood) {
    rtl::ScopedVirtualClock clock;
    rtl::StopFlag flag;
    std::thread raiser([&] {
        EXPECT_TRUE(flood.wait_for_request());
        flag.request();
    });
    {
        const rtl::ScopedStopFlag installed(flag);
        EXPECT_FALSE(call());
    }
    raiser.join();
    EXPECT_EQ(link().HEX_ANSWER.text().find("\r\n[2]["), std::string::npos);
    expect_bounded_traces();
}

}  // namespace
}  // namespace korvel::link::test
