/*
 * Converts texts to and from the printer's code page and splits text into lines. With no zero
 * character find gives npos, and substr then keeps the whole text.
 */
#include "kestova/printer_text.h"

#include "platform/rtl/codepage.h"

namespace korvel::kestova {

std::string to_printer(std::u16string_view text, uint16_t code_page) {
    return rtl::wide_to_ansi(text.substr(0, text.find(u'\0')), code_page);
}

std::u16string from_printer(std::string_view text, uint16_t code_page) {
    return rtl::ansi_to_wide(text.substr(0, text.find('\0')), code_page);
}

std::vector<std::u16string> lines_of(const std::u16string& text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, so "a\r\nb" gives "a" and "b" without an empty line
        // between.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace korvel::kestova
