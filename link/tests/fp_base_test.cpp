// The frame protocol of TFP_BASE: request frames, the answer reader against the printer
// simulator over a pseudo-terminal and TCP, attempts, the first status command and the trace.
#include "link/u_FP_BASE.h"

#include <gtest/gtest.h>

#include <regex>

#include "link_fixture.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/events.h"
#include "platform/rtl/paths.h"
#include "testing/wait_for_event.h"

namespace korvel::link::test {
namespace {

using testing::Reply;
using Bytes = std::vector<uint8_t>;

// The status that simulator answers carry when a Reply names none. Expected answer frames are
// built with it, so it has to match the simulator's default.
const testing::Status kIdle{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// Without data LEN is 0x24, which is 0x20 plus the 4 bytes from LEN to 0x05. Those bytes sum to
// 0x24 + 0x20 + 0x4A + 0x05 = 0x93, sent as the digits 0, 0, 9, 3 with 0x30 added to each. The
// literal bytes also check request_frame, on which later tests rely.
TEST(FrameTest, StatusCommandFrameIsTheGoldenOne) {
    TestDriver driver(1, 9600);
    driver.BuildFrame(0x4A, nullptr, 0);
    EXPECT_EQ(driver.frame(), (Bytes{0x01, 0x24, 0x20, 0x4A, 0x05, 0x30, 0x30, 0x39, 0x33, 0x03}));
    EXPECT_EQ(driver.frame(), testing::request_frame(0x20, 0x4A, ""));
}

TEST(FrameTest, DataGoesOutUnchangedWithItsLengthAndChecksum) {
    TestDriver driver(1, 9600);
    // The length is given because the data starts with a zero byte, at which a plain literal would
    // end. Six data bytes raise LEN from 0x24 to 0x2A.
    const std::string data("\x00\xFF\x01\x03,A", 6);
    driver.BuildFrame(0x31, reinterpret_cast<const uint8_t*>(data.data()), static_cast<int>(data.size()));
    EXPECT_EQ(driver.frame(), testing::request_frame(0x20, 0x31, data));
    EXPECT_EQ(driver.frame()[1], 0x2A);
}

// The range holds 0x7F - 0x20 + 1 = 96 numbers, so frame 96 takes the last one and frame 97 starts
// over.
TEST(FrameTest, SequenceNumberRunsFrom0x20To0x7FAndWraps) {
    TestDriver driver(1, 9600);
    for (int frame = 1; frame <= 97; ++frame) {
        driver.BuildFrame(0x4A, nullptr, 0);
        if (frame == 1) {
            EXPECT_EQ(driver.frame()[2], 0x20);
        }
        if (frame == 96) {
            EXPECT_EQ(driver.frame()[2], 0x7F);
        }
        if (frame == 97) {
            EXPECT_EQ(driver.frame()[2], 0x20);
        }
    }
}

// The frame buffer is reused, so building the short frame must also end or clear what the 200 data
// bytes left behind. The short frame is the driver's second and takes number 0x21; the command
// below takes 0x22.
TEST(FrameTest, ShorterFrameLeavesNoBytesOfTheLongerOneBehind) {
    TestDriver driver(1, 9600);
    const std::string data(200, 'x');
    driver.BuildFrame(0x31, reinterpret_cast<const uint8_t*>(data.data()), 200);
    driver.BuildFrame(0x4A, nullptr, 0);
    EXPECT_EQ(driver.frame(), testing::request_frame(0x21, 0x4A, ""));
    // The trace reads the request up to its first zero byte: nothing of the old frame follows.
    driver.SERIAL_CONNECTION->set_FIRST_COMMAND(false);
    std::string answer;
    std::string none;
    driver.CUSTOM_CMD_1(0x4A, none, answer);   // the link is closed: the write fails
    EXPECT_NE(driver.SERIAL_CONNECTION->tmpHEX_INPUT.find("01 24 22 4A 05"), std::string::npos);
    // Ten frame bytes at three characters each, two hex digits and a blank.
    EXPECT_EQ(driver.SERIAL_CONNECTION->tmpHEX_INPUT.size(), 30u);
}

// Runs each test once per transport, with a fresh simulator and driver each time. A new driver
// still owes its first status command, so tests that count requests or expect number 0x20 for
// their own command clear FIRST_COMMAND first.
class WireTest : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override { ASSERT_TRUE(p.open()); }
    SimulatorLink p{GetParam()};
    std::string answer;
};

INSTANTIATE_TEST_SUITE_P(Transports, WireTest, ::testing::Values(Transport::Pty, Transport::Tcp), transport_name);

TEST_P(WireTest, FirstCommandOfADriverIsPrecededByTheStatusCommandOnce) {
    // Scripted for command 0x21 and not simply queued, because the status command goes out first
    // and would take a queued reply.
    p.sim.push_for(0x21, Reply::answer("P"));
    ASSERT_TRUE(p.cmd(0x21, "1", answer));
    EXPECT_EQ(answer, "P");
    ASSERT_TRUE(p.cmd(0x21, "2", answer));
    const auto requests = p.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].raw, (Bytes{0x01, 0x24, 0x20, 0x4A, 0x05, 0x30, 0x30, 0x39, 0x33, 0x03}));
    EXPECT_EQ(requests[1].raw, testing::request_frame(0x21, 0x21, "1"));
    EXPECT_EQ(requests[2].raw, testing::request_frame(0x22, 0x21, "2"));
    EXPECT_FALSE(p.link().FIRST_COMMAND());
}

