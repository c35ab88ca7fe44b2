/*
 * Converts between decimal texts and scaled integers, and does the receipt arithmetic on those
 * integers, so no floating point is involved. Parsed values can be summed over the tax groups,
 * listed or split into tax, and formatting turns cents back into text. The functions share no
 * state.
 */
#include "testing/amounts.h"

#include <algorithm>
#include <numeric>

namespace korvel::testing {
namespace {

bool digits_only(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<int64_t> parse_scaled(std::string_view text, int decimals) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // An empty part counts as digits, so "5." and ".5" pass, but a lone "." or sign is rejected.
    if ((whole.empty() && fraction.empty()) || !digits_only(whole) || !digits_only(fraction)) return std::nullopt;
    int64_t value = 0;
    for (char c : whole) value = value * 10 + (c - '0');
    // Missing decimals are filled with zeros: "12.5" with 2 decimals goes 12, 125, 1250.
    for (int i = 0; i < decimals; ++i)
        value = value * 10 + (static_cast<size_t>(i) < fraction.size() ? fraction[static_cast<size_t>(i)] - '0' : 0);
    return negative ? -value : value;
}

std::string format_cents(int64_t cents) {
    const int64_t magnitude = cents < 0 ? -cents : cents;
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    // The sign is written separately because -5 / 100 is 0, which would lose it; -5 gives "-0.05".
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

int64_t sum_of(const GroupSums& cents) { return std::accumulate(cents.begin(), cents.end(), int64_t{0}); }

std::string group_list(const GroupSums& cents, bool in_cents) {
    const auto text = [in_cents](int64_t c) { return in_cents ? std::to_string(c) : format_cents(c); };
    std::string list = text(cents[0]);
    for (size_t group = 1; group < cents.size(); ++group) list += "," + text(cents[group]);
    return list;
}

int64_t tax_in(int64_t gross, int64_t rate) {
    const int64_t base = 10000 + rate;
    // Adding half the divisor rounds to nearest: gross 100 at rate 2000 gives 412000 / 24000 = 17.
    const int64_t tax = ((gross < 0 ? -gross : gross) * rate * 2 + base) / (2 * base);
    return gross < 0 ? -tax : tax;
}

}  // namespace korvel::testing
