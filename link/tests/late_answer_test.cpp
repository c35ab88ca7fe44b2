// Answers of other requests on the link, over a pseudo-terminal and TCP: a late answer waiting on
// the line before an attempt is purged, one that arrives before the right answer is read whole and
// dropped, and after a TCP connection was lost in the middle of a call the late answer of its
// request never becomes the next call's answer.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "link_fixture.h"
#include "platform/rtl/clock.h"
#include "testing/late_frames.h"

namespace korvel::link::test {
namespace {

using testing::Reply;
using namespace testing::late_frames;





class LateAnswerTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        ASSERT_TRUE(p.open());
        p.link().set_FIRST_COMMAND(false);
    }
    void expect_right_status() {
        for (int n = 0; n < 6; ++n) EXPECT_EQ(p.driver->status_byte(n), kRight[static_cast<size_t>(n)]) << n;
    }
    // The descriptor the driver reads, and the bytes it holds unread.
    int line_fd() {
        return GetParam() == Transport::Tcp ? p.link().FP_TCP()->TCP_Client.fd() : p.link().Handle();
    }

    SimulatorLink p{GetParam()};
    std::string answer;
};

INSTANTIATE_TEST_SUITE_P(Transports, LateAnswerTest, ::testing::Values(Transport::Pty, Transport::Tcp),
                         transport_name);

// The printer's answer to a request the driver did not wait for (its time-out ran out first) sits
// on the line when the next command begins: the attempt's purge drops it, whole or in part.
TEST_P(LateAnswerTest, AnAnswerWaitingOnTheLineBeforeAnAttemptIsDropped) {
    const Bytes waiting = testing::answer_frame(0x7E, 0x40, "LATE", kLate);
    Reply head = Reply::answer("LATE", kLate);
    head.kind = Reply::Kind::Partial;
    head.partial_bytes = 4;   // 01 LEN SEQ CMD: read on, it would swallow the right answer
    const struct {
        const char* what;
        Reply reply;
        size_t size;
    } cases[] = {{"a whole answer", Reply::answer("LATE", kLate), waiting.size()}, {"the head of one", head, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.sim.push(c.reply);
        const Bytes earlier = testing::request_frame(0x7E, 0x40, "");
        p.link().WriteBuffer(earlier.data(), static_cast<uint32_t>(earlier.size()));
        wait_until_port_has(line_fd(), c.size);
        p.sim.clear_requests();

        p.sim.push(Reply::answer("RIGHT", kRight));
        ASSERT_TRUE(p.cmd(0x40, "", answer));
        EXPECT_EQ(answer, "RIGHT");
        expect_right_status();
        EXPECT_EQ(p.link().TIMEOUT_ERROR, 0);
        EXPECT_EQ(p.requests().size(), 1u) << "one attempt";
    }
}

// A frame of another request that comes before the right answer is read to the end its length
// gives and dropped, and the right answer after it is taken within the same attempt; nothing of
// it is left for the next command.
TEST_P(LateAnswerTest, AFrameOfAnotherRequestBeforeTheAnswerIsReadWholeAndDropped) {
    using Frames = Bytes (*)(const testing::Request&);
    const struct {
        const char* what;
        Frames late;
    } cases[] = {
        {"an earlier sequence number", [](const testing::Request& r) { return late_answer(seq_before(r.seq), r.cmd); }},
        {"another command", [](const testing::Request& r) { return late_answer(r.seq, 0x41); }},
        {"frame bytes in its data, busy bytes around it",
         late_answer_among_busy_bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.sim.clear_script();
        p.sim.clear_requests();
        p.sim.on(0x40, [late = c.late](const testing::Request& r) {
            return raw_reply({late(r), testing::answer_frame(r.seq, r.cmd, "RIGHT", kRight)});
        });
        ASSERT_TRUE(p.cmd(0x40, "", answer));
        EXPECT_EQ(answer, "RIGHT");
        expect_right_status();
        EXPECT_EQ(p.link().TIMEOUT_ERROR, 0);
        EXPECT_EQ(p.requests().size(), 1u) << "one attempt";

        p.sim.clear_script();
        p.sim.push(Reply::answer("NEXT", kRight));
        ASSERT_TRUE(p.cmd(0x41, "", answer));
        EXPECT_EQ(answer, "NEXT");
        EXPECT_EQ(p.requests().size(), 2u);
    }
}

// A frame of another request and nothing else is no answer: the attempt waits its byte wait out,
// and the next of the given attempts sends the same frame again.
TEST_P(LateAnswerTest, AFrameOfAnotherRequestAloneFailsTheAttemptWhenTheWaitRunsOut) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.hold_waits_for_replies();
    p.link().set_REPEAT_COUNT(2);
    for (const Reply::Kind kind : {Reply::Kind::WrongSeq, Reply::Kind::WrongCmd}) {
        SCOPED_TRACE(kind == Reply::Kind::WrongSeq ? "another sequence number" : "another command");
        p.sim.clear_requests();
        p.next_command();
        Reply other = Reply::answer("LATE", kLate);
        other.kind = kind;
        p.sim.push(other);
        p.sim.push(Reply::answer("RIGHT", kRight));
        ASSERT_TRUE(p.cmd(0x40, "", answer));
        EXPECT_EQ(answer, "RIGHT");
        expect_right_status();
        const auto requests = p.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].raw, requests[1].raw);
    }
}