// With one attempt allowed, the NAK uses up the status command. The caller's command still goes
// out and succeeds, and the flag is cleared all the same, so the status command is not tried
// again.
TEST_P(WireTest, FailedFirstStatusCommandIsIgnored) {
    p.link().set_REPEAT_COUNT(1);
    p.sim.push_for(0x4A, Reply::nak());
    ASSERT_TRUE(p.cmd(0x21, "", answer));
    EXPECT_EQ(p.requests().size(), 2u);
    EXPECT_FALSE(p.link().FIRST_COMMAND());
}

TEST_P(WireTest, CommandCodeIsTheLowByteOfCmd) {
    p.link().set_FIRST_COMMAND(false);
    // 10046 is 0x273E, so the frame carries 0x3E.
    ASSERT_TRUE(p.cmd(10046, "", answer));
    ASSERT_EQ(p.requests().size(), 1u);
    EXPECT_EQ(p.requests()[0].cmd, 0x3E);
}

TEST_P(WireTest, AnswerDataAndStatusBytesAreKept) {
    p.link().set_FIRST_COMMAND(false);
    // Each byte has a different low bit set, so a swapped or shifted status byte would show.
    const testing::Status status{0x81, 0x82, 0x84, 0x88, 0x90, 0xA0};
    p.sim.push(Reply::answer("P,12,34", status));
    ASSERT_TRUE(p.cmd(0x40, "x", answer));
    EXPECT_EQ(answer, "P,12,34");
    EXPECT_EQ(p.driver->answer_length(), 7);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(p.driver->status_byte(n), status[n]) << n;
    EXPECT_EQ(p.driver->status_checks, 1);
}

// The second answer has no data; the text must come out empty and not keep "AB" from the first.
TEST_P(WireTest, AnswerTextEndsAtAZeroByteAndIsEmptyWithoutData) {
    p.link().set_FIRST_COMMAND(false);
    p.sim.push(Reply::answer(std::string("AB\0CD", 5)));
    p.sim.push(Reply::answer(""));
    ASSERT_TRUE(p.cmd(0x40, "", answer));
    EXPECT_EQ(answer, "AB");
    ASSERT_TRUE(p.cmd(0x40, "", answer));
    EXPECT_EQ(answer, "");
}

TEST_P(WireTest, BusyBytesBeforeTheAnswerAreSkipped) {
    p.link().set_FIRST_COMMAND(false);
    Reply reply = Reply::answer("OK");
    // Far more busy bytes than an answer has data, and they still use up no attempt: one request
    // is sent.
    reply.busy_bytes = 500;
    p.sim.push(reply);
    ASSERT_TRUE(p.cmd(0x40, "", answer));
    EXPECT_EQ(answer, "OK");
    EXPECT_EQ(p.requests().size(), 1u);
}

TEST_P(WireTest, SequenceNumber0x7FIsAnsweredWith0x7F) {
    p.link().set_FIRST_COMMAND(false);
    // FSeqNumber is the number the next frame will take, and it has moved on to 0x20 once the
    // command is over. The answer must therefore be matched with the number that was sent, not
    // with the current value.
    p.driver->FSeqNumber = 0x7F;
    ASSERT_TRUE(p.cmd(0x40, "", answer));
    EXPECT_EQ(p.requests()[0].seq, 0x7F);
    EXPECT_EQ(p.driver->FSeqNumber, 0x20);
}

// A bad answer fails its attempt; the next attempt sends the very same frame again. (A good frame
// of another request is dropped and waited past instead: late_answer_test.cpp.)
struct BadAnswer {
    const char* name;
    Reply reply;
};

// Keeps "DATA" as the answer's content and changes only how the simulator spoils it.
Reply with_kind(Reply::Kind kind) {
    Reply reply = Reply::answer("DATA");
    reply.kind = kind;
    return reply;
}

