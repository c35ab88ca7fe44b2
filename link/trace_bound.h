#pragma once
// The diagnostic traces of a link grow with every byte a printer sends; a printer or a peer that
// sends without end must not make them grow without end. A bounded trace keeps its first `head`
// characters, a note of how much was cut ("[... 5000 bytes cut ...] ") and at least its last
// `tail` characters.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// A hex trace of bytes, a cell a byte: its two hex digits and a space ("0A "), or "** " for a
// hidden byte; bounded as kAnswerTrace. The bytes are kept as they came and written out as text
// when the text is read (or, a block at a time, when many come), so that a trace no one reads
// costs no formatting.
class HexTrace {
public:
    HexTrace() = default;
    // A trace already written out.
    HexTrace(std::string text) : text_(std::move(text)) {}
    HexTrace& operator=(std::string text);

    void append(std::span<const uint8_t> bytes, bool hidden);
    void clear();
    const std::string& text() const;
    size_t size() const { return text().size(); }

private:
    static constexpr uint16_t kHidden = 0x100;
    static constexpr size_t kPendingBytes = 1024;
    mutable std::string text_;
    mutable std::vector<uint16_t> pending_;   // a byte, or kHidden
};

// The trace lines of one command's attempts (HEX_INPUT, HEX_ANSWER): for each attempt
// "<id>[<attempt>][<date> <time>] <label><bytes>", the lines after the first each led by CRLF,
// the whole bounded as kAttemptsTrace. Only a debug log or a reader wants the text, so a line
// keeps its parts and is written out when the text is read (or, a few lines at a time, when
// more attempts come).
class AttemptTrace {
public:
    struct Line {
        std::string id;  // the link's HEX_ID
        int attempt = 0;
        std::chrono::system_clock::time_point at;
        const char* label = "";
        HexTrace bytes;
    };
    static std::string text_of(const Line& line);

    void clear();
    // Adds a line and returns it.
    const Line& add(Line line);
    const std::string& text() const;

private:
    static constexpr size_t kPendingLines = 4;
    mutable std::vector<Line> pending_;
    mutable std::string text_;
};

}  // namespace korvel::link
