// The link of both legacy drivers against the printer simulator: sequence numbers, attempts,
// the answer checks, the status rules and the port handling.
#include <gtest/gtest.h>

#include <atomic>
#include <type_traits>

#include "legacy/uFP_Kenya.h"
#include "legacy/uSorvik.h"
#include "legacy_fixture.h"
#include "platform/serial/serial_port.h"
#include "testing/frame_codec.h"

namespace korvel::legacy::test {
namespace {

// Keeps the order in which the simulator recorded the requests, so a repeated frame shows up as
// two equal neighbours.
std::vector<uint8_t> seqs(const std::vector<Request>& requests) {
    std::vector<uint8_t> out;
    for (const Request& r : requests) out.push_back(r.seq);
    return out;
}

// For answers that are not a frame at all, such as busy bytes with nothing valid after them.
Reply raw(std::string bytes) {
    Reply r;
    r.kind = Reply::Kind::Raw;
    r.raw = std::move(bytes);
    return r;
}

// Starts from a good answer with the data "P" and changes nothing but the kind, so a rejection can
// be put down to that one defect.
Reply of_kind(Reply::Kind kind) {
    Reply r = Reply::answer("P");
    r.kind = kind;
    return r;
}

using SorvikLink = SimulatorTest<TSorvik>;
using KenyaLink = SimulatorTest<TFP_KENYA>;

// The numbers 0x20 to 0x7F are 96 values. The 96th command (index 95) therefore carries 0x7F and
// the 97th wraps round to 0x20, which is why the loop runs 97 times.
TEST_F(SorvikLink, SequenceNumbersRunRoundAndRepeatAfterABadAnswer) {
    for (int i = 0; i < 97; ++i) {
        answer("");
        ASSERT_TRUE(driver->TruncatePaper());
    }
    const auto first = seqs(requests());
    EXPECT_EQ(first.front(), 0x20);
    EXPECT_EQ(first[95], 0x7F);
    EXPECT_EQ(first[96], 0x20);

    // A NAK to 0x21 and one to the 0x7F that follows later: both are sent again with their number.
    sim.clear_requests();
    // The 97th command used 0x20, so this one starts at 0x21. The NAK makes the driver send it
    // again and the good answer ends it, which gives two requests under one number.
    reply(Reply::nak());
    answer("");
    EXPECT_TRUE(driver->TruncatePaper());
    // FSeqNumber holds the number that the next new frame will carry. Setting it puts the repeat
    // on the last value of the range, where a wrong step would show as 0x20.
    driver->FSeqNumber = 0x7F;
    reply(Reply::nak());
    answer("");
    EXPECT_TRUE(driver->TruncatePaper());
    EXPECT_EQ(seqs(requests()), (std::vector<uint8_t>{0x21, 0x21, 0x7F, 0x7F}));
}

// Makes a fixture out of the driver type, so the typed tests below run once for TSorvik and once
// for TFP_KENYA. The base depends on a template parameter, hence the this-> in front of inherited
// members.
template <class Driver>
class EveryLegacyLink : public SimulatorTest<Driver> {};
using LegacyDrivers = ::testing::Types<TSorvik, TFP_KENYA>;
TYPED_TEST_SUITE(EveryLegacyLink, LegacyDrivers);

// A command that gets no good answer sends one frame on every attempt, under one number, and the
// next command goes out under the next number (0x20 after 0x7F): a printer that knows a repeat
// by its number alone would answer a command under the old number with the old answer.
TYPED_TEST(EveryLegacyLink, OnlyTheRepeatsOfAFrameWithoutAnswerCarryItsNumber) {
    struct Case {
        const char* name;
        // The number forced on the failing command; next is the one the following good command
        // must carry.
        uint8_t first;
        bool silent;
        Reply failure;   // of every attempt, when not silent
        uint8_t next;
    };
    // The rows start at numbers far apart, so a number left over from the row before cannot pass
    // by chance: the first row ends with 0x21 used, the second begins at 0x50.
    const Case cases[] = {
        {"refused", 0x20, false, Reply::nak(), 0x21},
        {"damaged", 0x50, false, of_kind(Reply::Kind::BadChecksum), 0x51},
        {"under another number", 0x66, false, of_kind(Reply::Kind::WrongSeq), 0x67},
        {"silent", 0x33, true, {}, 0x34},
        {"refused under the last number", 0x7F, false, Reply::nak(), 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The requests of the previous row must go, because the checks below count and index from
        // the start of the list.
        this->sim.clear_requests();
        this->driver->FSeqNumber = c.first;
        // Silence needs its own helper: it also marks the request for the clock, whose time passes
        // only while the number of the silenced request equals the number of attempts started. A
        // plain silent reply would leave the driver waiting.
        if (c.silent)
            this->silence(LegacyLink::kAttempts);
        else
            for (int i = 0; i < LegacyLink::kAttempts; ++i) this->reply(c.failure);
        EXPECT_FALSE(this->driver->TruncatePaper());
        this->answer("");
        EXPECT_TRUE(this->driver->TruncatePaper());
        const auto sent = this->requests();
        // Four failed attempts and the one good command make five. The test must stop here on
        // another count, since sent[4] is read below.
        ASSERT_EQ(sent.size(), 5u);
        EXPECT_EQ(sent[0].seq, c.first);
        // Compares the frames byte for byte, not just their numbers, so a repeat built anew with
        // different contents would be noticed.
        for (int i = 1; i < LegacyLink::kAttempts; ++i) EXPECT_EQ(sent[i].raw, sent[0].raw) << "attempt " << i + 1;
        EXPECT_EQ(sent[4].seq, c.next);
    }
}

// The port goes once the first attempt's answer has failed, so the attempts that remain send
// nothing (the Sorvik line gives up the command): the next command still goes out under a new
// number.
TYPED_TEST(EveryLegacyLink, APortLostAfterAFailedAnswerLeavesTheOldNumberBehindToo) {
    // In its normal mode TSorvik keeps the port open and would never notice the changed mapping.
    // TFP_KENYA opens the port around each attempt unless accelerated, so it needs no setting.
    if constexpr (std::is_same_v<TypeParam, TSorvik>) this->driver->MORE_INSTANCES = true;   // open each attempt
    // The simulator's device path is looked up while COM 5 still leads to it, because the mapping
    // has to be restored later.
    const std::string device = serial::resolve_port_name("COM" + std::to_string(kComPort));
    const std::string gone = (this->world.dir() / "gone").string();
    std::atomic<bool> moved{false};
    // Takes the place of the fixture's trace, which reports silences to the clock; that is
    // acceptable here because no reply in this test is silent. The exchange lets the first
    // arriving frame alone move the port.
    this->sim.set_trace([&](char direction, const std::vector<uint8_t>&) {
        if (direction != '>' || moved.exchange(true)) return;
        // The registry value is named after the device and holds the COM number, so a device has
        // one number at a time. Giving the simulator's device COM 6 takes COM 5 away from it, and
        // COM 5 can then be given to the missing path.
        this->world.map_com_port(kComPort + 1, device);   // before the printer answers
        this->world.map_com_port(kComPort, gone);
    });
    this->reply(Reply::nak());
    // Both ways of failing are accepted: TSorvik lets the exception of the failed open out of the
    // command, while TFP_KENYA counts it as a failed attempt and returns false.
    try {
        EXPECT_FALSE(this->driver->TruncatePaper());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error openning.");
    }
    // The trace refers to local variables of this test, while the simulator runs on until the
    // fixture is destroyed, so it has to be removed before they go out of scope.
    this->sim.set_trace({});
    // The same exchange backwards: the missing path moves to COM 7 first, so that COM 5 belongs to
    // the simulator's device alone when it is given back.
    this->world.map_com_port(kComPort + 2, gone);
    this->world.map_com_port(kComPort, device);
    this->answer("");
    EXPECT_TRUE(this->driver->TruncatePaper());
    // Two requests in all: the refused one under 0x20 and the new command under 0x21. The attempts
    // made without a port put nothing on the line.
    EXPECT_EQ(seqs(this->requests()), (std::vector<uint8_t>{0x20, 0x21}));
}

// A broken answer is asked for again under the same number: the printer answers without running
// the command again.
TEST_F(SorvikLink, BrokenAnswersAreAskedAgainUnderTheSameNumber) {
    // Three defects of an otherwise complete frame: its checksum, its sequence number and its
    // command code. Each must cost one attempt and no more.
    const Reply::Kind broken[] = {Reply::Kind::BadChecksum, Reply::Kind::WrongSeq, Reply::Kind::WrongCmd};
    for (Reply::Kind kind : broken) {
        sim.clear_requests();
        reply(of_kind(kind));
        answer("P");
        EXPECT_TRUE(driver->TruncatePaper()) << static_cast<int>(kind);
        const auto s = seqs(requests());
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0], s[1]);
    }
    // A frame that does not start with 01, after busy bytes.
    sim.clear_requests();
    // 0x16 is the busy byte. The two of them are skipped, and the 0x02 that follows stands where
    // the 01 of a frame belongs, so the attempt fails and the command is repeated.
    reply(raw("\x16\x16\x02"));
    answer("P");
    EXPECT_TRUE(driver->TruncatePaper());
    EXPECT_EQ(requests().size(), 2u);
}

// A NAK brings neither status bytes nor a read error, so the code stays -1 and the text empty.
// Callers can tell this from silence, which leaves a text.
TEST_F(SorvikLink, FourBadAnswersFailWithoutAText) {
    for (int i = 0; i < 4; ++i) reply(Reply::nak());
    EXPECT_FALSE(driver->TruncatePaper());
    EXPECT_EQ(requests().size(), 4u);
    EXPECT_EQ(driver->LastErrorCode(), -1);
    EXPECT_EQ(driver->LastErrorMessage(), "");
}

// The four time-outs pass on the virtual clock. Each attempt sends one request, so attempt and
// request numbers stay equal, as the clock needs in order to see the silence.
TEST_F(SorvikLink, SilenceEndsEachAttemptByTheReadTimeout) {
    silence(4);
    EXPECT_FALSE(driver->TruncatePaper());
    EXPECT_EQ(requests().size(), 4u);
    EXPECT_EQ(driver->LastErrorMessage(), "Error reading byte.");
}

// 500 busy bytes before a good frame are still accepted on the first attempt. One byte more than
// kMaxBusyBytes ends the attempt, and after four such attempts the command fails with a text of
// its own.
TEST_F(SorvikLink, BusyBytesAreTakenUpToTheirBound) {
    Reply busy = Reply::answer("P");
    busy.busy_bytes = 500;
    reply(busy);
    EXPECT_TRUE(driver->TruncatePaper());
    sim.clear_requests();
    for (int i = 0; i < 4; ++i) reply(raw(std::string(LegacyLink::kMaxBusyBytes + 1, '\x16')));
    EXPECT_FALSE(driver->TruncatePaper());
    EXPECT_EQ(requests().size(), 4u);
    EXPECT_EQ(driver->LastErrorMessage(), "The printer stays busy.");
}

TEST_F(SorvikLink, AnErrorAnswerIsNotSentAgain) {
    driver->PrinterInfo.PrnModel = 8;
    // The codes in these tests follow from the position of the status bit, byte times ten plus
    // bit: S1.2 gives 12. S0.5 is set as well, but the more specific bit decides the code.
    answer("", {0xA0, 0x84, 0x80, 0x80, 0x80, 0x80});   // S0.5 and S1.2
    EXPECT_FALSE(driver->TruncatePaper());
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(driver->LastErrorCode(), 12);
    EXPECT_EQ(driver->LastErrorMessage(), "Emergency RAM clearance!");
}

// The limit is checked from both sides: 220 bytes fail before anything is sent, 219 go out whole.
TEST_F(SorvikLink, ADataFieldNoFrameCarriesIsRefusedBeforeSending) {
    std::string text(220, 'x'), out;
    EXPECT_FALSE(driver->CUSTOM_CMD_1(42, text, out));
    EXPECT_EQ(driver->LastErrorMessage(), "A data field of 220 bytes does not fit a frame (at most 219).");
    EXPECT_TRUE(requests().empty());
    text.resize(219);
    // Scripted only now, because the refused command sends nothing and would have left the reply
    // in the queue for a later request.
    answer("P");
    EXPECT_TRUE(driver->CUSTOM_CMD_1(42, text, out));
    EXPECT_EQ(last().data.size(), 219u);
}

// With MORE_INSTANCES set the port must be released after a failed command as well as after a good
// one, or another program could not use it. The four NAKs cover the failing way out.
TEST_F(SorvikLink, SharedPortModeClosesAfterEveryCommand) {
    answer("");
    EXPECT_TRUE(driver->TruncatePaper());
    EXPECT_TRUE(driver->Active());   // normal mode keeps it
    driver->MORE_INSTANCES = true;
    answer("");
    EXPECT_TRUE(driver->TruncatePaper());
    EXPECT_FALSE(driver->Active());
    for (int i = 0; i < 4; ++i) reply(Reply::nak());
    EXPECT_FALSE(driver->TruncatePaper());
    EXPECT_FALSE(driver->Active());
}

TEST_F(SorvikLink, APortThatCannotBeOpenedRaisesOutOfTheCommand) {
    world.map_com_port(kComPort + 1, (world.dir() / "gone").string());
    // A plain driver that does not report its attempts to the clock. That does no harm, as its
    // port never opens and no time-out has to pass.
    TSorvik other(kComPort + 1, 9600, 0, 0, 8);
    try {
        other.TruncatePaper();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error openning.");
    }
    // The exception carries a short fixed text; the reason, with port name and device path, is
    // kept in the driver and must still be readable after the throw.
    EXPECT_EQ(other.LastErrorMessage(), "COM" + std::to_string(kComPort + 1) + " (" + (world.dir() / "gone").string() +
                                            "): no such device; check that the printer is connected and that this "
                                            "is its port")
        << "the client reads why";
}

// One status answer for one model, and what the driver must make of it: the command's result, the
// error code and its text.
struct StatusCase {
    int model;
    Status status;
    bool result;
    int code;
    const char* text;
};

// The same bits mean different things by model: S0.5 alone is error 1008 on model 5 and no error
// on 15 and 0. A specific bit goes before it, so S1.1 gives 11. One driver runs through the rows,
// so a good row after a failed one also shows that code and text are reset.
TEST_F(SorvikLink, StatusRulesOfTheModels) {
    const StatusCase cases[] = {
        {9, {0xB0, 0x80, 0x80, 0x80, 0x80, 0x80}, false, 4, "Physical error in the printing device!"},
        {5, {0xA0, 0x80, 0x80, 0x80, 0x80, 0x80}, false, 1008, "General error - type #"},
        {5, {0xA0, 0x82, 0x80, 0x80, 0x80, 0x80}, false, 11, "Command not allowed in this context!"},
        {15, {0xA0, 0x80, 0x80, 0x80, 0x80, 0x80}, true, -1, ""},
        {3, {0x80, 0x80, 0x80, 0x80, 0xA0, 0x81}, false, 50, "Fiscal memory is set in read-only mode!"},
        {3, {0x80, 0x80, 0x80, 0x80, 0xA0, 0x80}, true, -1, ""},
        {10, {0x80, 0x80, 0x84, 0x80, 0x80, 0x80}, false, 1005, "End of KLEN."},
        // Models 0 and 1 take the generic rule without the general error.
        {0, {0xA0, 0x80, 0x80, 0x80, 0x80, 0x80}, true, -1, ""},
        {1, {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80}, false, 0, "Syntax error in data"},
        {0, kGood, true, -1, ""},
    };
    for (const StatusCase& c : cases) {
        driver->PrinterInfo.PrnModel = c.model;
        answer("", c.status);
        EXPECT_EQ(driver->TruncatePaper(), c.result) << c.model;
        EXPECT_EQ(driver->LastErrorCode(), c.code) << c.model;
        EXPECT_EQ(driver->LastErrorMessage(), c.text) << c.model;
    }
    driver->SetLastErrorCode(7);
    EXPECT_EQ(driver->LastErrorMessage(), "Unknown error!");
}

// The first answer fills the buffer so that leftovers would show: position 3 lies inside its five
// characters. The text of an empty answer is one zero character, not an empty string.
TEST_F(SorvikLink, AnswerWithoutDataLeavesTheAnswerEmpty) {
    answer("12,34");
    EXPECT_TRUE(driver->TruncatePaper());
    answer("");
    EXPECT_TRUE(driver->TruncatePaper());
    EXPECT_EQ(driver->Get_FAnswer2AnsiString(), std::string(1, '\0'));
    EXPECT_EQ(driver->FAnswer[0], 0);
    EXPECT_EQ(driver->FAnswer[3], 0);
}

// A good frame whose data holds a zero byte is taken once; its text ends at that byte.
TEST_F(SorvikLink, AnswerWithAZeroByteGivesTheTextUpToThatByte) {
    // The literal is split because "\034" would be read as a single octal character. The length 5
    // is given because a plain C string would end at the zero byte.
    answer(std::string("12\0" "34", 5));
    EXPECT_TRUE(driver->TruncatePaper());
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(driver->Get_FAnswer2AnsiString(), "12");
}

// GetStatus succeeds although S0.0 reports a syntax error, since its purpose is to hand the status
// bytes to the caller. The same bytes make TruncatePaper fail.
TEST_F(KenyaLink, TheStatusCommandIsNeverEvaluated) {
    driver->PrinterInfo = {3, 5};
    answer("", {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80});
    uint8_t s[6];
    EXPECT_TRUE(driver->GetStatus(false, s[0], s[1], s[2], s[3], s[4], s[5]));
    EXPECT_EQ(s[0], 0xA1);
    // Any other command fails with the code, once: the printer answered.
    answer("", {0xA1, 0x80, 0x80, 0x80, 0x80, 0x80});
    EXPECT_FALSE(driver->TruncatePaper());
    EXPECT_EQ(requests().size(), 2u);
    EXPECT_EQ(driver->LastErrorCode(), 0);
    EXPECT_EQ(driver->LastErrorMessage(), "Syntax error in data");
    // S0.4, S0.5 and S1.2 are set together, and the text is that of S1.2. S0.5 alone, in the next
    // answer, is no error for this driver, unlike TSorvik on model 5.
    answer("", {0xB0, 0x84, 0x80, 0x80, 0x80, 0x80});
    EXPECT_FALSE(driver->TruncatePaper());
    EXPECT_EQ(driver->LastErrorMessage(), "Emergency RAM clearance!");
    answer("", {0xA0, 0x80, 0x80, 0x80, 0x80, 0x80});
    EXPECT_TRUE(driver->TruncatePaper());
}

// Code 1000 is stored as given, but this driver has no text for it where TSorvik has one. Nothing
// is sent here; the codes are set by hand. The expected texts are matched letter for letter,
// spelling included.
TEST_F(KenyaLink, KnowsTheTextsOfTheCodesUpTo52) {
    driver->SetLastErrorCode(52);
    EXPECT_EQ(driver->LastErrorMessage(), "Daily report not completed sucessfully!");
    driver->SetLastErrorCode(1000);
    EXPECT_EQ(driver->LastErrorCode(), 1000);
    EXPECT_EQ(driver->LastErrorMessage(), "Unknown error!");
    TSorvik sorvik(kComPort, 9600, 0, 0, 8);
    sorvik.SetLastErrorCode(1000);
    EXPECT_EQ(sorvik.LastErrorMessage(), "General error! (#)");
    sorvik.SetLastErrorCode(7);
    EXPECT_EQ(sorvik.LastErrorMessage(), "Unknown error!");
}

TEST_F(KenyaLink, PortIsOpenedAroundEveryAttemptUnlessAccelerated) {
    answer("");
    EXPECT_TRUE(driver->TruncatePaper());
    EXPECT_FALSE(driver->Active());
    driver->AccelerateComPort = true;
    answer("");
    answer("");
    EXPECT_TRUE(driver->TruncatePaper());
    // An unchanged handle across two commands shows that the port stayed open between them. Both
    // answers are queued beforehand.
    const int handle = driver->Handle();
    EXPECT_TRUE(driver->TruncatePaper());
    EXPECT_EQ(driver->Handle(), handle);
    EXPECT_TRUE(driver->CLOSE_CONNECTION());
    // Closing a port that is already closed also counts as success.
    EXPECT_TRUE(driver->CLOSE_CONNECTION());
    EXPECT_TRUE(driver->OPEN_CONNECTION());
}

// The counterpart of the TSorvik test above: a missing device makes each call return false, and an
// exception here would fail the test.
TEST_F(KenyaLink, APortThatCannotBeOpenedCostsAnAttemptAndRaisesNothing) {
    world.map_com_port(kComPort + 1, (world.dir() / "gone").string());
    TFP_KENYA other(kComPort + 1, 9600, 0, 0, 8);
    EXPECT_FALSE(other.OPEN_CONNECTION());
    EXPECT_FALSE(other.TruncatePaper());
    std::u16string in, out;
    EXPECT_FALSE(other.CUSTOM_CMD_1(45, in, out));
}

// 32 and 128 lie just outside the accepted codes and 127 is the highest one inside. A refused code
// empties the output and sends nothing. The letter U+00E9 travels as the single byte 0xE9 both
// ways.
TEST_F(KenyaLink, RawCommandCodes) {
    std::u16string in, out = u"old";
    EXPECT_FALSE(driver->CUSTOM_CMD_1(32, in, out));
    EXPECT_EQ(out, u"");
    EXPECT_FALSE(driver->CUSTOM_CMD_1(128, in, out));
    EXPECT_TRUE(requests().empty());
    answer("P\xE9");
    in.assign(1, u'\u00E9');
    EXPECT_TRUE(driver->CUSTOM_CMD_1(127, in, out));
    EXPECT_EQ(out, u"P\u00E9");
    EXPECT_EQ(last().data, "\xE9");   // code page 1252
    EXPECT_EQ(last().cmd, 127);
}

}  // namespace
}  // namespace korvel::legacy::test