// Sends the bytes exactly as given, with no frame built around them.
Reply raw(std::string bytes) {
    Reply reply;
    reply.kind = Reply::Kind::Raw;
    reply.raw = std::move(bytes);
    return reply;
}

// An answer to the first request (SEQ 0x20, command 0x40) with one wrong frame byte.
std::string broken_answer(size_t index, uint8_t value) {
    // Positions in this frame: 0 to 3 are 0x01, LEN, SEQ and CMD, 4 to 7 the data, 8 is 0x04, 9 to
    // 14 the status, 15 is 0x05, 16 to 19 the checksum and 20 is 0x03. The callers below use 8, 15
    // and 20.
    Bytes frame = testing::answer_frame(0x20, 0x40, "DATA", kIdle);
    frame[index] = value;
    return {frame.begin(), frame.end()};
}

TEST_P(WireTest, BadAnswerFailsTheAttemptAndTheSameFrameIsSentAgain) {
    const BadAnswer cases[] = {
        {"NAK", Reply::nak()},
        {"busy then NAK", [] { Reply r = Reply::nak(); r.busy_bytes = 3; return r; }()},
        {"bad checksum", with_kind(Reply::Kind::BadChecksum)},
        {"no 0x04", raw(broken_answer(8, 0x06))},
        {"no 0x05", raw(broken_answer(15, 0x06))},
        {"no 0x03", raw(broken_answer(20, 0x02))},
    };
    p.link().set_FIRST_COMMAND(false);
    for (const BadAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        p.sim.clear_requests();
        // The hand-made answers carry number 0x20, so each case has to send its request under that
        // number again.
        p.driver->FSeqNumber = 0x20;
        p.sim.push(c.reply);
        p.sim.push(Reply::answer("GOOD"));
        ASSERT_TRUE(p.cmd(0x40, "abc", answer));
        EXPECT_EQ(answer, "GOOD");
        // The bad bytes did arrive, so the failed attempt leaves no timeout code behind.
        EXPECT_EQ(p.link().TIMEOUT_ERROR, 0);
        const auto requests = p.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].raw, requests[1].raw);
        EXPECT_EQ(requests[1].seq, 0x20);
        // Trace lines are joined by a line end and start with the attempt number, so this text
        // shows that a second attempt was recorded.
        EXPECT_NE(p.link().HEX_INPUT.text().find("\r\n[2]["), std::string::npos);
    }
}

// However the answers fail, and whatever the printer may have carried out, a command makes
// exactly the REPEAT_COUNT attempts it is given, all with the same frame, and fails.
TEST_P(WireTest, EveryAttemptFailingWritesTheSameFrameRepeatCountTimes) {
    Reply cut = Reply::answer("ABCDEF");
    cut.kind = Reply::Kind::Partial;
    // Six bytes cover 0x01, LEN, SEQ, CMD and the first two data bytes, hence the "AB" expected
    // below.
    cut.partial_bytes = 6;
    struct Case {
        const char* name;
        Reply reply;
        int repeat_count;
        const char* last_read;
    };
    const Case cases[] = {
        {"a bad checksum", with_kind(Reply::Kind::BadChecksum), 3, "DATA"},
        {"a bad checksum, one attempt", with_kind(Reply::Kind::BadChecksum), 1, "DATA"},
        {"another sequence number", with_kind(Reply::Kind::WrongSeq), 2, ""},
        {"another command code", with_kind(Reply::Kind::WrongCmd), 2, ""},
        {"no 0x04", raw(broken_answer(8, 0x06)), 2, "DATA"},
        {"no 0x03", raw(broken_answer(20, 0x02)), 3, "DATA"},
        {"stray bytes of another speed", raw("\x55\xAA\x55"), 3, ""},
        {"an answer cut short", cut, 2, "AB"},
    };
    // Cases in which the reader waits in vain would take minutes on the real clock; on the virtual
    // one the wait passes without real delay.
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.hold_waits_for_replies();
    p.link().set_FIRST_COMMAND(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.next_command();
        p.sim.clear_requests();
        p.driver->FSeqNumber = 0x20;
        p.link().set_REPEAT_COUNT(c.repeat_count);
        // A handler answers every attempt alike, however many the case allows, where queued
        // replies would have to be counted out.
        p.sim.on(0x40, [&c](const testing::Request&) { return c.reply; });
        EXPECT_FALSE(p.cmd(0x40, "abc", answer));
        const auto requests = p.requests();
        ASSERT_EQ(requests.size(), static_cast<size_t>(c.repeat_count));
        // Comparing whole frames includes the sequence number: a repeat under a new number would
        // look to the printer like a new command.
        for (const testing::Request& request : requests) EXPECT_EQ(request.raw, requests[0].raw);
        // What the last attempt read stays readable.
        EXPECT_EQ(answer, c.last_read);
        EXPECT_TRUE(p.driver->answer_lost());
    }
}

