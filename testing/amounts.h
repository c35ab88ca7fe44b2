#pragma once
// Amounts as the simulated printer reads and writes them: texts with a decimal point, kept in
// cents (or thousandths for quantities).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::testing {

using GroupSums = std::array<int64_t, 8>;   // by tax group A..H

// "12.5" with decimals 2 gives 1250; no rounding beyond the given decimals (the rest is cut).
std::optional<int64_t> parse_scaled(std::string_view text, int decimals);
// 1250 gives "12.50".
std::string format_cents(int64_t cents);
int64_t sum_of(const GroupSums& cents);
// The sums of groups A to H, separated by commas; with `in_cents` as whole numbers of cents.
std::string group_list(const GroupSums& cents, bool in_cents = false);
// The tax contained in a gross sum at a rate in hundredths of a percent, rounded half away from zero.
int64_t tax_in(int64_t gross, int64_t rate);

}  // namespace korvel::testing
