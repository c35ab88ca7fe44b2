// Feeds text to the answer splitters: KStrParser::WS2Strings and KSplitZuno, and
// TFP_BASE::Str2Strings and SplitZuno. The first byte gives the lengths of three separators
// (two bits each), which follow it; the rest is the text.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "link/KStrParser.h"
#include "link/u_FP_BASE.h"
#include "platform/rtl/codepage.h"

namespace {

using korvel::link::TStrings;

std::u16string wide(const std::string& s) { return korvel::rtl::ansi_to_wide(s, 1251); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static korvel::link::TFP_BASE driver(1, 9600);
    if (size < 1) return 0;
    size_t pos = 1;
    std::string separators[3];
    for (int i = 0; i < 3; ++i) {
        const size_t length = (data[0] >> (2 * i)) & 3;
        for (size_t k = 0; k < length && pos < size; ++k) separators[i] += static_cast<char>(data[pos++]);
    }
    const std::string text(reinterpret_cast<const char*>(data) + pos, size - pos);
    driver.LOG_FOLDER = "/nonexistent/korvel-fuzz/";

    TStrings base_pieces;
    driver.Str2Strings(text, base_pieces, separators[0], separators[1], separators[2]);

    // The pieces joined at the delimiter give the text back, less a delimiter at its end.
    TStrings zuno_pieces;
    driver.SplitZuno(text, separators[0], &zuno_pieces);
    std::u16string joined;
    for (size_t i = 0; i < zuno_pieces.size(); ++i) joined += (i ? wide(separators[0]) : u"") + zuno_pieces[i];
    if (!text.empty() && !separators[0].empty() && joined != wide(text) && joined + wide(separators[0]) != wide(text))
        __builtin_trap();

    try {
        TStrings pieces;
        TStrings list;
        for (const std::string& s : separators)
            if (!s.empty()) list.push_back(wide(s));
        korvel::link::KStrParser::WS2Strings(wide(text), pieces, list);
        // Both splitters cut the same pieces.
        TStrings k_pieces;
        korvel::link::KStrParser::KSplitZuno(wide(text), wide(separators[0]), k_pieces);
        if (k_pieces != zuno_pieces) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