// A command that gets no good answer sends its one frame on every attempt; the next command goes out under the next number (0x20 after 0x7F), never
// under that of the frame that failed, which a printer would answer as a repeat.
TEST_P(WireTest, ACommandAfterOneWithoutAnAnswerGoesOutUnderANewNumber) {
    struct Case {
        const char* name;
        uint8_t first;
        Reply failure;
        uint8_t next;
    };
    // The second case starts at 0x7F, so the number after the failed frame is the one that wraps
    // to 0x20.
    const Case cases[] = {
        {"refused", 0x20, Reply::nak(), 0x21},
        {"damaged under the last number", 0x7F, with_kind(Reply::Kind::BadChecksum), 0x20},
    };
    p.link().set_FIRST_COMMAND(false);
    p.link().set_REPEAT_COUNT(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.sim.clear_requests();
        p.driver->FSeqNumber = c.first;
        p.sim.on(0x40, [&c](const testing::Request&) { return c.failure; });
        EXPECT_FALSE(p.cmd(0x40, "abc", answer));
        // Removes the failing handler before the good reply is queued for the next command. The
        // request list is kept, so it ends with two failed frames and one good one.
        p.sim.clear_script();
        p.sim.push(Reply::answer("OK"));
        ASSERT_TRUE(p.cmd(0x41, "", answer));
        const auto requests = p.requests();
        ASSERT_EQ(requests.size(), 3u);
        for (size_t i = 0; i + 1 < requests.size(); ++i) EXPECT_EQ(requests[i].raw, requests[0].raw) << i;
        EXPECT_EQ(requests[0].seq, c.first);
        EXPECT_EQ(requests.back().seq, c.next);
    }
}

TEST_P(WireTest, SharedPortModeHoldsTheLinkOnlyDuringAnAttempt) {
    p.link().set_FIRST_COMMAND(false);
    // The link starts out closed, so success shows that the command opens it by itself. The NAK
    // adds a second attempt, and afterwards the link is closed again.
    p.link().Close();
    p.link().BB_MODE = true;
    p.sim.push(Reply::nak());
    p.sim.push(Reply::answer("OK"));
    ASSERT_TRUE(p.cmd(0x40, "", answer));
    EXPECT_EQ(answer, "OK");
    EXPECT_FALSE(p.link().Active());
    EXPECT_EQ(p.requests().size(), 2u);
}

// The answer arrives whole and only its status is judged bad. That is a result and not a
// transmission fault, so the command fails after one request although more attempts are allowed.
TEST_P(WireTest, StatusErrorFailsWithoutAnotherAttempt) {
    p.link().set_FIRST_COMMAND(false);
    p.driver->status_ok = false;
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_EQ(p.requests().size(), 1u);
    EXPECT_EQ(p.driver->status_checks, 1);
}

// 74 is 0x4A, the status command. Its answer skips the status check altogether, as the count of 0
// shows, so a caller can still read the status of a printer that reports an error.
TEST_P(WireTest, StatusCommandSucceedsWhateverItsStatusSays) {
    p.link().set_FIRST_COMMAND(false);
    p.driver->status_ok = false;
    EXPECT_TRUE(p.cmd(74, "", answer));
    EXPECT_EQ(p.driver->status_checks, 0);
}

TEST_P(WireTest, NoAttemptsSendNothingAndFail) {
    p.link().set_FIRST_COMMAND(false);
    // Zero and negative counts behave alike: the command fails and no frame reaches the printer.
    p.link().set_REPEAT_COUNT(0);
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    p.link().set_REPEAT_COUNT(-1);
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_TRUE(p.requests().empty());
}

