/*
 * Builds request and answer frames and cuts requests back out of a byte stream. Both builders
 * leave the leading 01 and the final 03 out of the checksum. The reader gathers one frame at a
 * time across calls of feed(), and its good, bad and abandoned frames alike leave through
 * finish(), which empties the reader for the next one.
 */
#include "testing/frame_codec.h"

#include <algorithm>

namespace korvel::testing {
namespace {

constexpr size_t kFrameOverhead = 10;   // 01 LEN SEQ CMD .. 05 BCC(4) 03

// The subtraction wraps at 256, so a LEN of 0x20 reads as 252 data bytes; finish() later marks
// such a request invalid.
size_t data_length(uint8_t len_byte) { return static_cast<uint8_t>(len_byte - kRequestLenOffset); }

}  // namespace

// A sum of 0x01A3 is appended as 30 31 3A 33, highest nibble first.
void append_checksum(std::vector<uint8_t>& frame, size_t from) {
    uint16_t sum = 0;
    for (size_t i = from; i < frame.size(); ++i) sum = static_cast<uint16_t>(sum + frame[i]);
    for (int shift = 12; shift >= 0; shift -= 4) frame.push_back(static_cast<uint8_t>(((sum >> shift) & 0x0F) + 0x30));
}

// LEN is one byte, so it holds the true length only for up to 219 bytes of data.
std::vector<uint8_t> request_frame(uint8_t seq, uint8_t cmd, const std::string& data) {
    std::vector<uint8_t> frame{kFrameStart, static_cast<uint8_t>(data.size() + kRequestLenOffset), seq, cmd};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(kChecksumMark);
    append_checksum(frame, 1);
    frame.push_back(kFrameEnd);
    return frame;
}

std::vector<uint8_t> answer_frame(uint8_t seq, uint8_t cmd, const std::string& data, const Status& status) {
    std::vector<uint8_t> frame{kFrameStart, static_cast<uint8_t>(data.size() + kAnswerLenOffset), seq, cmd};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(kStatusMark);
    frame.insert(frame.end(), status.begin(), status.end());
    frame.push_back(kChecksumMark);
    append_checksum(frame, 1);
    frame.push_back(kFrameEnd);
    return frame;
}

std::optional<Request> RequestReader::feed(uint8_t byte) {
    if (raw_.empty()) {
        if (byte == kFrameStart) raw_.push_back(byte);
        return std::nullopt;
    }
    raw_.push_back(byte);
    if (lost_sync_) {
        if (byte == kFrameEnd) return finish(false);
        return std::nullopt;
    }
    if (raw_.size() < 2) return std::nullopt;
    const size_t n = data_length(raw_[1]);
    // With n data bytes, the byte at index n + 4 must be 05. A 03 found there instead doesn't end
    // the bad frame; only a later one does.
    if (raw_.size() == n + 5 && byte != kChecksumMark) {
        lost_sync_ = true;
        return std::nullopt;
    }
    if (raw_.size() == n + kFrameOverhead) return finish(true);
    return std::nullopt;
}

std::optional<Request> RequestReader::abandon() {
    if (raw_.empty()) return std::nullopt;
    return finish(false);
}

Request RequestReader::finish(bool well_formed) {
    Request request;
    request.raw = std::move(raw_);
    reset();
    const auto& raw = request.raw;
    // Even a bad request carries its SEQ and CMD if they arrived.
    if (raw.size() >= 3) request.seq = raw[2];
    if (raw.size() >= 4) request.cmd = raw[3];
    if (!well_formed) return request;

    const size_t n = data_length(raw[1]);
    request.data.assign(raw.begin() + 4, raw.begin() + 4 + static_cast<std::ptrdiff_t>(n));
    // Copies 01 through 05 and sums them anew; for n = 2 the received digits are at indexes 7 to
    // 10.
    std::vector<uint8_t> expected(raw.begin(), raw.begin() + 5 + static_cast<std::ptrdiff_t>(n));
    append_checksum(expected, 1);
    const bool checksum_ok = std::equal(expected.begin() + 5 + static_cast<std::ptrdiff_t>(n), expected.end(),
                                        raw.begin() + 5 + static_cast<std::ptrdiff_t>(n));
    const bool length_ok = raw[1] >= kRequestLenOffset;   // a LEN that wrapped round is no true length
    const bool seq_ok = request.seq >= kFirstSeq && request.seq <= kLastSeq;
    request.valid = checksum_ok && length_ok && seq_ok && raw.back() == kFrameEnd;
    return request;
}

}  // namespace korvel::testing
