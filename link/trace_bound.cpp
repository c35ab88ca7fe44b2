/*
 * Turns the diagnostic traces of a link into text and keeps that text bounded by cutting out its
 * middle. Bytes and attempt lines wait in pending lists until the text is read or a list is full;
 * then append_bounded adds them or passes them to append_cutting. The running count of what was
 * cut lives in the trace text itself, so a further cut first reads the earlier note back.
 */
#include "link/trace_bound.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/rtl/format.h"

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
        // append_bounded comes here only when trace and piece together exceed max_size, which is
        // above head, so the piece has at least fill characters, as remove_prefix needs.
        const size_t fill = bound.head - trace.size();
        trace.append(piece.substr(0, fill));
        piece.remove_prefix(fill);
    }
    std::string tail = trace.substr(tail_from);
    tail += piece;
    const size_t over = tail.size() > bound.tail ? tail.size() - bound.tail : 0;
    // Rounded up to whole items so that no cell is split, and capped at the tail's length. When an
    // answer trace grows from empty, its 9233rd byte brings the tail to 24627 characters: over is
    // 12339, 4113 cells go, and 1024 + 4113 + 4096 bytes add up to 9233 again.
    const size_t drop = std::min(tail.size(), (over + bound.unit - 1) / bound.unit * bound.unit);
    cut += drop / bound.unit;
    trace.resize(bound.head);
    trace += note_text(cut, bound);
    trace.append(tail, drop);
}

HexTrace& HexTrace::operator=(std::string text) {
    pending_.clear();
    text_ = std::move(text);
    return *this;
}

void HexTrace::append(std::span<const uint8_t> bytes, bool hidden) {
    // Writing out the text empties pending_, which keeps the list short; a single piece above
    // kPendingBytes is still taken whole.
    if (pending_.size() + bytes.size() > kPendingBytes) text();
    if (hidden) pending_.insert(pending_.end(), bytes.size(), kHidden);
    else pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

void HexTrace::clear() {
    pending_.clear();
    text_.clear();
}

// Cell by cell, so that a cut falls where it falls when every byte is written as it comes.
const std::string& HexTrace::text() const {
    constexpr char digits[] = "0123456789ABCDEF";
    for (const uint16_t b : pending_) {
        // kHidden is 0x100, outside the byte range, and must be tested before the digit lookup:
        // 0x100 >> 4 is 16, past the last digit. 0x4A gives "4A ".
        const char cell[3] = {b == kHidden ? '*' : digits[b >> 4], b == kHidden ? '*' : digits[b & 0x0F], ' '};
        append_bounded(text_, std::string_view(cell, 3), kAnswerTrace);
    }
    pending_.clear();
    return text_;
}

std::string AttemptTrace::text_of(const Line& line) {
    const std::string number = std::to_string(line.attempt), stamp = rtl::date_time_text(line.at);
    const std::string_view label = line.label;
    std::string text;
    text.reserve(line.id.size() + number.size() + stamp.size() + label.size() + line.bytes.size() + 5);
    text.append(line.id).append("[").append(number).append("][").append(stamp).append("] ");
    text.append(label).append(line.bytes.text());
    return text;
}

void AttemptTrace::clear() {
    pending_.clear();
    text_.clear();
}

// The returned reference lasts only until the next add, clear or text, which may empty or move
// pending_. A fifth waiting line first has the other four written out.
const AttemptTrace::Line& AttemptTrace::add(Line line) {
    if (pending_.size() >= kPendingLines) text();
    pending_.push_back(std::move(line));
    return pending_.back();
}

const std::string& AttemptTrace::text() const {
    for (const Line& line : pending_) {
        if (line.attempt > 1) append_bounded(text_, "\r\n" + text_of(line), kAttemptsTrace);
        else append_bounded(text_, text_of(line), kAttemptsTrace);
    }
    pending_.clear();
    return text_;
}

}  // namespace korvel::link
