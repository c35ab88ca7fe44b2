#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/clock.h"
#include "platform/rtl/stop.h"
#include "platform/tcp/tcp_client.h"

namespace korvel::tcp {
namespace {

// Reads that expect bytes wait this long at most: the bound only keeps a broken peer from
// hanging the test.
constexpr int kEventBoundMs = 60000;

// A socket bound to a free port of the loopback; listening unless asked otherwise.
class LocalPort {
public:
    explicit LocalPort(bool listening = true) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t length = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &length);
        port_ = ntohs(a.sin_port);
        if (listening) listen(fd_, 4);
    }
    ~LocalPort() {
        if (peer_ >= 0) close(peer_);
        close(fd_);
    }
    int port() const { return port_; }
    // The server side of the connection a client has made (it sits in the backlog until then).
    void accept_peer() { peer_ = accept(fd_, nullptr, nullptr); }
    void send_text(const std::string& s) { ASSERT_EQ(send(peer_, s.data(), s.size(), MSG_NOSIGNAL), ssize_t(s.size())); }
    void close_peer() {
        close(peer_);
        peer_ = -1;
    }
    // Closes the connection with a reset instead of an orderly end.
    void reset_peer() {
        const linger abort{1, 0};
        setsockopt(peer_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        close_peer();
    }
    std::string receive(size_t n) {
        std::string s(n, '\0');
        size_t got = 0;
        while (got < n) {
            const ssize_t r = recv(peer_, s.data() + got, n - got, 0);
            if (r <= 0) break;
            got += r;
        }
        s.resize(got);
        return s;
    }

private:
    int fd_ = -1;
    int peer_ = -1;
    int port_ = 0;
};

class TcpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client_.set_read_timeout(kEventBoundMs);
        client_.set_nagle(false);
        client_.connect();
        server_.accept_peer();
    }
    // Waits until the client has buffered n bytes (the peer's sends may arrive in pieces).
    void buffer_at_least(size_t n) {
        while (client_.input_buffer_size() < n) ASSERT_TRUE(client_.check_for_data_on_source(kEventBoundMs));
    }
    LocalPort server_;
    TcpClient client_{"127.0.0.1", server_.port()};
};

TEST(TcpConnect, RefusedPortThrowsAndStaysDisconnected) {
    LocalPort closed(false);
    TcpClient client("127.0.0.1", closed.port());
    client.set_connect_timeout(2000);
    EXPECT_THROW(client.connect(), TcpError);
    EXPECT_FALSE(client.connected());
    EXPECT_THROW(client.read_byte(), TcpError);
    EXPECT_THROW(client.write("x", 1), TcpError);
}

TEST(TcpConnect, UnknownHostThrows) {
    TcpClient client("no-such-host.invalid", 1);
    EXPECT_THROW(client.connect(), TcpError);
}

TEST(TcpConnect, ResolvesHostNames) {
    LocalPort server;
    TcpClient client("localhost", server.port());
    client.connect();
    server.accept_peer();
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(client.host(), "localhost");
}

TEST_F(TcpClientTest, ConnectWhileConnectedThrowsAndReconnectWorks) {
    EXPECT_TRUE(client_.connected());
    EXPECT_THROW(client_.connect(), TcpError);
    client_.disconnect();
    EXPECT_FALSE(client_.connected());
    client_.connect();
    EXPECT_TRUE(client_.connected());
}

TEST_F(TcpClientTest, OneReceiveTakesEverythingReady) {
    server_.send_text("abc");
    buffer_at_least(3);
    EXPECT_EQ(client_.read_byte(), 'a');
    EXPECT_EQ(client_.input_buffer_size(), 2u);
    char rest[2];
    client_.read_bytes(rest, 2);
    EXPECT_EQ(std::string(rest, 2), "bc");
    EXPECT_TRUE(client_.input_buffer_empty());
}

TEST_F(TcpClientTest, ReadTimesOutAndTheConnectionSurvives) {
    client_.set_read_timeout(50);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(client_.read_byte(), TcpError);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));
    EXPECT_FALSE(client_.check_for_data_on_source(10));
    EXPECT_TRUE(client_.connected());

    server_.send_text("Z");
    client_.set_read_timeout(kEventBoundMs);
    EXPECT_EQ(client_.read_byte(), 'Z');
}

TEST_F(TcpClientTest, ShortReadBytesKeepsWhatCame) {
    server_.send_text("12");
    client_.set_read_timeout(50);
    char buf[3];
    EXPECT_THROW(client_.read_bytes(buf, 3), TcpError);
    EXPECT_EQ(client_.input_buffer_size(), 2u);
    server_.send_text("3");
    client_.set_read_timeout(kEventBoundMs);
    client_.read_bytes(buf, 3);
    EXPECT_EQ(std::string(buf, 3), "123");
}

TEST_F(TcpClientTest, PeerCloseMidStream) {
    server_.send_text("xy");
    server_.close_peer();
    EXPECT_TRUE(client_.connected());  // bytes are still to be read
    EXPECT_EQ(client_.read_byte(), 'x');
    EXPECT_TRUE(client_.connected());
    EXPECT_EQ(client_.read_byte(), 'y');
    EXPECT_FALSE(client_.connected());
    EXPECT_THROW(client_.read_byte(), TcpError);
    char buf[1];
    EXPECT_THROW(client_.read_bytes(buf, 1), TcpError);
    EXPECT_FALSE(client_.check_for_data_on_source(10));
}

