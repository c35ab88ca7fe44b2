// The transport-free frame codec: request frames byte for byte, the length bound, and the
// answer reader fed byte by byte, or a part at a time, under each policy.
#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/frame_codec.h"
#include "testing/printer_simulator.h"

namespace korvel::link::frame {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(FrameCodecRequest, IsBuiltByteForByte) {
    // The length byte is 0x20 plus the count of bytes from itself through 0x05: here 5, so 0x25.
    // The check value sums those same bytes, 0x25 + 0x20 + 0x4A + 0x58 + 0x05 = 0xEC, and goes out
    // as four hex digits, each added to 0x30: 0x30 0x30 0x3E 0x3C.
    EXPECT_EQ(request(0x20, 0x4A, "X"), (Bytes{0x01, 0x25, 0x20, 0x4A, 0x58, 0x05, 0x30, 0x30, 0x3E, 0x3C, 0x03}));
    // Without data the count falls to 4 and the sum to 0x93, but the frame keeps all its other
    // fields.
    EXPECT_EQ(request(0x20, 0x4A, ""), (Bytes{0x01, 0x24, 0x20, 0x4A, 0x05, 0x30, 0x30, 0x39, 0x33, 0x03}));
}

TEST(FrameCodecRequest, CarriesAtMostWhatOneLengthByteCounts) {
    const Bytes longest = request(0x21, 0x31, std::string(kMaxDataField, 'a'));
    EXPECT_EQ(longest[1], 0xFF);
    // The ten bytes around the data are the start, length, sequence, command, 0x05, four check
    // digits and the end. Four of them are counted in the length byte, so 0xFF leaves room for
    // 0xFF - 0x24 = 219 data bytes.
    EXPECT_EQ(longest.size(), kMaxDataField + 10);
    EXPECT_THROW(request(0x21, 0x31, std::string(kMaxDataField + 1, 'a')), std::length_error);
}

TEST(FrameCodecSequence, RunsFrom20To7FAndWraps) {
    EXPECT_EQ(next_seq(0x20), 0x21);
    EXPECT_EQ(next_seq(0x7E), 0x7F);
    EXPECT_EQ(next_seq(0x7F), 0x20);
}

// Everything a caller can observe after a read. The defaulted comparison covers every field, so
// two ways of feeding agree only if they also stopped on the same byte.
struct Fed {
    AnswerReader::Result result;
    AnswerReader::Failure failure;
    std::string data;
    Status status;
    size_t taken;   // bytes the reader took
    bool operator==(const Fed&) const = default;
};

Fed fed_of(const AnswerReader& reader, size_t taken) {
    return {reader.result(), reader.failure(), reader.data(), reader.status(), taken};
}

Fed feed_all(const Bytes& bytes, const Policy& policy, uint8_t seq = 0x2A, uint8_t cmd = 0x31) {
    AnswerReader reader(seq, cmd, policy);
    size_t taken = 0;
    // The index moves on before the result is looked at, so the byte that ends the read is counted
    // in taken.
    while (taken < bytes.size() && reader.feed(bytes[taken++]) == AnswerReader::Result::More) {
    }
    return fed_of(reader, taken);
}

// The same bytes fed a part at a time, as a link hands over what it has buffered.
Fed feed_by_parts(const Bytes& bytes, const Policy& policy) {
    // Sequence and command are fixed to the defaults of feed_all and answer; comparing the two
    // feeders makes sense only when feed_all is called with those defaults.
    AnswerReader reader(0x2A, 0x31, policy);
    size_t taken = 0;
    while (taken < bytes.size() && reader.result() == AnswerReader::Result::More) {
        const AnswerReader::Part part = reader.part();
        const size_t n = reader.feed_part(std::span(bytes).subspan(taken));
        // The loop advances only by what feed_part reports, so each call has to take at least one
        // byte.
        EXPECT_GT(n, 0u);
        taken += n;
        if (reader.result() == AnswerReader::Result::More && taken < bytes.size()) {
            // With input left over, one call must finish the part it began. For 0x16 0x16 0x16
            // 0x01 it has to get past the whole busy run, since stopping earlier would leave the
            // reader in the same part.
            EXPECT_NE(reader.part(), part);
        }
    }
    return fed_of(reader, taken);
}

// The tests for status repeat these six bytes literally, so a change here has to be made there
// too.
Bytes answer(const std::string& data, uint8_t seq = 0x2A, uint8_t cmd = 0x31) {
    return testing::answer_frame(seq, cmd, data, {0x80, 0x82, 0x80, 0x86, 0x80, 0x88});
}

Bytes with_prefix(Bytes prefix, const Bytes& frame) {
    prefix.insert(prefix.end(), frame.begin(), frame.end());
    return prefix;
}

// Busy bytes (0x16) and a NAK (0x15) do not count as stray: even this policy passes over the first
// and reports the second as its own failure.
constexpr Policy kStrict{.status_before_command = true, .stray_byte_fails = true, .sequence_must_match = true};
constexpr Policy kLenient{.status_before_command = false, .stray_byte_fails = false, .sequence_must_match = true};

TEST(FrameCodecAnswerReader, ReadsTheDataAndStatusOfAWellFormedAnswer) {
    AnswerReader reader(0x2A, 0x31, kStrict);
    AnswerReader::Result result = AnswerReader::Result::More;
    for (uint8_t b : answer("P,12.50")) result = reader.feed(b);
    EXPECT_EQ(result, AnswerReader::Result::Done);
    EXPECT_EQ(reader.data(), "P,12.50");
    EXPECT_EQ(reader.status(), (Status{0x80, 0x82, 0x80, 0x86, 0x80, 0x88}));
    EXPECT_EQ(reader.feed(0x01), AnswerReader::Result::Done) << "nothing is taken after the end";
}

TEST(FrameCodecAnswerReader, JudgesEachDamage) {
    using R = AnswerReader::Result;
    using F = AnswerReader::Failure;
    Bytes bad_check = answer("12");
    // Flipping the lowest bit of the last check digit keeps it within 0x30 to 0x3F, so the frame
    // still has the right shape and only the sum disagrees.
    bad_check[bad_check.size() - 2] ^= 0x01;
    Bytes bad_end = answer("12");
    bad_end.back() = 0x04;
    Bytes no_status_mark = answer("12");
    // Four bytes precede the data and "12" fills indexes 4 and 5, so index 6 holds the mark
    // between data and status.
    no_status_mark[6] = 0x05;
    const Bytes whole = answer("12");
    const Bytes unfinished(whole.begin(), whole.begin() + 8);
    // Running out of input is not a failure: the unfinished frame stays at More with no failure
    // set.
    const struct {
        const char* what;
        Bytes bytes;
        Policy policy;
        R result;
        F failure;
    } cases[] = {
        {"busy bytes first", with_prefix({0x16, 0x16, 0x16}, answer("12")), kStrict, R::Done, F::None},
        {"a NAK", {0x16, 0x15}, kStrict, R::Failed, F::Nak},
        {"a stray byte, strict", with_prefix({0x16, 0x41}, answer("12")), kStrict, R::Failed, F::StrayByte},
        {"a stray byte, lenient", with_prefix({0x41, 0x00}, answer("12")), kLenient, R::Done, F::None},
        {"another sequence number", answer("12", 0x2B), kStrict, R::Failed, F::Seq},
        {"any sequence number", answer("12", 0x2B), {.sequence_must_match = false}, R::Done, F::None},
        {"another command", answer("12", 0x2A, 0x32), kStrict, R::Failed, F::Cmd},
        {"a wrong check value", bad_check, kStrict, R::Failed, F::Checksum},
        {"a wrong end byte", bad_end, kStrict, R::Failed, F::Frame},
        {"no status mark", no_status_mark, kStrict, R::Failed, F::Frame},
        {"an unfinished frame", unfinished, kStrict, R::More, F::None},
    };
    for (const auto& c : cases) {
        const Fed fed = feed_all(c.bytes, c.policy);
        EXPECT_EQ(fed.result, c.result) << c.what;
        EXPECT_EQ(fed.failure, c.failure) << c.what;
        EXPECT_EQ(feed_by_parts(c.bytes, c.policy), fed) << c.what;
    }
    // A zero byte is data like any other: the field comes whole.
    const Fed zero_in_data = feed_all(answer(std::string("AB\0CD", 5)), kStrict);
    EXPECT_EQ(zero_in_data.result, R::Done);
    // The explicit length matters on both sides: without it each string would end at the zero as
    // "AB", and the test would pass without a zero in the data.
    EXPECT_EQ(zero_in_data.data, std::string("AB\0CD", 5));
}

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A frame of another request is read to the end its length byte gives and dropped; the reader
// then takes this request's answer, and nothing of the dropped frame shows.
TEST(FrameCodecAnswerReader, DropsAFrameOfAnotherRequestWholeAndTakesTheNextOne) {
    using R = AnswerReader::Result;
    using F = AnswerReader::Failure;
    constexpr Policy kDropping{
        .stray_byte_fails = true, .sequence_must_match = true, .foreign_frames_dropped = true};
    // Differs from the status in answer() at every position, so any byte left over from a dropped
    // frame would show in the comparison.
    const Status other_status{0x81, 0x81, 0x81, 0x81, 0x81, 0x81};
    const Bytes right = answer("P,12.50");
    const Bytes old_answer = testing::answer_frame(0x29, 0x31, "OLD", other_status);
    // Frame bytes inside the data field: only the length byte tells where this frame ends.
    const Bytes framing_data = testing::answer_frame(0x29, 0x30, std::string("\x01\x03\x05\x04", 4), other_status);
    Bytes damaged = old_answer;
    // Being foreign does not excuse a frame from the check: this one must fail with Checksum, not
    // be dropped.
    damaged[damaged.size() - 2] ^= 0x01;
    // In the doubled start, the second 0x01 lands where the length belongs and the real length
    // byte is read as the sequence number, hence Seq. Sequence 0x10 lies below the 0x20 to 0x7F
    // that next_seq runs through, so that frame is refused instead of dropped.
    const struct {
        const char* what;
        Bytes bytes;
        R result;
        F failure;
        std::string data;
    } cases[] = {
        {"another sequence number", joined({old_answer, right}), R::Done, F::None, "P,12.50"},
        {"another command", joined({answer("OLD", 0x2A, 0x30), right}), R::Done, F::None, "P,12.50"},
        {"frame bytes in its data", joined({framing_data, right}), R::Done, F::None, "P,12.50"},
        {"two of them and busy bytes", joined({{0x16}, old_answer, {0x16, 0x16}, framing_data, right}), R::Done,
         F::None, "P,12.50"},
        {"one without data", joined({answer("", 0x29), right}), R::Done, F::None, "P,12.50"},
        {"a damaged one", joined({damaged, right}), R::Failed, F::Checksum, ""},
        // A line that damages frames is not read on for the length of a frame it may not be.
        {"a doubled frame start", joined({{0x01}, right}), R::Failed, F::Seq, ""},
        {"a sequence number no request carries", joined({answer("OLD", 0x10), right}), R::Failed, F::Seq, ""},
        {"a stray byte after it", joined({old_answer, {0x41}, right}), R::Failed, F::StrayByte, ""},
    };
    for (const auto& c : cases) {
        const Fed fed = feed_all(c.bytes, kDropping);
        EXPECT_EQ(fed.result, c.result) << c.what;
        EXPECT_EQ(fed.failure, c.failure) << c.what;
        EXPECT_EQ(fed.data, c.data) << c.what;
        if (c.result == R::Done) {
            EXPECT_EQ(fed.status, (Status{0x80, 0x82, 0x80, 0x86, 0x80, 0x88})) << c.what;
            // Done has to come on the very last byte, which shows that each dropped frame was
            // consumed to its exact end. Failing cases stop early, so they are left out here.
            EXPECT_EQ(fed.taken, c.bytes.size()) << c.what;
        }
        EXPECT_EQ(feed_by_parts(c.bytes, kDropping), fed) << c.what;
    }

    // A dropped frame alone: the reader waits for the start of this request's answer again.
    AnswerReader reader(0x2A, 0x31, kDropping);
    // Even the end byte of the dropped frame must return More, or a caller would take the old
    // answer for its own.
    for (uint8_t b : old_answer) EXPECT_EQ(reader.feed(b), R::More);
    EXPECT_TRUE(reader.before_start());
    EXPECT_EQ(reader.data(), "");
    // Data and status are both back to empty, as in a reader that has taken nothing.
    EXPECT_EQ(reader.status(), Status{});
}

TEST(FrameCodecAnswerReader, TakesTheLongestAnswerAndAnEmptyOne) {
    const Bytes longest = answer(std::string(kMaxAnswerData, 'z'));
    EXPECT_EQ(feed_all(longest, kStrict).data, std::string(kMaxAnswerData, 'z'));
    EXPECT_EQ(feed_by_parts(longest, kStrict), feed_all(longest, kStrict));
    const Fed empty = feed_all(answer(""), kStrict);
    // Empty data alone would prove little, because a failed read leaves it empty as well.
    EXPECT_EQ(empty.result, AnswerReader::Result::Done);
    EXPECT_EQ(empty.data, "");
}

TEST(FrameCodecAnswerReader, KnowsWhileItWaitsForTheStart) {
    AnswerReader reader(0x20, 0x4A, kStrict);
    EXPECT_TRUE(reader.before_start());
    reader.feed(0x16);
    // A busy byte leaves the reader waiting; only the 0x01 below counts as the start.
    EXPECT_TRUE(reader.before_start());
    reader.feed(0x01);
    EXPECT_FALSE(reader.before_start());
}

}  // namespace
}  // namespace korvel::link::frame
