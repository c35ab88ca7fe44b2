#pragma once
// Bytes of the template-family frame protocol as the printer side sees them: the checksum, and a
// reader that cuts request frames out of a byte stream.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "testing/printer_simulator.h"

namespace korvel::testing {

inline constexpr uint8_t kFrameStart = 0x01;
inline constexpr uint8_t kFrameEnd = 0x03;
inline constexpr uint8_t kStatusMark = 0x04;
inline constexpr uint8_t kChecksumMark = 0x05;
inline constexpr uint8_t kNak = 0x15;
inline constexpr uint8_t kBusy = 0x16;
inline constexpr uint8_t kRequestLenOffset = 0x24;
inline constexpr uint8_t kAnswerLenOffset = 0x2B;
inline constexpr uint8_t kFirstSeq = 0x20;
inline constexpr uint8_t kLastSeq = 0x7F;
// The most data bytes one answer frame carries: its LEN is one byte.
inline constexpr size_t kMaxAnswerData = 0xFF - kAnswerLenOffset;

// Appends the four checksum bytes of `frame[from..]` (16-bit sum, one nibble + 0x30 per byte).
void append_checksum(std::vector<uint8_t>& frame, size_t from);

// Cuts request frames out of a byte stream, one byte at a time. Bytes outside a frame are
// skipped. A frame is taken as long as its LEN byte says; when the byte that should close the
// data is not 0x05, the frame is bad and runs on to the next 0x03.
class RequestReader {
public:
    // Takes one byte; gives a request when it completed one (good or bad).
    std::optional<Request> feed(uint8_t byte);
    // True while a frame has begun and not ended.
    bool in_frame() const { return !raw_.empty(); }
    // Ends an unfinished frame as a bad request (the sender went quiet in the middle of it).
    std::optional<Request> abandon();
    void reset() { raw_.clear(); lost_sync_ = false; }

private:
    Request finish(bool well_formed);

    std::vector<uint8_t> raw_;
    bool lost_sync_ = false;   // the frame is bad: read on to its end byte
};

}  // namespace korvel::testing