class TcpLateAnswerTest : public LateAnswerTest {};
INSTANTIATE_TEST_SUITE_P(Tcp, TcpLateAnswerTest, ::testing::Values(Transport::Tcp), transport_name);

// A serial device server that loses the connection in the middle of an answer hands the printer's
// late answer to the next connection. Whether it is there before the next call or comes during it,
// every call takes its own answer, with one attempt each.
TEST_P(TcpLateAnswerTest, TheLateAnswerOfACallCutByADropNeverBecomesTheNextCallsAnswer) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.hold_waits_for_replies();
    const Bytes first = testing::answer_frame(0x20, 0x40, "FIRST", kRight);
    const Bytes late = late_answer(0x20, 0x40);
    const struct {
        const char* what;
        Reply repeat;        // to the first call's repeat on the new connection
        Reply second_call;
    } cases[] = {
        {"waiting before the next call", raw_reply({first, late}), Reply::answer("SECOND", kRight)},
        {"coming during the next call", raw_reply({first}),
         raw_reply({late, testing::answer_frame(0x21, 0x41, "SECOND", kRight)})},
    };
    int connections = 1;   // the one the test began on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.sim.clear_requests();
        p.next_command();
        p.driver->FSeqNumber = 0x20;
        Reply cut = Reply::answer("FIRST", kRight);
        cut.kind = Reply::Kind::CloseConnection;
        cut.partial_bytes = 5;
        p.sim.push(cut);
        p.sim.push(c.repeat);
        p.sim.push(c.second_call);
        p.sim.push(Reply::answer("THIRD", kRight));

        ASSERT_TRUE(p.cmd(0x40, "", answer));
        EXPECT_EQ(answer, "FIRST");
        EXPECT_EQ(p.sim.connections(), ++connections) << "the call connected again";
        p.next_command();
        ASSERT_TRUE(p.cmd(0x41, "", answer));
        EXPECT_EQ(answer, "SECOND");
        expect_right_status();
        p.next_command();
        ASSERT_TRUE(p.cmd(0x42, "", answer));
        EXPECT_EQ(answer, "THIRD");
        const auto requests = p.requests();
        ASSERT_EQ(requests.size(), 4u) << "the first call twice, then one attempt each";
        EXPECT_EQ(requests[2].cmd, 0x41);
        EXPECT_EQ(requests[3].cmd, 0x42);
    }
}

}  // namespace
}  // namespace korvel::link::test