// Nor its texts; the status bytes stay those of the last good answer (a failed attempt tells
// nothing of the printer), and the driver says whether the request may have reached it.
TEST_P(WireTest, FailedCommandDoesNotReturnThePreviousAnswer) {
    p.link().set_FIRST_COMMAND(false);
    p.sim.push(Reply::answer("SECRET", {0x81, 0x82, 0x84, 0x88, 0x90, 0xA0}));
    ASSERT_TRUE(p.cmd(0x40, "", answer));
    p.driver->set_LastErrorMessage("old");
    p.driver->set_LastErrorMessage_BG("old");

    // Two kinds of failure follow. With no attempts nothing can have reached the printer, so no
    // answer counts as lost; with two failing attempts one does.
    p.link().set_REPEAT_COUNT(0);
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_EQ(answer, "");
    EXPECT_FALSE(p.driver->answer_lost()) << "nothing was sent";
    p.link().set_REPEAT_COUNT(2);
    p.sim.stop();       // a TCP link cannot connect again
    p.link().Close();   // the write fails
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_EQ(answer, "");
    EXPECT_EQ(p.driver->answer_length(), 0);
    // Set even though the write failed: once an attempt has been made, the driver no longer rules
    // out that the printer got the request.
    EXPECT_TRUE(p.driver->answer_lost());
    const uint8_t last_good[] = {0x81, 0x82, 0x84, 0x88, 0x90, 0xA0};
    for (int n = 0; n < 6; ++n) EXPECT_EQ(p.driver->status_byte(n), last_good[n]) << n;
    EXPECT_EQ(p.driver->LastErrorMessage(), "");
    EXPECT_EQ(p.driver->LastErrorMessage_BG(), "");
    EXPECT_EQ(p.requests().size(), 1u);
}

TEST_P(WireTest, DataFieldLongerThanAFrameCarriesIsRefusedBeforeAnythingIsSent) {
    // LEN is a single byte: 0x24 + 219 = 0xFF is the largest value, and 220 data bytes would need
    // 0x100. The length is checked before the first status command, so FIRST_COMMAND stays set.
    EXPECT_FALSE(p.cmd(0x40, std::string(220, 'x'), answer));
    EXPECT_TRUE(p.requests().empty());
    EXPECT_TRUE(p.link().FIRST_COMMAND());
    EXPECT_TRUE(has_log_text(p.logs.path(),
                             "TFP_BASE.SendCommand: a data field of 220 bytes is refused, a frame carries at most 219"));

    p.link().set_FIRST_COMMAND(false);
    ASSERT_TRUE(p.cmd(0x40, std::string(219, 'x'), answer));
    ASSERT_EQ(p.requests().size(), 1u);
    EXPECT_TRUE(p.requests()[0].valid);
    EXPECT_EQ(p.requests()[0].raw[1], 0xFF);
    EXPECT_EQ(p.requests()[0].data.size(), 219u);
}

// Both attempts wait their full 120000 ms, so at least 240000 ms pass on the virtual clock, and
// TIMEOUT_ERROR holds -10525 at the end.
TEST_P(WireTest, SilenceRunsOutTheByteWaitOnEveryAttempt) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.link().set_FIRST_COMMAND(false);
    p.sim.push(Reply::silence());
    p.sim.push(Reply::silence());
    const uint64_t start = clock->now_ms();
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_EQ(p.link().TIMEOUT_ERROR, -10525);
    EXPECT_GE(clock->now_ms() - start, 2 * 120000u);
    // On the virtual clock the driver may give up before the simulator has read the last request.
    ASSERT_TRUE(p.sim.wait_for_requests(2, kEventBoundMs));
    EXPECT_EQ(p.requests().size(), 2u);
    EXPECT_EQ(answer, "");
}

// No answer is no status: the status bytes of a silent printer are not zeros but those of the
// last good answer, so a silent command never reads as a printer that needs its service.
TEST_P(WireTest, ASilentPrinterLeavesTheStatusOfTheLastGoodAnswer) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.link().set_FIRST_COMMAND(false);
    // The last two bytes differ from the others, so neither zeros nor a plain idle status could
    // pass for the kept one.
    const uint8_t last_good[] = {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};
    p.sim.push(Reply::answer("", {0x80, 0x80, 0x80, 0x80, 0x86, 0x9A}));
    ASSERT_TRUE(p.cmd(0x40, "", answer));
    p.sim.push(Reply::silence());
    p.sim.push(Reply::silence());
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_TRUE(p.driver->answer_lost());
    for (int n = 0; n < 6; ++n) EXPECT_EQ(p.driver->status_byte(n), last_good[n]) << n;
}

