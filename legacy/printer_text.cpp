/*
 * Converts texts between UTF-16 and 8-bit code pages, with UTF-16 as the middle step from one
 * 8-bit page to another, and cuts them to a field width.
 */
#include "legacy/printer_text.h"

#include "link/KStrParser.h"
#include "platform/rtl/codepage.h"

namespace korvel::legacy {

std::string to_code_page(const std::u16string& text, uint16_t code_page) {
    return link::KStrParser::WideStringToAnsiString(text, code_page);
}

std::string system_to_code_page(const std::string& text, uint16_t code_page) {
    return to_code_page(link::KStrParser::AnsiStringToWideString(text, rtl::CP_ACP), code_page);
}

std::u16string from_code_page(const std::string& text, uint16_t code_page) {
    return link::KStrParser::AnsiStringToWideString(text, code_page);
}

std::u16string decimal(int64_t value) {
    const std::string digits = std::to_string(value);
    // The digits and the minus sign are ASCII, so widening each char gives the same character in
    // UTF-16.
    return std::u16string(digits.begin(), digits.end());
}

std::string cut(const std::string& text, int width) {
    // A negative width sets no limit, while zero gives an empty text.
    return width >= 0 && static_cast<size_t>(width) < text.size() ? text.substr(0, static_cast<size_t>(width)) : text;
}

// The width counts UTF-16 units, so a character stored as a surrogate pair takes two of them.
std::u16string cut(const std::u16string& text, int width) {
    return width >= 0 && static_cast<size_t>(width) < text.size() ? text.substr(0, static_cast<size_t>(width)) : text;
}

}  // namespace korvel::legacy
