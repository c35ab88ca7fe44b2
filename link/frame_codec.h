#pragma once
// The printers' frame protocol without its transport: the check value, the request frame, and a
// reader of the answer frame fed one byte at a time. A base driver brings the link: it writes
// the request, feeds the reader the bytes it reads and bounds the waits.
//
//   request  01 LEN SEQ CMD data 05 BCC BCC BCC BCC 03            LEN = 0x24 + data length
//   answer   01 LEN SEQ CMD data 04 S0..S5 05 BCC BCC BCC BCC 03  LEN = 0x2B + data length
//
// BCC: the 16-bit sum of the bytes from LEN to the 05, written as four characters, most
// significant nibble first, each nibble + 0x30. Before the 01 the printer may send 0x16 (busy)
// any number of times, or 0x15 (NAK) in place of an answer.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::link::frame {

inline constexpr uint8_t kStart = 0x01;
inline constexpr uint8_t kEnd = 0x03;
inline constexpr uint8_t kStatusMark = 0x04;
inline constexpr uint8_t kChecksumMark = 0x05;
inline constexpr uint8_t kNak = 0x15;
inline constexpr uint8_t kBusy = 0x16;
inline constexpr uint8_t kFirstSeq = 0x20;
inline constexpr uint8_t kLastSeq = 0x7F;
inline constexpr uint8_t kRequestLenOffset = 0x24;
inline constexpr uint8_t kAnswerLenOffset = 0x2B;
// LEN is one byte: a request carries at most 0xFF - 0x24 data bytes, an answer 0xFF - 0x2B.
inline constexpr size_t kMaxDataField = 0xFF - kRequestLenOffset;
inline constexpr size_t kMaxAnswerData = 0xFF - kAnswerLenOffset;
inline constexpr size_t kStatusBytes = 6;

using Status = std::array<uint8_t, kStatusBytes>;

// The sequence number after `seq`: 0x20 to 0x7F, then 0x20 again.
uint8_t next_seq(uint8_t seq);

// The 16-bit sum of the bytes and its four check characters.
uint16_t check_sum(std::span<const uint8_t> bytes);
std::array<uint8_t, 4> check_characters(uint16_t sum);

// The request frame. Throws std::length_error for a data field longer than kMaxDataField.
std::vector<uint8_t> request(uint8_t seq, uint8_t cmd, std::string_view data);

// How a base driver speaks the protocol.
struct Policy {
    // The send loop sends the status command 74 before every command.
    bool status_before_command = false;
    // A byte before the 01 that is neither 0x16 nor 0x15 fails the answer at once; otherwise it
    // is passed over like a busy byte.
    bool stray_byte_fails = false;
    // The answer must carry the sequence number of the request; otherwise any is taken.
    bool sequence_must_match = true;
    // A frame of another request (another sequence number, or another command code) is read to
    // its end, as its length byte tells, checked like any answer and dropped, and the reader
    // waits for the next frame: a late answer of an earlier request is not this one's. A frame
    // that fails its checks, or whose length or sequence number no answer carries, fails the
    // answer. Otherwise another request's frame fails the answer at its first wrong byte.
    bool foreign_frames_dropped = false;
};

// Reads one answer to the request with sequence number `seq` and command `cmd`. The data field
// is kept byte for byte, zero bytes included: where a driver's answer text ends is the driver's.
class AnswerReader {
public:
    enum class Part { Start, Length, Seq, Cmd, Data, StatusMark, Status, ChecksumMark, Check, End };
    enum class Result { More, Done, Failed };
    enum class Failure { None, Nak, StrayByte, Seq, Cmd, Frame, Checksum };

    AnswerReader(uint8_t seq, uint8_t cmd, const Policy& policy);

    // Takes the next byte of the link. After Done or Failed nothing more is taken.
    Result feed(uint8_t b);
    // Takes the first bytes that belong to the current part (the whole of a data field at once)
    // and returns how many it took: at least one while the result is More.
    size_t feed_part(std::span<const uint8_t> bytes);

    // The part of the frame that the next byte belongs to.
    Part part() const { return part_; }
    // No 01 of this request's answer yet: the bytes so far were busy bytes (or passed-over stray
    // bytes, or frames of other requests, the one being read included), so the wait for the
    // frame start goes on: frames of other requests, however many, do not extend it.
    bool before_start() const { return (part_ == Part::Start || foreign_) && result_ == Result::More; }
    Result result() const { return result_; }
    Failure failure() const { return failure_; }
    // The data field and the status bytes read so far; the whole answer once Done. Nothing of a
    // dropped frame.
    const std::string& data() const { return data_; }
    const Status& status() const { return status_; }

private:
    Result fail(Failure why);
    Result take_frame_byte(uint8_t b);
    // A frame of another request: true when it is dropped; else the answer fails for `why`.
    bool drop_foreign(Failure why, bool plausible_seq);
    Result frame_ended();

    uint8_t seq_;
    uint8_t cmd_;
    Policy policy_;
    Part part_ = Part::Start;
    Result result_ = Result::More;
    Failure failure_ = Failure::None;
    uint16_t sum_ = 0;
    size_t data_length_ = 0;
    size_t data_read_ = 0;
    bool true_length_ = false;   // LEN counted the data field without wrapping
    bool foreign_ = false;   // the frame being read belongs to another request
    std::string data_;
    Status status_{};
    size_t status_read_ = 0;
    uint32_t check_value_ = 0;
    int check_read_ = 0;
};

}  // namespace korvel::link::frame