// A command whose answer was lost tells whether the printer was heard: a frame, broken or cut
// short, or a NAK shows the printer is there; silence, busy bytes and bytes that never start a
// frame (a wrong baud rate, a line that damages them) do not.
TEST_P(WireTest, ALostAnswerTellsWhetherThePrinterWasHeard) {
    Reply busy_only;
    busy_only.kind = Reply::Kind::Raw;
    // 0x16 is the busy byte. It makes the reader go on waiting but does not count as hearing the
    // printer.
    busy_only.raw = "\x16\x16\x16";
    Reply bad_checksum = Reply::answer("ABC");
    bad_checksum.kind = Reply::Kind::BadChecksum;
    Reply cut = Reply::answer("ABCDEF");
    cut.kind = Reply::Kind::Partial;
    cut.partial_bytes = 6;
    Reply noise;
    noise.kind = Reply::Kind::Raw;
    // Holds none of the bytes the reader acts on: no 0x01 to start a frame, no 0x15 for a NAK and
    // no 0x16 for busy.
    noise.raw = "\x7f\xe3\x9c\x1e\xf0\x66\x7f\xe3\x9c\x1e";
    struct Case {
        const char* name;
        Reply reply;
        bool heard;
    };
    const Case cases[] = {{"silence", Reply::silence(), false},
                          {"busy bytes only", busy_only, false},
                          {"a wrong checksum", bad_checksum, true},
                          {"a frame cut short", cut, true},
                          {"bytes that make no frame", noise, false},
                          {"a NAK", Reply::nak(), true}};
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.link().set_FIRST_COMMAND(false);
    p.link().set_REPEAT_COUNT(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.next_command();
        // A silent case has no reply to hold the virtual clock for, so there the request is waited
        // for instead.
        if (c.reply.kind == Reply::Kind::Silence) p.hold_waits_for_requests();
        else p.hold_waits_for_replies();
        p.sim.push(c.reply);
        EXPECT_FALSE(p.cmd(0x40, "", answer));
        EXPECT_TRUE(p.driver->answer_lost());
        EXPECT_EQ(p.driver->answer_heard(), c.heard);
    }
}

// The data that came before the cut is kept as text even though the command fails, and the wait
// for the missing bytes ends with the same code as full silence.
TEST_P(WireTest, FrameCutShortRunsOutTheWaitAndKeepsWhatCame) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.hold_waits_for_replies();
    p.link().set_FIRST_COMMAND(false);
    p.link().set_REPEAT_COUNT(1);
    Reply cut = Reply::answer("ABCDEF");
    cut.kind = Reply::Kind::Partial;
    cut.partial_bytes = 6;   // 01 LEN SEQ CMD 'A' 'B'
    p.sim.push(cut);
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_EQ(p.link().TIMEOUT_ERROR, -10525);
    EXPECT_EQ(answer, "AB");
}

// The driver runs the message pump while it waits, so a handler can call back into the same
// driver. The pump here starts a second command in the middle of the first one's wait, and that
// command must be turned away without disturbing the first.
TEST_P(WireTest, SecondCommandDuringAWaitFailsAtOnceWithoutTouchingTheLink) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.link().set_FIRST_COMMAND(false);
    p.link().set_REPEAT_COUNT(1);
    p.sim.push(Reply::silence());
    int nested_calls = 0;
    // Starts as true, and the answer below as "untouched", so the checks show that the refused
    // call itself reports failure and empties the answer.
    bool nested_result = true;
    std::string nested_answer = "untouched";
    rtl::set_message_pump([&] {
        // The pump runs again on later polls; only its first run starts the nested command.
        if (nested_calls++ > 0) return;
        // The request is on record before the driver gives up on the virtual clock.
        ASSERT_TRUE(p.sim.wait_for_requests(1, kEventBoundMs));
        std::string data = "nested";
        nested_result = p.driver->CUSTOM_CMD_1(0x41, data, nested_answer);
    });
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    EXPECT_EQ(p.link().TIMEOUT_ERROR, -10525);
    EXPECT_FALSE(nested_result);
    EXPECT_EQ(nested_answer, "");
    // One step on from 0x20: the refused command did not use up a number.
    EXPECT_EQ(p.driver->FSeqNumber, 0x21);
    ASSERT_EQ(p.requests().size(), 1u);
    EXPECT_EQ(p.requests()[0].cmd, 0x40);

    // The pump captures this test's locals by reference, so it is removed before they go out of
    // scope.
    rtl::set_message_pump(nullptr);
    EXPECT_TRUE(p.cmd(0x41, "", answer));   // the driver is free again
}

// A separate class, so that the tests about connections run over TCP only and not over the
// pseudo-terminal.
class TcpWireTest : public WireTest {};
INSTANTIATE_TEST_SUITE_P(Tcp, TcpWireTest, ::testing::Values(Transport::Tcp), transport_name);

TEST_P(TcpWireTest, PeerClosingMidAnswerFailsTheAttemptAndTheClientReconnects) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.hold_waits_for_replies();
    p.link().set_FIRST_COMMAND(false);
    Reply close = Reply::answer("DATA");
    close.kind = Reply::Kind::CloseConnection;
    // Five bytes are 0x01, LEN, SEQ, CMD and the "D". That "D" must not turn up in the answer of
    // the second attempt, which goes out over a new connection.
    close.partial_bytes = 5;
    p.sim.push(close);
    p.sim.push(Reply::answer("AGAIN"));
    EXPECT_TRUE(p.cmd(0x40, "", answer));
    EXPECT_EQ(answer, "AGAIN");
    const auto requests = p.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].raw, requests[1].raw);
    EXPECT_TRUE(p.link().Active());
}

