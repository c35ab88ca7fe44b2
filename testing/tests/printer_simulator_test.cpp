/*
 * Runs the simulator against a plain byte client and compares whole answer frames byte for byte.
 * The fixture's tests run once over a pseudo-terminal and once over TCP; the simulator is started
 * first, because the client needs the path or port that the start returns. A test may queue
 * replies or install handlers, then sends frames and checks the bytes read, the recorded requests
 * or the booked receipts. The serving side works on its own thread, so some checks wait for a
 * request count or take a lock first.
 */
#include "testing/printer_simulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "plain_client.h"

namespace korvel::testing {
namespace {

// The default model's status while idle: a fiscalised printer (4.1, 4.2, 5.1, 5.3, 5.4 set).
const Status kIdle{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};
// A scripted answer without status bytes of its own.
const Status kPlain{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
// Tests add the data length to this to get the exact read count: "345,12" makes 17 + 6 = 23. With
// an exact count the read returns at once instead of sitting out its quiet time.
constexpr size_t kAnswerOverhead = 17;   // answer frame bytes around the data

enum class Transport { Pty, Tcp };

// A simulator on one transport and a plain client on its other end.
class SimulatorTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        if (GetParam() == Transport::Pty) {
            path_ = sim_.start_pty();
        } else {
            port_ = sim_.start_tcp();
        }
        // PlainClient has no default constructor and no move assignment, so the optional is
        // filled, and later refilled, with emplace.
        client_.emplace(connect());
    }

    PlainClient connect() const {
        return GetParam() == Transport::Pty ? PlainClient::open_pty(path_) : PlainClient::connect_tcp(port_);
    }

    // Sends one request and reads `count` bytes of what comes back.
    std::vector<uint8_t> exchange(uint8_t seq, uint8_t cmd, const std::string& data, size_t count) {
        client_->send(request_frame(seq, cmd, data));
        return client_->read(count);
    }

    std::vector<uint8_t> status_answer(uint8_t seq, size_t count = kAnswerOverhead) {
        return exchange(seq, 0x4A, "", count);
    }

    PrinterSimulator sim_;
    std::string path_;
    int port_ = 0;
    // Declared last and so destroyed first: the client's end is closed before the simulator goes
    // away.
    std::optional<PlainClient> client_;
};

// Gives the test instances readable suffixes in place of the default indexes 0 and 1.
std::string transport_name(const ::testing::TestParamInfo<Transport>& info) {
    return info.param == Transport::Pty ? "Pty" : "Tcp";
}

INSTANTIATE_TEST_SUITE_P(Transports, SimulatorTest, ::testing::Values(Transport::Pty, Transport::Tcp), transport_name);

TEST_P(SimulatorTest, StatusCommandIsAnsweredWithTheRequestsSeq) {
    EXPECT_EQ(status_answer(0x20), answer_frame(0x20, 0x4A, "", kIdle));
    EXPECT_EQ(status_answer(0x7F), answer_frame(0x7F, 0x4A, "", kIdle));
    // Read without a wait, so the simulator has to record a request before its answer goes out.
    const auto requests = sim_.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].valid);
    EXPECT_EQ(requests[0].raw, request_frame(0x20, 0x4A, ""));
    EXPECT_EQ(requests[1].seq, 0x7F);
}

TEST_P(SimulatorTest, BadFrameIsRecordedAndRefused) {
    auto frame = request_frame(0x20, 0x4A, "");
    // One flipped bit keeps the frame's length, so the refusal comes from its content and not from
    // missing bytes.
    frame[8] ^= 0x01;
    client_->send(frame);
    EXPECT_EQ(client_->read(1), std::vector<uint8_t>{0x15});
    ASSERT_TRUE(sim_.wait_for_requests(1));
    EXPECT_FALSE(sim_.requests()[0].valid);
    EXPECT_EQ(sim_.requests()[0].raw, frame);
}

