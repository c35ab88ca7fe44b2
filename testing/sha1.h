#pragma once
// SHA-1 (FIPS 180-1) of bytes, for the simulated printer's own check of a journal digest; it
// shares no code with the drivers it checks.
#include <string>
#include <string_view>

namespace korvel::testing {

// 40 upper-case hexadecimal digits.
std::string sha1_hex(std::string_view bytes);

}  // namespace korvel::testing
