#pragma once
// The status-bit table of a base driver: the 48 bits of the six status bytes of the last answer,
// each with its Bulgarian and English description; the entry of bit b of byte n is 8 × n + b.
#include <array>
#include <string>

namespace korvel::link {

struct T_SWITCH_VALUE {
    bool SW_VAL = false;
    std::string ERR_MSG;   // Bulgarian, code page 1251
    std::string ERR_MEN;   // English
};
using T_ERROR_SWITCHES = std::array<T_SWITCH_VALUE, 48>;

// The last error's text in a language: 0 the Bulgarian one, 1 the English one, else empty.
std::string last_error_text(int lang, const std::string& bulgarian, const std::string& english);
// The description of a bit in a language (0 Bulgarian, else English); empty outside the table.
std::string status_description(const T_ERROR_SWITCHES& table, int byte_index, int bit_index, int lang);
// Whether a bit was set in the last answer; false outside the table.
bool status_bit_state(const T_ERROR_SWITCHES& table, int byte_index, int bit_index);

}  // namespace korvel::link
