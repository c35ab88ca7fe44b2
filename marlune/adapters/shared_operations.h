#pragma once

// Steps over a Harvin server's interface, and the argument texts its members take.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "marlune/adapters/FiscalPrintersWrapper.h"
#include "marlune/adapters/server_interface.h"

namespace korvel::marlune {

// A status bit (byte.bit of the six status bytes) and the result it gives when it is set
// (when_set) or clear (!when_set).
struct StatusRule {
    int byte;
    int bit;
    bool when_set;
    int32_t result;
};

// A status bit that sets one of the flags checkStatus reports.
struct StatusFlagRow {
    int byte;
    int bit;
    int32_t StatusFlags::*flag;
};

// The status bits of the server's last answer, which came with it. Taken after the command whose
// answer it describes; a later command needs a new one. Throws ServerCallFailed when that
// command failed as a call.
class StatusBits {
public:
    explicit StatusBits(const ServerInterface& server) : bytes_(server.status()) {}
    // False outside bytes 0 to 5 and bits 0 to 7, as GET_BIT_STATE answers.
    bool operator()(int byte, int bit) const;

private:
    StatusBytes bytes_;
};

// The result of the first rule that holds; 0 when none does.
int32_t first_matching_rule(const StatusBits& status, std::span<const StatusRule> rules);
// Clears the flags, then sets each flag whose row's bit is set.
void read_status_flags(const StatusBits& status, std::span<const StatusFlagRow> rows, StatusFlags& flags);
// True when any of the 48 status bits is set (the printer has answered at all).
bool any_status_bit_set(const StatusBits& status);
// A fresh status (CMD_74_0_1) and, when it succeeds, one bit of it.
int32_t fresh_status_bit(ServerInterface& server, int byte, int bit, bool& state);

// Sends a text as fiscal text lines of at most `width` characters, one call of `member` each
// (line ends are not sent; empty lines are skipped). A line that fails is sent once more, and
// the text stops at a line that fails twice. The result is that of the last call.
int32_t print_in_lines(ServerInterface& server, std::string_view member, std::u16string_view text, int width);

// The receipt kind (0 none, 1 fiscal, 2 non-fiscal, 3 other) and the amounts read from the
// printer, both in one scale, as OPOS printer state: -1 for a kind that has none.
int32_t receipt_state(int kind, int64_t amount, int64_t tender, int32_t& printerState);

// Payment mode for the printer: the first character, "1" meaning "P".
std::u16string paid_mode(std::u16string_view paymentMode);

// OPOS date text ddmmyyyy... cut to the printer's DDMMYY.
std::u16string cut_to_ddmmyy(std::u16string_view oposDate);
// Closure date DDMMYY as the OPOS date DDMM20YY with a zero time.
std::u16string closure_opos_date(std::u16string_view closureDate);

// Copies an answer text into a caller buffer that holds at most capacity - 1 characters.
void copy_bounded(std::u16string_view text, std::u16string& buffer, int32_t capacity);
void copy_if_wanted(const std::u16string& text, std::u16string* buffer);

int32_t health_check_result(int32_t level);
int32_t clamp_to_int32(int64_t value);

std::u16string substring(std::u16string_view text, size_t from, size_t count = std::u16string::npos);
bool starts_with(std::u16string_view text, char16_t c);

com::VARIANT text_arg(std::u16string_view text);
// An integer as plain decimal text.
com::VARIANT number_arg(int64_t value);

}  // namespace korvel::marlune
