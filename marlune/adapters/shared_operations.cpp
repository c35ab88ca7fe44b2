/*
 * Printer operations and conversions that do not depend on which server is behind the
 * ServerInterface. Status bits are read from the last answer and mapped to results or flags by
 * tables the caller supplies. Printing and fresh status reads make server calls, whose
 * ServerCallFailed passes through to the caller; the remaining helpers only convert values.
 */
#include "marlune/adapters/shared_operations.h"

#include <algorithm>
#include <cstdint>

#include "marlune/adapters/number_text.h"
#include "platform/opos/result_codes.h"

namespace korvel::marlune {

using printer_status::kBitsPerByte;
using printer_status::kStatusBytes;

// A position out of range reads as clear, so a rule that waits for a clear bit would match it.
bool StatusBits::operator()(int byte, int bit) const {
    if (byte < 0 || byte >= kStatusBytes || bit < 0 || bit >= kBitsPerByte) return false;
    return (bytes_[static_cast<size_t>(byte)] >> bit) & 1u;
}

// The order of the rules is their priority: when two match, the earlier one gives the result. 0
// means that none matched.
int32_t first_matching_rule(const StatusBits& status, std::span<const StatusRule> rules) {
    for (const StatusRule& rule : rules) {
        if (status(rule.byte, rule.bit) == rule.when_set) return rule.result;
    }
    return 0;
}

void read_status_flags(const StatusBits& status, std::span<const StatusFlagRow> rows, StatusFlags& flags) {
    // Flags without a row end up 0 and keep nothing from an earlier reading.
    flags = {};
    for (const StatusFlagRow& row : rows) flags.*row.flag = status(row.byte, row.bit) ? 1 : 0;
}

bool any_status_bit_set(const StatusBits& status) {
    for (int byte = 0; byte < kStatusBytes; ++byte) {
        for (int bit = 0; bit < kBitsPerByte; ++bit) {
            if (status(byte, bit)) return true;
        }
    }
    return false;
}

int32_t fresh_status_bit(ServerInterface& server, int byte, int bit, bool& state) {
    int32_t result = server.call("CMD_74_0_1").Result;
    // On failure the caller's state keeps its old value, so the result must be checked first.
    if (result == 0) state = StatusBits(server)(byte, bit);
    return result;
}

// Splits at line feeds and at the width, and drops blank lines. With width 3, "abcd" is sent as
// "abc" and "d". Empty text sends nothing and gives 0.
int32_t print_in_lines(ServerInterface& server, std::string_view member, std::u16string_view text, int width) {
    std::u16string line;
    int32_t result = 0;
    // A line that fails is sent once more; the text goes on only when that succeeds.
    auto send = [&] {
        std::u16string_view sent = line;
        if (sent.ends_with(u'\n')) sent.remove_suffix(1);
        if (sent.ends_with(u'\r')) sent.remove_suffix(1);
        for (int attempt = 0; attempt < 2; ++attempt) {
            result = server.call(member, {com::VARIANT(com::BSTR(sent))}).Result;
            if (result == 0) break;
        }
        line.clear();
        return result == 0;
    };
    for (char16_t c : text) {
        // Skips the break after a line that was already sent for its width: "abc\n" with width 3
        // gives one line. A carriage return inside a line counts towards the width but is cut off
        // before sending.
        if ((c == u'\n' || c == u'\r') && line.empty()) continue;
        bool line_done = c == u'\n';
        if (!line_done) {
            line.push_back(c);
            line_done = static_cast<int>(line.size()) >= width;
        }
        if (line_done && !send()) return result;
    }
    if (!line.empty()) send();
    return result;
}

// For kind 1 and an a of 500, a t of 0 gives the receipt state, 200 the total state and 500 the
// ending state. An unknown kind leaves printerState untouched.
int32_t receipt_state(int kind, int64_t a, int64_t t, int32_t& printerState) {
    if (kind == 1) {
        printerState = t < 1 ? opos::FPTR_PS_FISCAL_RECEIPT : t < a ? opos::FPTR_PS_FISCAL_RECEIPT_TOTAL
                                    : opos::FPTR_PS_FISCAL_RECEIPT_ENDING;
        return 0;
    }
    if (kind == 2) {
        printerState = opos::FPTR_PS_NONFISCAL;
        return 0;
    }
    return kAdapterRefused;
}

// Only the first character counts, so "12" also becomes "P"; empty stays empty.
std::u16string paid_mode(std::u16string_view paymentMode) {
    std::u16string mode(paymentMode.substr(0, 1));
    if (mode == u"1") mode = u"P";
    return mode;
}

// Drops the fifth and sixth characters and all after the eighth: "ABCDEFGH" becomes "ABCDGH".
std::u16string cut_to_ddmmyy(std::u16string_view oposDate) {
    return substring(oposDate, 0, 4) + substring(oposDate, 6, 2);
}

// Puts the century back as a fixed 20, with zeros for the time: "ABCDEF" becomes "ABCD20EF000000".
std::u16string closure_opos_date(std::u16string_view closureDate) {
    return substring(closureDate, 0, 4) + u"20" + substring(closureDate, 4, 2) + u"000000";
}

void copy_bounded(std::u16string_view text, std::u16string& buffer, int32_t capacity) {
    // One place of the capacity stays free, so 10 keeps 9 characters; 0 or less gives an empty
    // text.
    buffer = substring(text, 0, static_cast<size_t>(std::max(0, capacity - 1)));
}

void copy_if_wanted(const std::u16string& text, std::u16string* buffer) {
    if (buffer) *buffer = text;
}

int32_t health_check_result(int32_t level) { return level == 1 || level == 2 ? 0 : kIllegal; }

int32_t clamp_to_int32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

std::u16string substring(std::u16string_view text, size_t from, size_t count) {
    // A start beyond the end gives an empty text, where substr alone would throw.
    return from < text.size() ? std::u16string(text.substr(from, count)) : std::u16string();
}

bool starts_with(std::u16string_view text, char16_t c) { return !text.empty() && text.front() == c; }

com::VARIANT text_arg(std::u16string_view text) { return com::VARIANT(com::BSTR(text)); }

// Numbers travel as decimal text, the default parameter type in the contracts.
com::VARIANT number_arg(int64_t value) { return com::VARIANT(decimal_text(value)); }

}  // namespace korvel::marlune
