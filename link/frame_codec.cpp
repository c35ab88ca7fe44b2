/*
 * Turns commands into request frames and decodes answers byte by byte. request() lays out a frame
 * and closes it with check_characters() over check_sum(). An AnswerReader serves one answer:
 * feed() and feed_part() move part_ through the frame while sum_ gathers the bytes to be checked,
 * and result_ stays More until frame_ended() or fail() settles it. A frame of another request can,
 * if the policy allows, be read to its end without touching data_ or status_, after which the
 * reader starts over.
 */
#include "link/frame_codec.h"

#include <algorithm>
#include <stdexcept>

namespace korvel::link::frame {

// The >= also brings a value above the range, such as 0x80, back to 0x20.
uint8_t next_seq(uint8_t seq) { return seq >= kLastSeq ? kFirstSeq : static_cast<uint8_t>(seq + 1); }

uint16_t check_sum(std::span<const uint8_t> bytes) {
    uint16_t sum = 0;
    for (uint8_t b : bytes) sum = static_cast<uint16_t>(sum + b);
    return sum;
}

std::array<uint8_t, 4> check_characters(uint16_t sum) {
    std::array<uint8_t, 4> out{};
    // Shifts of 12, 8, 4 and 0 take the nibbles in turn: 0x01A5 becomes 30 31 3A 35, so digits
    // above 9 are sent as 3A to 3F and not as letters.
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(((sum >> (12 - 4 * i)) & 0x0F) + 0x30);
    return out;
}

std::vector<uint8_t> request(uint8_t seq, uint8_t cmd, std::string_view data) {
    if (data.size() > kMaxDataField)
        throw std::length_error("a data field of " + std::to_string(data.size()) + " bytes does not fit a frame (at most " +
                                std::to_string(kMaxDataField) + ")");
    std::vector<uint8_t> frame;
    frame.reserve(data.size() + 10);
    frame.push_back(kStart);
    frame.push_back(static_cast<uint8_t>(data.size() + kRequestLenOffset));
    frame.push_back(seq);
    frame.push_back(cmd);
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(kChecksumMark);
    // The sum leaves out the 01 but takes in the 05 already appended. Sequence 0x20 with command
    // 0x4A and no data sums 24 + 20 + 4A + 05 = 0x93, sent as 30 30 39 33.
    const auto check = check_characters(check_sum(std::span(frame).subspan(1)));
    frame.insert(frame.end(), check.begin(), check.end());
    frame.push_back(kEnd);
    return frame;
}

AnswerReader::AnswerReader(uint8_t seq, uint8_t cmd, const Policy& policy) : seq_(seq), cmd_(cmd), policy_(policy) {}

AnswerReader::Result AnswerReader::fail(Failure why) {
    failure_ = why;
    return result_ = Result::Failed;
}

AnswerReader::Result AnswerReader::feed(uint8_t b) {
    if (result_ != Result::More) return result_;
    if (part_ == Part::Start) {
        if (b == kStart) {
            part_ = Part::Length;
            return result_;
        }
        if (b == kNak) return fail(Failure::Nak);
        if (b == kBusy || !policy_.stray_byte_fails) return result_;
        return fail(Failure::StrayByte);
    }
    if (part_ == Part::Check) {
        check_value_ = check_value_ * 16 + static_cast<uint8_t>(b - 0x30);
        if (++check_read_ == 4) {
            if (check_value_ != sum_) return fail(Failure::Checksum);
            part_ = Part::End;
        }
        return result_;
    }
    if (part_ == Part::End) {
        if (b != kEnd) return fail(Failure::Frame);
        return frame_ended();
    }
    sum_ = static_cast<uint16_t>(sum_ + b);
    return take_frame_byte(b);
}

size_t AnswerReader::feed_part(std::span<const uint8_t> bytes) {
    if (result_ != Result::More || bytes.empty()) return 0;
    if (part_ != Part::Data) {
        const Part part = part_;
        size_t taken = 0;
        while (taken < bytes.size() && result_ == Result::More && part_ == part) feed(bytes[taken++]);
        return taken;
    }
    // Part::Data is entered only with a length above zero and left once data_read_ reaches it, so
    // at least one byte is taken here and none past the end of the field.
    const size_t taken = std::min(bytes.size(), data_length_ - data_read_);
    for (const uint8_t b : bytes.first(taken)) sum_ = static_cast<uint16_t>(sum_ + b);
    if (!foreign_) data_.append(reinterpret_cast<const char*>(bytes.data()), taken);
    data_read_ += taken;
    if (data_read_ == data_length_) part_ = Part::StatusMark;
    return taken;
}

// Only what can be a frame is read on: a true length (LEN below 0x2B would count more than a
// frame holds) and a sequence number a request can carry. Anything else is a damaged line, which
// fails at once as before.
bool AnswerReader::drop_foreign(Failure why, bool plausible_seq) {
    if (!policy_.foreign_frames_dropped || !true_length_ || !plausible_seq) {
        fail(why);
        return false;
    }
    foreign_ = true;
    return true;
}

// A dropped frame leaves the reader as it was before its 01.
AnswerReader::Result AnswerReader::frame_ended() {
    if (!foreign_) return result_ = Result::Done;
    // true_length_ needs no reset, since the next LEN sets it; data_ and status_ got nothing from
    // the dropped frame.
    part_ = Part::Start;
    foreign_ = false;
    sum_ = 0;
    data_length_ = data_read_ = status_read_ = 0;
    check_value_ = 0;
    check_read_ = 0;
    return result_;
}

// The summed bytes, LEN to the 05.
AnswerReader::Result AnswerReader::take_frame_byte(uint8_t b) {
    switch (part_) {
        case Part::Length:
            // The cast wraps for a LEN below the offset: 0x2E gives 3 data bytes, but 0x20 gives
            // 245. true_length_ tells the two apart for drop_foreign().
            data_length_ = static_cast<uint8_t>(b - kAnswerLenOffset);
            true_length_ = b >= kAnswerLenOffset;
            data_.reserve(data_length_);
            part_ = Part::Seq;
            break;
        case Part::Seq:
            if (policy_.sequence_must_match && b != seq_ &&
                !drop_foreign(Failure::Seq, b >= kFirstSeq && b <= kLastSeq))
                return result_;
            part_ = Part::Cmd;
            break;
        case Part::Cmd:
            // A frame already marked foreign by its sequence number may carry any command code.
            if (b != cmd_ && !foreign_ && !drop_foreign(Failure::Cmd, true)) return result_;
            // An empty field must skip Part::Data, which raises its count before comparing it and
            // so would not match a length of zero.
            part_ = data_length_ > 0 ? Part::Data : Part::StatusMark;
            break;
        case Part::Data:
            if (!foreign_) data_.push_back(static_cast<char>(b));
            if (++data_read_ == data_length_) part_ = Part::StatusMark;
            break;
        case Part::StatusMark:
            if (b != kStatusMark) return fail(Failure::Frame);
            part_ = Part::Status;
            break;
        case Part::Status:
            if (!foreign_) status_[status_read_] = b;
            if (++status_read_ == kStatusBytes) part_ = Part::ChecksumMark;
            break;
        case Part::ChecksumMark:
            if (b != kChecksumMark) return fail(Failure::Frame);
            part_ = Part::Check;
            break;
        default:
            break;
    }
    return result_;
}

}  // namespace korvel::link::frame