// A printer that closes the connection between two commands (a restart, a network device that
// ends idle connections) is connected again by the next command, which it answers; a printer that
// is off fails a command at once, and the first command after it is back reaches it.
TEST_P(TcpWireTest, ConnectionClosedWhileIdleIsConnectedAgainByTheNextCommand) {
    TFP_TCP& client = *p.link().FP_TCP();
    // Read while the client is connected, because the simulator has to come back on the same port
    // further down.
    const int port = client.TCP_Client.port();
    p.link().set_FIRST_COMMAND(false);
    ASSERT_TRUE(p.cmd(0x40, "", answer));
    ASSERT_TRUE(p.sim.drop_connection());
    // Waits until the client has noticed the close; otherwise the next command could still start
    // on the old connection.
    ASSERT_TRUE(testing::wait_for_event([&] { return !client.GET_CONNECTED_STATE(); }));
    p.sim.push(Reply::answer("BACK"));
    EXPECT_TRUE(p.cmd(0x40, "", answer));
    EXPECT_EQ(answer, "BACK");
    EXPECT_EQ(p.sim.connections(), 2);
    EXPECT_EQ(p.requests().size(), 2u) << "each command's frame once";

    p.sim.stop();
    // With nothing listening, the command below cannot connect and fails. It must not leave the
    // client in a state that keeps the later command from connecting.
    ASSERT_TRUE(testing::wait_for_event([&] { return !client.GET_CONNECTED_STATE(); }));
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    p.sim.start_tcp(port);
    p.sim.push(Reply::answer("ON"));
    EXPECT_TRUE(p.cmd(0x40, "", answer));
    EXPECT_EQ(answer, "ON");
    // The count runs on over the restart: the first connection, the one after the drop and the one
    // after the restart.
    EXPECT_EQ(p.sim.connections(), 3);
}

TEST_P(TcpWireTest, ClosedConnectionWaitsWithSleepsInsteadOfSpinning) {
    rtl::ScopedVirtualClock clock;
    p.use_instant_reads();
    p.link().set_FIRST_COMMAND(false);
    p.link().set_REPEAT_COUNT(1);
    Reply close;
    close.kind = Reply::Kind::CloseConnection;
    close.partial_bytes = 0;
    p.sim.push(close);
    int polls = 0;
    rtl::set_message_pump([&] { ++polls; });
    const uint64_t start = clock->now_ms();
    EXPECT_FALSE(p.cmd(0x40, "", answer));
    // The zeros of the closed link are no bytes: the frame-start wait sleeps to its end.
    EXPECT_EQ(p.link().TIMEOUT_ERROR, -10525);
    EXPECT_GE(clock->now_ms() - start, 120000u);
    // At most one poll for every 10 ms of the 120000 ms wait, so 12001 in all. A loop that did not
    // sleep would run the pump far more often.
    EXPECT_LE(polls, 120000 / 10 + 1);
}

TEST(FrameStartTest, BytesThatKeepComingWithoutAFrameStartFailWithoutATimeoutCode) {
    rtl::ScopedVirtualClock clock;
    TestDriver driver(1, 9600);
    TConnector& link = *driver.SERIAL_CONNECTION;
    link.test_byte_source = [&]() -> std::optional<uint8_t> {
        // Each byte costs one virtual millisecond. A byte is always ready, so the reader has no
        // reason to sleep, and without this step the clock would stand still.
        clock->advance(1);
        return 0x16;
    };
    link.EXIT_BYTIMEVAR = 500;
    // The state after a frame 0x20 has gone out, since the driver already holds the next number
    // while it reads.
    driver.FSeqNumber = 0x21;
    EXPECT_FALSE(driver.ReadAnswer(0x4A));
    // Bytes kept coming, so no wait for a byte ran out: the read fails on its overall limit and
    // the timeout code stays 0.
    EXPECT_EQ(link.TIMEOUT_ERROR, 0);
}

// The diagnostic trace of one command.
class TraceTest : public WireTest {};
INSTANTIATE_TEST_SUITE_P(Pty, TraceTest, ::testing::Values(Transport::Pty), transport_name);

