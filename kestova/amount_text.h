#pragma once
// Decimal texts of the adapter, locale-free: "." as the decimal separator, no thousands separator.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::kestova {

// A count of 10^-decimals as text with exactly `decimals` decimals: (-1234, 2) gives -12.34;
// zero never carries a sign.
std::string units_text(int64_t units, int32_t decimals);
// A whole number: optional leading blanks, an optional sign, decimal digits and nothing else.
std::optional<int64_t> read_whole(std::string_view text);
std::optional<int64_t> read_whole(std::u16string_view text);
// ASCII text as UTF-16 and back (characters above 0x7F of a UTF-16 text become "?").
std::u16string widen(std::string_view ascii);
std::string narrow(std::u16string_view text);

}  // namespace korvel::kestova
