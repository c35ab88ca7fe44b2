#include "link/trace_bound.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace korvel::link {
namespace {

constexpr std::string_view kNoteStart = "[... ";
constexpr std::string_view kNoteEnd = " cut ...] ";

std::string note_text(uint64_t cut, const TraceBound& bound) {
    return std::string(kNoteStart) + std::to_string(cut) + " " + bound.items + std::string(kNoteEnd);
}

struct Note {
    uint64_t cut = 0;
    size_t end = 0;   // where the tail starts
};

// The note of an earlier cut, which sits right after the head.
std::optional<Note> read_note(const std::string& trace, const TraceBound& bound) {
    if (trace.size() < bound.head || trace.compare(bound.head, kNoteStart.size(), kNoteStart) != 0) return std::nullopt;
    const char* digits = trace.data() + bound.head + kNoteStart.size();
    Note note;
    const auto [after, error] = std::from_chars(digits, trace.data() + trace.size(), note.cut);
    if (error != std::errc{}) return std::nullopt;
    const size_t end = trace.find(kNoteEnd, static_cast<size_t>(after - trace.data()));
    if (end == std::string::npos) return std::nullopt;
    note.end = end + kNoteEnd.size();
    return note;
}

}  // namespace

void append_cutting(std::string& trace, std::string_view piece, const TraceBound& bound) {
    uint64_t cut = 0;
    size_t tail_from = bound.head;
    if (const std::optional<Note> note = read_note(trace, bound)) {
        cut = note->cut;
        tail_from = note->end;
    } else if (trace.size() < bound.head) {
        const size_t fill = bound.head - trace.size();
        trace.append(piece.substr(0, fill));
        piece.remove_prefix(fill);
    }
    std::string tail = trace.substr(tail_from);
    tail += piece;
    const size_t over = tail.size() > bound.tail ? tail.size() - bound.tail : 0;
    const size_t drop = std::min(tail.size(), (over + bound.unit - 1) / bound.unit * bound.unit);
    cut += drop / bound.unit;
    trace.resize(bound.head);
    trace += note_text(cut, bound);
    trace.append(tail, drop);
}

}  // namespace korvel::link
