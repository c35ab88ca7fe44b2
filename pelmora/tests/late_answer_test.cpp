// Answers of other requests on Pelmora's link, over a pseudo-terminal and TCP: a late answer
// waiting on the line before an attempt is purged, one that arrives before the right answer is
// read whole and dropped, and after a TCP connection was lost in the middle of a call the late
// answer of its request never becomes the next call's answer.
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "pelmora/u_FP_BASE.h"
#include "testing/com_port_map.h"
#include "testing/printer_simulator.h"
#include "testing/private_folders.h"
#include "testing/wait_for_event.h"
#include "testing/late_frames.h"

namespace korvel::pelmora::tests {
namespace {

using korvel::testing::Reply;
using korvel::testing::Request;
using namespace korvel::testing::late_frames;

constexpr int kComPort = 7;
constexpr uint8_t kCmd = 38;
// Waits for bytes that come end by this only when a test is broken.
constexpr uint32_t kEventBoundMs = 60000;




enum class Transport { Pty, Tcp };

// TFP_BASE on the printer simulator. Every status command is answered with the right status
// bytes, and the command kCmd as the test scripts it.
class LateAnswerTest : public ::testing::TestWithParam<Transport> {
protected:
    LateAnswerTest() : world_(korvel::testing::make_private_world("korvel_pelmora_late")) {}
    ~LateAnswerTest() override {
        driver.reset();
        sim.stop();
        std::error_code ec;
        std::filesystem::remove_all(world_, ec);
    }
    void SetUp() override {
        if (GetParam() == Transport::Pty) {
            korvel::testing::map_com_port(kComPort, sim.start_pty());
            driver = std::make_unique<TFP_BASE>(kComPort, 115200);
            link().set_CommTimeouts({kEventBoundMs, 0, kEventBoundMs, 3000, 3000});
        } else {
            const int port = sim.start_tcp();
            driver = std::make_unique<TFP_BASE>(0, 0);
            link().USE_TCP = true;
            link().CREATE_TCP(u"127.0.0.1", port);
            link().FP_TCP()->TCP_Client.set_read_timeout(static_cast<int>(kEventBoundMs));
        }
        ASSERT_EQ(link().Open(), 0);
        sim.on(TFP_BASE::kStatusCommand, [](const Request&) { return Reply::answer("", kRight); });
    }

    TConnector& link() { return *driver->SERIAL_CONNECTION; }
    bool cmd(std::string data, std::string& output) { return driver->CUSTOM_CMD_1(kCmd, data, output); }
    // The requests of command kCmd, without the status command before each.
    std::vector<Request> commands() const {
        std::vector<Request> result;
        for (const Request& r : sim.requests())
            if (r.cmd == kCmd) result.push_back(r);
        return result;
    }
    void expect_right_status() {
        for (int n = 0; n < 6; ++n) EXPECT_EQ(driver->status_byte(n), kRight[static_cast<size_t>(n)]) << n;
    }
    // The descriptor the driver reads.
    int line_fd() { return GetParam() == Transport::Tcp ? link().FP_TCP()->TCP_Client.fd() : link().Handle(); }

