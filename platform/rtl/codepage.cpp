#include "platform/rtl/codepage.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "platform/rtl/codepage_tables.h"

namespace korvel::rtl {
namespace {

constexpr uint16_t CP_UTF8 = 65001;
constexpr char default_char = '?';

std::atomic<uint16_t> process_ansi_code_page{1251};

// One 8-bit code page: the character of each upper byte and the reverse map, sorted by character.
class CodePage {
public:
    explicit CodePage(const tables::UpperHalf& upper) : upper_(upper) {
        for (int i = 0; i < 128; ++i) reverse_.emplace_back(upper[i], static_cast<uint8_t>(0x80 + i));
        std::sort(reverse_.begin(), reverse_.end());
    }
    char16_t to_wide(uint8_t b) const { return b < 0x80 ? b : upper_[b - 0x80]; }
    // The byte of a character, or -1 when the code page lacks it.
    int to_byte(char16_t c) const {
        if (c < 0x80) return c;
        auto it = std::lower_bound(reverse_.begin(), reverse_.end(), std::pair<char16_t, uint8_t>{c, 0});
        return it != reverse_.end() && it->first == c ? it->second : -1;
    }

private:
    const tables::UpperHalf& upper_;
    std::vector<std::pair<char16_t, uint8_t>> reverse_;
};

const CodePage* code_page(uint16_t cp) {
    static const CodePage cp1251(tables::cp1251);
    static const CodePage cp1252(tables::cp1252);
    switch (cp) {
        case 1251: return &cp1251;
        case 1252: return &cp1252;
        default: return nullptr;
    }
}

uint16_t resolve(uint16_t cp) {
    if (cp == CP_ACP) cp = ansi_code_page();
    if (!code_page_supported(cp)) throw CodePageError("unsupported code page " + std::to_string(cp));
    return cp;
}

bool is_combining_mark(char16_t c) {
    if (c < 0x0300) return false;  // the usual case, all of Latin and ASCII
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

char16_t compose(char16_t base, char16_t mark) {
    for (const auto& c : tables::compositions)
        if (c.base == base && c.mark == mark) return c.composed;
    return 0;
}

// The converters write into text sized for the longest result and cut it to what was written.
char* put_utf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char16_t* put_utf16(char16_t* out, char32_t c) {
    if (c < 0x10000) {
        *out++ = static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (c >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
    return out;
}

}  // namespace

uint16_t ansi_code_page() { return process_ansi_code_page.load(); }

void set_ansi_code_page(uint16_t cp) {
    if (cp == CP_ACP || !code_page_supported(cp)) throw CodePageError("unsupported code page " + std::to_string(cp));
    process_ansi_code_page.store(cp);
}

bool code_page_supported(uint16_t cp) { return cp == CP_ACP || cp == CP_UTF8 || code_page(cp) != nullptr; }

bool byte_per_character(uint16_t cp) { return code_page(cp == CP_ACP ? ansi_code_page() : cp) != nullptr; }

std::string wide_to_ansi(std::u16string_view ws, uint16_t cp) {
    cp = resolve(cp);
    if (cp == CP_UTF8) return utf16_to_utf8(ws);
    const CodePage& page = *code_page(cp);
    std::string out(ws.size(), '\0');
    char* p = out.data();
    for (size_t i = 0; i < ws.size(); ++i) {
        char16_t c = ws[i];
        if (is_combining_mark(c)) continue;  // a mark without a base it could join
        if (is_high_surrogate(c) || is_low_surrogate(c)) {
            if (is_high_surrogate(c) && i + 1 < ws.size() && is_low_surrogate(ws[i + 1])) ++i;
            *p++ = default_char;
            continue;
        }
        // Join the following marks while the code page has the precomposed letter; drop the rest.
        for (; i + 1 < ws.size() && is_combining_mark(ws[i + 1]); ++i) {
            const char16_t composed = compose(c, ws[i + 1]);
            if (composed && page.to_byte(composed) >= 0) c = composed;
        }
        const int b = page.to_byte(c);
        *p++ = b >= 0 ? static_cast<char>(b) : default_char;
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return out;
}

std::u16string ansi_to_wide(std::string_view s, uint16_t cp) {
    cp = resolve(cp);
    if (cp == CP_UTF8) return utf8_to_utf16(s);
    const CodePage& page = *code_page(cp);
    std::u16string out(s.size(), u'\0');
    std::transform(s.begin(), s.end(), out.begin(), [&](char b) { return page.to_wide(static_cast<uint8_t>(b)); });
    return out;
}

std::string utf16_to_utf8(std::u16string_view ws) {
    // An ASCII text, the most common, is one byte a unit: it needs no room for more, which keeps
    // a short one off the heap.
    size_t ascii = 0;
    while (ascii < ws.size() && ws[ascii] < 0x80) ++ascii;
    // A unit gives at most three bytes, a pair four.
    std::string out(ascii == ws.size() ? ws.size() : 3 * ws.size(), '\0');
    char* p = out.data();
    for (size_t i = 0; i < ascii; ++i) *p++ = static_cast<char>(ws[i]);
    for (size_t i = ascii; i < ws.size(); ++i) {
        char32_t c = ws[i];
        if (is_high_surrogate(ws[i]) && i + 1 < ws.size() && is_low_surrogate(ws[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (ws[++i] - 0xDC00);
        } else if (is_high_surrogate(ws[i]) || is_low_surrogate(ws[i])) {
            c = 0xFFFD;  // unpaired surrogate
        }
        p = put_utf8(p, c);
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return out;
}

// Invalid sequences become U+FFFD, one for each maximal ill-formed part (the Unicode practice).
std::u16string utf8_to_utf16(std::string_view s) {
    std::u16string out(s.size(), u'\0');  // never more units than bytes
    char16_t* p = out.data();
    size_t i = 0;
    while (i < s.size()) {
        const uint8_t b = static_cast<uint8_t>(s[i]);
        if (b < 0x80) {
            *p++ = static_cast<char16_t>(b);
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, c = b & 0x0F;
            if (b == 0xE0) low = 0xA0;   // no overlong forms
            if (b == 0xED) high = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, c = b & 0x07;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        }
        size_t j = i + 1;
        bool valid = length > 0;
        for (int k = 1; valid && k < length; ++k, ++j) {
            const uint8_t t = j < s.size() ? static_cast<uint8_t>(s[j]) : 0;
            valid = t >= (k == 1 ? low : 0x80) && t <= (k == 1 ? high : 0xBF);
            if (!valid) break;
            c = (c << 6) | (t & 0x3F);
        }
        if (valid) p = put_utf16(p, c);
        else *p++ = u'\xFFFD';
        i = j;  // an invalid byte that broke a sequence starts the next one
    }
    out.resize(static_cast<size_t>(p - out.data()));
    return out;
}

}  // namespace korvel::rtl