TEST_P(SimulatorTest, FrameCutOffInTheMiddleIsRefused) {
    const auto frame = request_frame(0x20, 0x4A, "");
    // Nothing follows these six bytes, so the simulator must give up on the rest by itself, and
    // within the client's quiet time. The next exchange shows that the fragment is not joined to
    // the frame after it.
    client_->send({frame.begin(), frame.begin() + 6});
    EXPECT_EQ(client_->read(1), std::vector<uint8_t>{0x15});
    EXPECT_EQ(status_answer(0x21), answer_frame(0x21, 0x4A, "", kIdle));
}

struct ReplyCase {
    const char* name;
    Reply reply;
    std::vector<uint8_t> expected;   // what the client reads for a status request with SEQ 0x21
};

// All kinds share one data text and one status, so the expected bytes can be derived from
// kScriptedAnswer. Status byte 1 is 0x81, unlike in kIdle and kPlain, which shows that the reply's
// own status is sent.
Reply with(Reply::Kind kind, int busy = 0, int partial = 0) {
    Reply reply = Reply::answer("7,8", {0x80, 0x81, 0x80, 0x80, 0x80, 0x80});
    reply.kind = kind;
    reply.busy_bytes = busy;
    reply.partial_bytes = partial;
    return reply;
}

std::vector<uint8_t> busy_then(int busy, std::vector<uint8_t> bytes) {
    bytes.insert(bytes.begin(), static_cast<size_t>(busy), 0x16);
    return bytes;
}

const Status kScripted{0x80, 0x81, 0x80, 0x80, 0x80, 0x80};
const auto kScriptedAnswer = answer_frame(0x21, 0x4A, "7,8", kScripted);

std::vector<ReplyCase> reply_cases() {
    auto bad_checksum = kScriptedAnswer;
    // Changes the last byte but one and leaves the length and the final byte as they were.
    bad_checksum[bad_checksum.size() - 2] ^= 0x01;
    Reply raw;
    raw.kind = Reply::Kind::Raw;
    raw.raw = std::string("\x16\x01\x02", 3);
    // The wrong values lie one above the request's: SEQ 0x21 comes back as 0x22 and command 0x4A
    // as 0x4B. Partial gives one busy byte and five frame bytes, six in all.
    return {
        {"Answer", with(Reply::Kind::Answer), kScriptedAnswer},
        {"AnswerAfterBusyBytes", with(Reply::Kind::Answer, 3), busy_then(3, kScriptedAnswer)},
        {"Nak", Reply::nak(), {0x15}},
        {"NakAfterBusyBytes", with(Reply::Kind::Nak, 2), {0x16, 0x16, 0x15}},
        {"BadChecksum", with(Reply::Kind::BadChecksum), bad_checksum},
        {"WrongSeq", with(Reply::Kind::WrongSeq), answer_frame(0x22, 0x4A, "7,8", kScripted)},
        {"WrongCmd", with(Reply::Kind::WrongCmd), answer_frame(0x21, 0x4B, "7,8", kScripted)},
        {"Partial", with(Reply::Kind::Partial, 1, 5), busy_then(1, {kScriptedAnswer.begin(), kScriptedAnswer.begin() + 5})},
        {"Raw", raw, {0x16, 0x01, 0x02}},
        {"Silence", Reply::silence(), {}},
    };
}

// Each reply is followed by a default answer to a second request: what came before that answer
// is exactly the scripted reply (and nothing at all for silence).
TEST_P(SimulatorTest, EachReplyKind) {
    for (const ReplyCase& c : reply_cases()) {
        SCOPED_TRACE(c.name);
        sim_.push(c.reply);
        // The SEQs alternate between 0x21 and 0x22 over all cases, so no frame equals the one
        // before it and is answered as a repeat.
        client_->send(request_frame(0x21, 0x4A, ""));
        // A silent reply leaves nothing to read, so the request count is the sign that the first
        // frame has arrived.
        ASSERT_TRUE(sim_.wait_for_requests(1));
        const auto next = answer_frame(0x22, 0x4A, "", kIdle);
        auto expected = c.expected;
        expected.insert(expected.end(), next.begin(), next.end());
        client_->send(request_frame(0x22, 0x4A, ""));
        EXPECT_EQ(client_->read(expected.size()), expected);
        // Without this the next case's wait would be met at once by the requests of this one.
        sim_.clear_requests();
    }
}