// Both attempts show the same request frame, while the answers differ: the NAK appears as the
// single byte 15, the good answer as its whole frame. A line end stands between the lines and not
// after the last.
TEST_P(TraceTest, EachAttemptAddsARequestAndAnAnswerLine) {
    p.link().set_FIRST_COMMAND(false);
    p.link().HEX_ID = "ID";
    p.sim.push(Reply::nak());
    p.sim.push(Reply::answer("A"));
    ASSERT_TRUE(p.cmd(0x4A, "", answer));
    const std::string stamp = R"(\[\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\])";
    EXPECT_TRUE(std::regex_match(p.link().HEX_INPUT.text(),
                                 std::regex("ID\\[1\\]" + stamp + " Request : 01 24 20 4A 05 30 30 39 33 03 \r\n" +
                                            "ID\\[2\\]" + stamp + " Request : 01 24 20 4A 05 30 30 39 33 03 ")))
        << p.link().HEX_INPUT.text();
    const Bytes good = testing::answer_frame(0x20, 0x4A, "A", kIdle);
    std::string good_hex;
    // Builds the expected text with the driver's own byte formatter, so a blank follows each byte
    // here as well.
    for (uint8_t b : good) TConnector::PutByte_ToHEXStr(b, good_hex, " ");
    EXPECT_TRUE(std::regex_match(p.link().HEX_ANSWER.text(), std::regex("ID\\[1\\]" + stamp + " Answer  : 15 \r\n" +
                                                                 "ID\\[2\\]" + stamp + " Answer  : " + good_hex)))
        << p.link().HEX_ANSWER.text();
}

TEST_P(TraceTest, DebugModeWritesTheTraceIntoTheDebugFolder) {
    // A fresh connector is used for the default folder, because the fixture's own link writes its
    // trace into the test's log folder.
    EXPECT_EQ(TConnector(1, 9600, 0, 0, 8).DEBUG_FOLDER, rtl::state_dir());
    p.link().set_FIRST_COMMAND(false);
    p.link().DEBUGMODE = true;
    p.sim.push(Reply::answer("HELLO"));
    ASSERT_TRUE(p.cmd(0x40, "", answer));
    const auto texts = log_texts(p.logs.path());
    // One attempt leaves four entries in this order: the request, the result of the write, the
    // answer frame and the answer text.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NE(texts[0].find("] Request : 01 24 20 40 "), std::string::npos);
    EXPECT_EQ(texts[1], "SERIAL_CONNECTION.WriteBuffer:OK");
    // LEN 0x30 is 0x20 plus 16: the 4 bytes LEN, SEQ, CMD and 0x05, the 5 letters, 0x04 and the 6
    // status bytes.
    EXPECT_NE(texts[2].find("] Answer  : 01 30 20 40 48 45 4C 4C 4F 04 "), std::string::npos);
    EXPECT_EQ(texts[3], "HELLO");
}

// Operator passwords travel in the data of commands 48, 101 and 102 and in the answer of 112.
TEST_P(TraceTest, PasswordsNeverReachTheTraceOrTheLog) {
    p.link().set_FIRST_COMMAND(false);
    p.link().DEBUGMODE = true;
    for (const int cmd : {48, 101, 102}) {
        SCOPED_TRACE(cmd);
        ASSERT_TRUE(p.cmd(cmd, "1,4242", answer));
        const std::string& trace = p.link().tmpHEX_INPUT;
        EXPECT_EQ(trace.substr(0, 6), "01 2A ");
        // Twelve characters in, after 0x01, LEN, SEQ and CMD, come the six data bytes as stars.
        // The four checksum digits are hidden as well, because they are a sum that includes the
        // hidden data.
        EXPECT_EQ(trace.substr(12), "** ** ** ** ** ** 05 ** ** ** ** 03 ");
    }
    p.sim.push(Reply::answer("3,4,Ivan,4242"));
    ASSERT_TRUE(p.cmd(112, "1", answer));
    // The caller still gets the answer in clear; only the trace and the log hide it.
    EXPECT_EQ(answer, "3,4,Ivan,4242");
    const std::string& trace = p.link().tmpHEX_ANSWER.text();
    std::string hidden_data;
    for (int i = 0; i < 13; ++i) hidden_data += "** ";
    EXPECT_EQ(trace.substr(12, hidden_data.size()), hidden_data);
    // The status bytes stay readable between the hidden data and the hidden checksum, so the trace
    // keeps its use for finding faults.
    EXPECT_NE(trace.find(" 04 80 80 80 80 80 80 05 ** ** ** ** 03 "), std::string::npos);
    // The log is searched for the password in both forms it could take, as hex bytes and as plain
    // text. The answer text is logged with one star for each of its 13 characters.
    const std::string log = read_file(LogFileName(p.logs.path()));
    EXPECT_EQ(log.find("34 32 34 32"), std::string::npos);
    EXPECT_EQ(log.find("4242"), std::string::npos);
    EXPECT_NE(log.find(std::string(13, '*')), std::string::npos);
}

}  // namespace
}  // namespace korvel::link::test
