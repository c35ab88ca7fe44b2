#pragma once

// Steps that both printer adapters take the same way over their own server interface.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "marlune/adapters/FiscalPrintersWrapper.h"
#include "marlune/adapters/server_interface.h"

namespace korvel::marlune {

// The servers' Result for a command that failed without outputs.
inline constexpr int32_t kCommandFailed = -4;

// A status bit (byte.bit of the six status bytes) and the result it gives when it is set
// (when_set) or clear (!when_set).
struct StatusRule {
    int byte;
    int bit;
    bool when_set;
    int32_t result;
};

bool bit_state(ServerInterface& server, int byte, int bit);
// The result of the first rule that holds; 0 when none does.
int32_t first_matching_rule(ServerInterface& server, std::span<const StatusRule> rules);
// Clears the flags, then reads cover open (0.6), paper near end (2.1) and no paper (2.0).
void read_status_flags(ServerInterface& server, StatusFlags& flags);
// True when any of the 48 status bits is set (the printer has answered at all).
bool any_status_bit_set(ServerInterface& server);
// A fresh status (CMD_74_0_1) and, when it succeeds, one bit of it.
int32_t fresh_status_bit(ServerInterface& server, int byte, int bit, bool& state);

// Sends a text as fiscal text lines of at most `width` characters, one call of `member` each
// (line ends are not sent; empty lines are skipped). A line that fails is sent once more, and
// the text stops at a line that fails twice. The result is that of the last call.
int32_t print_in_lines(ServerInterface& server, std::string_view member, std::u16string_view text, int width);

// The receipt kind (0 none, 1 fiscal, 2 non-fiscal, 3 other) and the amounts read from the
// printer as OPOS printer state: -1 for a kind that has none.
int32_t receipt_state(int kind, std::u16string_view amount, std::u16string_view tender, int32_t& printerState);

// The amount of VAT group `group` (1..groups) in a successful answer whose group outputs start
// at `first` (TaxA, TotA, NetA), as OPOS currency; false for a group outside 1..groups.
bool group_amount(FiscalPrintersWrapper& adapter, const MemberAnswer& answer, std::string_view first, int32_t group,
                  int groups, int32_t decimals, int64_t& amount);
// The sum of `groups` group amounts from `first`, as OPOS currency.
int64_t groups_sum(FiscalPrintersWrapper& adapter, const MemberAnswer& answer, std::string_view first, int groups,
                   int32_t decimals);
// The fiscal-memory totals since the first closure: the last Z-report number, then `member`
// with Closure1 "1" and Closure2 that number plus 1. Nonzero: the failing result.
int32_t totals_since_first_closure(FiscalPrintersWrapper& adapter, ServerInterface& server, std::string_view member,
                                   MemberAnswer& answer);
// The sum of `groups` outputs from `first` read as floating-point numbers, with `decimals`
// decimals, into the buffer as the digits of an OPOS currency amount.
void grand_total_text(FiscalPrintersWrapper& adapter, const MemberAnswer& answer, std::string_view first, int groups,
                      int32_t decimals, std::u16string& buffer);

// Payment mode for the printer: the first character, "1" meaning "P".
std::u16string paid_mode(std::u16string_view paymentMode);
// Change or remainder of a payment answer: the amount (in OPOS currency), negative when the
// printer gave change ("R").
int64_t payment_balance(FiscalPrintersWrapper& adapter, std::u16string_view paidCode, std::u16string_view amountOut,
                        int32_t decimals);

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

}  // namespace korvel::marlune
