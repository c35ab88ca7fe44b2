#pragma once
// 8-bit code pages 1251 and 1252 as our own 256-entry tables (every byte round-trips), and
// UTF-8 <-> UTF-16. The stand-in for WideCharToMultiByte / MultiByteToWideChar.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvel::rtl {

constexpr uint16_t CP_ACP = 0;        // the "system ANSI code page": see ansi_code_page()
uint16_t ansi_code_page();            // 1251 unless set
void set_ansi_code_page(uint16_t cp); // throws CodePageError for CP_ACP or an unsupported page

class CodePageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool code_page_supported(uint16_t cp);  // 0, 1251, 1252, 65001
// Whether every byte of the code page is one character and back (1251, 1252, and CP_ACP as
// one of them): its text converts to UTF-16 and back unchanged, character for byte.
bool byte_per_character(uint16_t cp);

// UTF-16 to 8-bit text with WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR:
// a base letter followed by a combining mark becomes the precomposed letter where the code page
// has it, other combining marks are dropped, characters the code page lacks become '?'.
// Throws CodePageError for an unsupported code page.
std::string wide_to_ansi(std::u16string_view ws, uint16_t cp);
// 8-bit text to UTF-16. Every byte has a character (a byte the code page leaves undefined maps to
// the C1 control of the same value), so text round-trips. Throws CodePageError as above.
std::u16string ansi_to_wide(std::string_view s, uint16_t cp);

// Invalid input (unpaired surrogates, ill-formed UTF-8) becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view ws);
std::u16string utf8_to_utf16(std::string_view s);

}  // namespace korvel::rtl