    korvel::testing::PrinterSimulator sim{"tanzania"};
    std::unique_ptr<TFP_BASE> driver;
    std::string output;

private:
    std::filesystem::path world_;
};

std::string transport_name(const ::testing::TestParamInfo<Transport>& info) {
    return info.param == Transport::Pty ? "Pty" : "Tcp";
}

INSTANTIATE_TEST_SUITE_P(Transports, LateAnswerTest, ::testing::Values(Transport::Pty, Transport::Tcp),
                         transport_name);

// The printer's answer to a request the driver did not wait for sits on the line when the next
// command begins: the purge before the status command's attempt drops it, whole or in part.
TEST_P(LateAnswerTest, AnAnswerWaitingOnTheLineBeforeAnAttemptIsDropped) {
    const Bytes waiting = late_answer(0x7E, kCmd);
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a whole answer", waiting},
        {"the head of one", Bytes(waiting.begin(), waiting.begin() + 4)},   // 01 LEN SEQ CMD
        {"the tail of one", Bytes(waiting.end() - 8, waiting.end())},       // any byte but 0x16 fails
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.push(raw_reply({c.bytes}));
        const Bytes earlier = korvel::testing::request_frame(0x7E, kCmd, "");
        link().WriteBuffer(earlier.data(), static_cast<uint32_t>(earlier.size()));
        ASSERT_TRUE(korvel::testing::wait_for_event([&] {
            int queued = 0;
            return ::ioctl(line_fd(), FIONREAD, &queued) == 0 && static_cast<size_t>(queued) >= c.bytes.size();
        }));
        sim.clear_requests();

        sim.push_for(kCmd, Reply::answer("RIGHT", kRight));
        ASSERT_TRUE(cmd("", output));
        EXPECT_EQ(output, "RIGHT");
        expect_right_status();
        EXPECT_EQ(sim.requests().size(), 2u) << "the status command and the command, once each";
    }
}

// A frame of another request that comes before the right answer is read to the end its length
// gives and dropped, and the right answer after it is taken within the same attempt; nothing of
// it is left for the next command.
TEST_P(LateAnswerTest, AFrameOfAnotherRequestBeforeTheAnswerIsReadWholeAndDropped) {
    using Frames = Bytes (*)(const Request&);
    const struct {
        const char* what;
        Frames late;
    } cases[] = {
        {"an earlier sequence number", [](const Request& r) { return late_answer(seq_before(r.seq), r.cmd); }},
        {"the status command's", [](const Request& r) { return late_answer(seq_before(r.seq), 74); }},
        {"another command", [](const Request& r) { return late_answer(r.seq, 39); }},
        {"frame bytes in its data, busy bytes around it",
         late_answer_among_busy_bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.clear_requests();
        sim.on(kCmd, [late = c.late](const Request& r) {
            return raw_reply({late(r), korvel::testing::answer_frame(r.seq, r.cmd, "RIGHT", kRight)});
        });
        ASSERT_TRUE(cmd("", output));
        EXPECT_EQ(output, "RIGHT");
        expect_right_status();
        EXPECT_EQ(commands().size(), 1u) << "one attempt";

        sim.on(kCmd, [](const Request&) { return Reply::answer("NEXT", kRight); });
        ASSERT_TRUE(cmd("", output));
        EXPECT_EQ(output, "NEXT");
        EXPECT_EQ(sim.requests().size(), 4u) << "each command once, after its status command";
    }
}

class TcpLateAnswerTest : public LateAnswerTest {};
INSTANTIATE_TEST_SUITE_P(Tcp, TcpLateAnswerTest, ::testing::Values(Transport::Tcp), transport_name);

// A serial device server that loses the connection in the middle of an answer hands the printer's
// late answer to the next connection. Whether it is there before the next call or comes during it,
// every call takes its own answer, and the next call makes one attempt of each of its commands.
TEST_P(TcpLateAnswerTest, TheLateAnswerOfACallCutByADropNeverBecomesTheNextCallsAnswer) {
    const struct {
        const char* what;
        bool late_before;   // else during the next call, before its status command's answer
    } cases[] = {{"waiting before the next call", true}, {"coming during the next call", false}};
    int connections = 1;   // the one the test began on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sim.clear_requests();
        // The first call's command: cut after five bytes, then, on the new connection, its answer
        // (the late one, when it comes before the next call, and the repeat's).
        bool cut = false;
        sim.on(kCmd, [&, late_before = c.late_before](const Request& r) {
            const Bytes first = korvel::testing::answer_frame(r.seq, r.cmd, "FIRST", kRight);
            if (!cut) {
                cut = true;
                Reply close = Reply::answer("FIRST", kRight);
                close.kind = Reply::Kind::CloseConnection;
                close.partial_bytes = 5;
                return close;
            }
            return late_before ? raw_reply({first, late_answer(r.seq, r.cmd)}) : raw_reply({first});
        });
        ASSERT_TRUE(cmd("", output));
        EXPECT_EQ(output, "FIRST");
        EXPECT_EQ(sim.connections(), ++connections) << "the call connected again";
        ASSERT_EQ(commands().size(), 2u);
        const uint8_t first_seq = commands()[0].seq;

        sim.clear_requests();
        if (!c.late_before) {
            sim.on(TFP_BASE::kStatusCommand, [first_seq](const Request& r) {
                return raw_reply({late_answer(first_seq, kCmd), korvel::testing::answer_frame(r.seq, r.cmd, "", kRight)});
            });
        }
        sim.on(kCmd, [](const Request&) { return Reply::answer("SECOND", kRight); });
        ASSERT_TRUE(cmd("", output));
        EXPECT_EQ(output, "SECOND");
        expect_right_status();
        EXPECT_EQ(sim.requests().size(), 2u) << "the status command and the command, once each";

        sim.on(TFP_BASE::kStatusCommand, [](const Request&) { return Reply::answer("", kRight); });
        sim.on(kCmd, [](const Request&) { return Reply::answer("THIRD", kRight); });
        ASSERT_TRUE(cmd("", output));
        EXPECT_EQ(output, "THIRD");
        EXPECT_EQ(sim.requests().size(), 4u);
    }
}

}  // namespace
}  // namespace korvel::pelmora::tests