TEST_P(SimulatorTest, ScriptComesBeforeHandlersAndDefault) {
    sim_.push_for(0x30, Reply::answer("for-48"));
    sim_.push(Reply::answer("any"));
    sim_.on(0x30, [](const Request& r) { return Reply::answer("handler " + r.data); });
    // The entry queued first is bound to 0x30, so a 0x4A request passes it by and takes the
    // unbound one. The next 0x30 takes the bound entry, and only the one after that reaches the
    // handler.
    EXPECT_EQ(exchange(0x20, 0x4A, "", kAnswerOverhead + 3), answer_frame(0x20, 0x4A, "any", kPlain));
    EXPECT_EQ(exchange(0x21, 0x30, "", kAnswerOverhead + 6), answer_frame(0x21, 0x30, "for-48", kPlain));
    EXPECT_EQ(exchange(0x22, 0x30, "1", kAnswerOverhead + 9), answer_frame(0x22, 0x30, "handler 1", kPlain));
    EXPECT_EQ(exchange(0x23, 0x4A, "", kAnswerOverhead), answer_frame(0x23, 0x4A, "", kIdle));
    // Has to drop the handler along with the queue: the same command is now expected to reach the
    // model, which opens a receipt and sets 0x08 in status byte 2.
    sim_.clear_script();
    const Status receipt_open{0x80, 0x80, 0x88, 0x80, 0x86, 0x9A};
    EXPECT_EQ(exchange(0x24, 0x30, "1", kAnswerOverhead + 6), answer_frame(0x24, 0x30, "345,12", receipt_open));
}

// A driver that lost an answer sends the same frame again: the printer answers it from its last
// answer and books nothing twice; the same command in a new frame is carried out.
TEST_P(SimulatorTest, RepeatedFrameIsAnsweredAgainAndNotCarriedOut) {
    const Status receipt_open{0x80, 0x80, 0x88, 0x80, 0x86, 0x9A};
    const auto opened = answer_frame(0x21, 0x30, "345,12", receipt_open);
    EXPECT_EQ(exchange(0x21, 0x30, "1,0000,1", opened.size()), opened);
    EXPECT_EQ(exchange(0x21, 0x30, "1,0000,1", opened.size()), opened) << "not a second receipt";
    const auto sold = answer_frame(0x22, 0x31, "P", receipt_open);
    EXPECT_EQ(exchange(0x22, 0x31, "\tA1.20", sold.size()), sold);
    EXPECT_EQ(exchange(0x22, 0x31, "\tA1.20", sold.size()), sold);
    // Same command and data as before, but the new SEQ makes it a different frame, so it is
    // booked.
    EXPECT_EQ(exchange(0x23, 0x31, "\tA1.20", sold.size()), answer_frame(0x23, 0x31, "P", receipt_open));
    const auto booked = sim_.booked();
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0].lines.size(), 2u) << "one sale for each new frame";
    // Three sale frames were sent, one of them a repeat: 2 x 1.20 = 240 cents.
    EXPECT_EQ(booked[0].total_cents, 240);
    EXPECT_EQ(sim_.requests().size(), 5u) << "every frame is recorded, repeats too";
}

TEST_P(SimulatorTest, CloseConnectionCutsTheAnswer) {
    sim_.push(with(Reply::Kind::CloseConnection, 0, 4));
    const auto cut = std::vector<uint8_t>(kScriptedAnswer.begin(), kScriptedAnswer.begin() + 4);
    if (GetParam() == Transport::Tcp) {
        // Asks for far more than the four bytes due, so that the read runs on to the end of the
        // stream. With a count of 4 it would stop before it could notice the close.
        EXPECT_EQ(exchange(0x21, 0x4A, "", 100), cut);
        EXPECT_TRUE(client_->peer_closed());
        client_.emplace(connect());
    } else {   // no connection to close: the answer is only cut
        EXPECT_EQ(exchange(0x21, 0x4A, "", 4), cut);
    }
    EXPECT_EQ(status_answer(0x22), answer_frame(0x22, 0x4A, "", kIdle));
}

