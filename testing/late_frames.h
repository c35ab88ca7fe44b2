#pragma once
// Answers of other requests, for the tests that show a link never takes one for its own: a late
// answer carries status bytes that must never become the driver's, and a raw reply strings
// several frames together.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "testing/printer_simulator.h"

namespace korvel::testing::late_frames {

using Bytes = std::vector<uint8_t>;

inline const Status kRight{0x80, 0x82, 0x80, 0x86, 0x80, 0x88};
inline const Status kLate{0x81, 0x81, 0x81, 0x81, 0x81, 0x81};

inline uint8_t seq_before(uint8_t seq) { return seq == 0x20 ? 0x7F : static_cast<uint8_t>(seq - 1); }

inline Reply raw_reply(std::initializer_list<Bytes> parts) {
    Reply reply;
    reply.kind = Reply::Kind::Raw;
    for (const Bytes& part : parts) reply.raw.append(part.begin(), part.end());
    return reply;
}

inline Bytes late_answer(uint8_t seq, uint8_t cmd) { return answer_frame(seq, cmd, "LATE", kLate); }

// A late answer whose data holds frame bytes (01, 03, NAK), with busy bytes around it.
inline Bytes late_answer_among_busy_bytes(const Request& r) {
    const Bytes frame = answer_frame(seq_before(r.seq), r.cmd, std::string("\x01\x03\x15", 3), kLate);
    Bytes bytes{0x16};
    bytes.insert(bytes.end(), frame.begin(), frame.end());
    bytes.insert(bytes.end(), {0x16, 0x16});
    return bytes;
}

}  // namespace korvel::testing::late_frames