// Both the bytes the client has taken in and those still queued in the socket go; what the peer
// sends after it is read.
TEST_F(TcpClientTest, ClearInputBufferDropsStaleBytes) {
    server_.send_text("stale");
    buffer_at_least(5);
    server_.send_text("late");
    pollfd p{client_.fd(), POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, kEventBoundMs), 1);
    int queued = 0;
    ASSERT_EQ(ioctl(client_.fd(), FIONREAD, &queued), 0);
    ASSERT_EQ(queued, 4) << "one segment on the loopback";
    ASSERT_EQ(client_.input_buffer_size(), 5u);
    client_.clear_input_buffer();
    EXPECT_TRUE(client_.input_buffer_empty());
    EXPECT_FALSE(client_.check_for_data_on_source(0));
    server_.send_text("new");
    EXPECT_EQ(client_.read_byte(), 'n');
    EXPECT_TRUE(client_.connected());
}

TEST_F(TcpClientTest, WritesArriveWhole) {
    std::vector<uint8_t> data(300000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
    // The peer reads while the client writes, so the socket buffers never stop the write.
    std::string received;
    std::thread reader([&] { received = server_.receive(data.size()); });
    client_.write(data.data(), data.size());
    reader.join();
    EXPECT_EQ(received, std::string(data.begin(), data.end()));
}

TEST_F(TcpClientTest, WriteToAClosedPeerThrowsWithoutASignal) {
    server_.reset_peer();
    // Waits for the reset to arrive; after it, a write would raise SIGPIPE without MSG_NOSIGNAL.
    EXPECT_FALSE(client_.check_for_data_on_source(-1));
    EXPECT_FALSE(client_.connected());
    EXPECT_THROW(client_.write("ping", 4), TcpError);
}

// Every wait ends at once when the thread's stop flag is raised, and at the caller's limit.
class StoppedTcpClientTest : public TcpClientTest {
protected:
    rtl::StopFlag flag;
};

TEST_F(StoppedTcpClientTest, StopEndsAReadWithoutATimeoutAndTheConnectionSurvives) {
    client_.set_read_timeout(-1);
    {
        const rtl::ScopedStopFlag installed(flag);
        std::thread raiser([&] { flag.request(); });
        EXPECT_THROW(client_.read_byte(), TcpError);
        raiser.join();
    }
    EXPECT_TRUE(client_.connected());
    server_.send_text("Z");
    EXPECT_EQ(client_.read_byte(), 'Z');
}

// A reader that asks connected() before every byte stops although the peer keeps sending: once
// the flag is raised, connected() takes no bytes in and the read waits, which the stop ends.
TEST_F(StoppedTcpClientTest, ConnectedTakesNoBytesInOnAStoppedThread) {
    server_.send_text("A");
    ASSERT_EQ(client_.read_byte(), 'A');
    {
        const rtl::ScopedStopFlag installed(flag);
        flag.request();
        server_.send_text("BC");
        EXPECT_TRUE(client_.connected());
        EXPECT_TRUE(client_.input_buffer_empty());
        EXPECT_THROW(client_.read_byte(), TcpError);
    }
    EXPECT_TRUE(client_.connected());
    EXPECT_EQ(client_.read_byte(), 'B') << "nothing was lost";
    EXPECT_EQ(client_.read_byte(), 'C');
}

TEST_F(StoppedTcpClientTest, LimitEndsAReadWithoutATimeout) {
    rtl::ScopedVirtualClock clock;
    client_.set_read_timeout(-1);
    const rtl::WaitLimit limit = rtl::limit_after(120000);
    std::thread mover([&] { clock->advance(120000); });
    EXPECT_THROW(client_.read_byte(limit), TcpError);
    mover.join();
}

TEST_F(StoppedTcpClientTest, StopOrLimitEndsAWriteThatThePeerDoesNotRead) {
    // Far more than the socket buffers of both ends take while the peer does not read.
    const std::string big(16 << 20, 'x');
    {
        rtl::ScopedVirtualClock clock;
        const rtl::WaitLimit limit = rtl::limit_after(1000);
        std::thread mover([&] { clock->advance(1000); });
        EXPECT_THROW(client_.write(big.data(), big.size(), limit), TcpError);
        mover.join();
    }
    const rtl::ScopedStopFlag installed(flag);
    std::thread raiser([&] { flag.request(); });
    EXPECT_THROW(client_.write(big.data(), big.size()), TcpError);
    raiser.join();
}

TEST_F(StoppedTcpClientTest, StopEndsAConnect) {
    client_.disconnect();
    const rtl::ScopedStopFlag installed(flag);
    flag.request();
    EXPECT_THROW(client_.connect(), TcpError);
    EXPECT_FALSE(client_.connected());
    TcpClient by_name("localhost", server_.port());
    EXPECT_THROW(by_name.connect(), TcpError);
}

}  // namespace
}  // namespace korvel::tcp
