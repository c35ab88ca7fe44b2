#pragma once
// The diagnostic traces of a link grow with every byte a printer sends; a printer or a peer that
// sends without end must not make them grow without end. A bounded trace keeps its first `head`
// characters, a note of how much was cut ("[... 5000 bytes cut ...] ") and at least its last
// `tail` characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace korvel::link {

struct TraceBound {
    size_t head;          // characters kept from the start
    size_t tail;          // characters kept at least from the end
    size_t unit;          // characters of one counted item, never split
    const char* items;    // what the note counts
    // The most characters a bounded trace holds.
    constexpr size_t max_size() const { return head + kNoteRoom + 2 * tail; }
    static constexpr size_t kNoteRoom = 48;
};

// The answer trace of one attempt (tmpHEX_ANSWER, three characters a byte): its first KiB and at
// least its last 4 KiB of bytes.
inline constexpr TraceBound kAnswerTrace{3 * 1024, 3 * 4096, 3, "bytes"};
// The trace lines of all attempts of one command (HEX_INPUT, HEX_ANSWER).
inline constexpr TraceBound kAttemptsTrace{64 * 1024, 64 * 1024, 1, "characters"};

// The append of a piece that would take the trace past its bound: cuts the middle.
void append_cutting(std::string& trace, std::string_view piece, const TraceBound& bound);

inline void append_bounded(std::string& trace, std::string_view piece, const TraceBound& bound) {
    if (trace.size() + piece.size() <= bound.max_size()) trace.append(piece);
    else append_cutting(trace, piece, bound);
}

}  // namespace korvel::link