TEST_P(SimulatorTest, ServesAgainAfterTheClientClosed) {
    EXPECT_EQ(status_answer(0x20), answer_frame(0x20, 0x4A, "", kIdle));
    for (uint8_t seq : {uint8_t{0x21}, uint8_t{0x22}}) {
        // Closed explicitly because emplace gets its argument from connect() before it destroys
        // the old client; otherwise the two connections would overlap.
        client_->close();
        client_.emplace(connect());
        EXPECT_EQ(status_answer(seq), answer_frame(seq, 0x4A, "", kIdle));
    }
}

TEST_P(SimulatorTest, TraceSeesBothDirections) {
    // Shared with the hook, which the serving thread may still call after the test body.
    struct Trace {
        std::mutex mutex;
        std::vector<std::pair<char, std::vector<uint8_t>>> frames;
    };
    auto trace = std::make_shared<Trace>();
    sim_.set_trace([trace](char direction, const std::vector<uint8_t>& bytes) {
        std::lock_guard lock(trace->mutex);
        trace->frames.emplace_back(direction, bytes);
    });
    sim_.push(Reply::silence());
    client_->send(request_frame(0x20, 0x4A, ""));
    EXPECT_EQ(status_answer(0x21), answer_frame(0x21, 0x4A, "", kIdle));
    EXPECT_EQ(status_answer(0x22), answer_frame(0x22, 0x4A, "", kIdle));
    ASSERT_TRUE(sim_.wait_for_requests(3));
    // The hook may still be running on the serving thread, so the frames are read under its lock.
    std::lock_guard lock(trace->mutex);
    // The last answer may reach the client before it is traced, so the test asks for at least
    // three frames and compares only the first three.
    ASSERT_GE(trace->frames.size(), 3u);
    EXPECT_EQ(trace->frames[0], std::pair('>', request_frame(0x20, 0x4A, "")));
    EXPECT_EQ(trace->frames[1], std::pair('>', request_frame(0x21, 0x4A, ""))) << "silence sends nothing to trace";
    EXPECT_EQ(trace->frames[2], std::pair('<', answer_frame(0x21, 0x4A, "", kIdle)));
}

TEST(PrinterSimulator, DoesNotHoldThePtySlaveOpen) {
    PrinterSimulator sim;
    const std::string path = sim.start_pty();
    // Has to run before the client opens the slave, since that descriptor would belong to this
    // same process. A slave held open here would keep the master from seeing a hang-up when the
    // driver closes its end.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // With the error_code overload, a descriptor that is gone by now yields an empty path
        // instead of an exception.
        EXPECT_NE(std::filesystem::read_symlink(entry.path(), error), path);
    }
    auto client = PlainClient::open_pty(path);
    client.send(request_frame(0x20, 0x4A, ""));
    EXPECT_EQ(client.read(kAnswerOverhead), answer_frame(0x20, 0x4A, "", kIdle));
}

TEST(PrinterSimulator, WaitForRequestsGivesUp) {
    PrinterSimulator sim;
    sim.start_tcp();
    // No client ever connects, so the count cannot be reached and only the limit can end the wait.
    EXPECT_FALSE(sim.wait_for_requests(1, 20));
}

TEST(PrinterSimulator, StopsAndRestarts) {
    PrinterSimulator sim;
    sim.start_pty();
    sim.stop();
    // The same object is started again on the other transport, so stop() must leave nothing of the
    // pseudo-terminal run in the way. start_tcp() runs first and supplies the port to connect to.
    auto client = PlainClient::connect_tcp(sim.start_tcp());
    client.send(request_frame(0x20, 0x4A, ""));
    EXPECT_EQ(client.read(kAnswerOverhead), answer_frame(0x20, 0x4A, "", kIdle));
}

}  // namespace
}  // namespace korvel::testing
