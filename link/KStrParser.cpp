#include "link/KStrParser.h"

#include <exception>
#include <stdexcept>
#include <string_view>

#include "platform/rtl/codepage.h"
#include "platform/rtl/events.h"
#include "platform/ui/message_box.h"

namespace korvel::link::KStrParser {

namespace {

constexpr unsigned char kPrinterCyrillicFirst = 0x80;
constexpr unsigned char kPrinterCyrillicLast = 0xBF;
constexpr unsigned char kCp1251CyrillicFirst = 0xC0;
constexpr unsigned char kCyrillicShift = kCp1251CyrillicFirst - kPrinterCyrillicFirst;

[[noreturn]] void raise_with_prefix(const char* prefix, const std::exception& e) {
    throw std::runtime_error(std::string(prefix) + e.what());
}

char16_t ascii_upper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c; }

bool same_text_ascii_case(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    return true;
}

// Processes the messages once for each of `positions` positions of a text examined, on the
// thread of the pump only.
void pump_for(size_t positions, bool pumping) {
    if (pumping)
        for (size_t i = 0; i < positions; ++i) rtl::process_messages();
}

// KSplitZuno on a view of either kind of text: every piece before an occurrence of delimiter
// (also an empty one), then the rest when it is not empty; the messages are processed at each
// position examined (an occurrence is one step). The pieces found before a failure stay in list.
template <class View, class List>
void split_view(View text, View delimiter, List& list, bool pumping) {
    try {
        const size_t n = text.size();
        size_t piece_start = 0;
        size_t pos = 0;
        while (pos < n) {
            const size_t hit = text.find(delimiter, pos);
            pump_for((hit == View::npos ? n : hit) - pos, pumping);
            if (hit == View::npos) break;
            list.emplace_back(text.substr(piece_start, hit - piece_start));
            pos = hit + delimiter.size();
            piece_start = pos;
            pump_for(1, pumping);
        }
        if (piece_start < n) list.emplace_back(text.substr(piece_start));
    } catch (const std::exception& e) {
        raise_with_prefix("Exception in \"KSplitZuno\" metod : ", e);
    }
}

template <class Text>
bool split_at(const Text& text, const Text& delimiter, std::vector<Text>& list) {
    using View = std::basic_string_view<typename Text::value_type>;
    if (text.empty() || delimiter.empty()) return false;
    split_view(View(text), View(delimiter), list, rtl::pumps_here());
    return true;
}

// One step of WS2Strings: every item holding the separator is replaced by its pieces. The items
// are views of the text; `next` is room for the step's result.
template <class View>
void CALC_NEXT_SEP(std::vector<View>& items, View separator, std::vector<View>& next, bool pumping) {
    try {
        if (separator.empty()) return;
        next.clear();
        for (const View item : items) {
            if (item.find(separator) == View::npos)
                next.push_back(item);
            else
                split_view(item, separator, next, pumping);
        }
        items.swap(next);
    } catch (const std::exception& e) {
        raise_with_prefix("CALC_NEXT_SEP: ", e);
    }
}

// The fields of most answers, which the working lists of WS2Strings hold without growing.
constexpr size_t kTypicalPieces = 16;

// WS2Strings on views of the text, so that only the last pieces are copied.
template <class Text>
void split_at_each(const Text& text, std::vector<Text>& pieces, const std::vector<Text>& separators) {
    using View = std::basic_string_view<typename Text::value_type>;
    try {
        if (text.empty()) return;
        const bool pumping = rtl::pumps_here();
        std::vector<View> working;
        std::vector<View> next;
        working.reserve(kTypicalPieces);
        next.reserve(kTypicalPieces);
        working.push_back(View(text));
        for (const auto& separator : separators) CALC_NEXT_SEP(working, View(separator), next, pumping);
        pieces.insert(pieces.end(), working.begin(), working.end());
    } catch (const std::exception& e) {
        raise_with_prefix("WS2Strings: ", e);
    }
}

}  // namespace

std::string WideStringTo_BGAnsiStr(const std::u16string& ws) {
    try {
        return WideStringToAnsiString(ws, 1251);
    } catch (const std::exception& e) {
        raise_with_prefix("Exception in \"KStrParser.WideStringTo_BGAnsiStr\" metod : ", e);
    }
}

std::string WideStringToAnsiString(const std::u16string& ws, uint16_t codePage) {
    try {
        if (ws.empty()) return {};
        return rtl::wide_to_ansi(ws, codePage);
    } catch (const rtl::CodePageError&) {
        return {};  // a code page the system refuses gives an empty text
    } catch (const std::exception& e) {
        raise_with_prefix("Exception in \"KStrParser.WideStringToAnsiString\" metod : ", e);
    }
}

std::u16string AnsiStringToWideString(const std::string& S, uint16_t codePage) {
    try {
        if (S.empty()) return {};
        return rtl::ansi_to_wide(S, codePage);
    } catch (const rtl::CodePageError&) {
        return {};
    } catch (const std::exception& e) {
        raise_with_prefix("Exception in \"KStrParser.AnsiStringToWideString\" metod : ", e);
    }
}

std::string PrinterCharsToCP1251(const std::string& S) {
    std::string result(S);
    for (char& c : result) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= kPrinterCyrillicFirst && b <= kPrinterCyrillicLast) c = static_cast<char>(b + kCyrillicShift);
    }
    return result;
}

std::string CP1251ToPrinterChars(const std::string& S) {
    std::string result(S);
    for (char& c : result) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= kCp1251CyrillicFirst) c = static_cast<char>(b - kCyrillicShift);
    }
    return result;
}

int StringToCaseSelect(const std::u16string& Selector, const std::vector<std::u16string>& CaseList) {
    int found = -1;
    try {
        for (size_t i = 0; i < CaseList.size(); ++i) {
            if (same_text_ascii_case(Selector, CaseList[i])) {
                found = static_cast<int>(i);
                break;
            }
        }
    } catch (...) {
        ui::message_boxes().show({ui::BoxKind::Warning, u"Exception - StringToCaseSelect", u" ",
                                  {ui::Button::Ok}, ui::Button::Ok, true});
    }
    return found;
}

std::u16string GetToken(const std::u16string& Text, uint8_t N, char16_t Separator) {
    std::u16string result;
    size_t start = 0;
    for (unsigned i = 0; i < N; ++i) {
        const size_t sep = Text.find(Separator, start);
        if (sep == std::u16string::npos) return {};
        result.assign(Text, start, sep - start);
        start = sep + 1;
    }
    return result;
}

void WS2Strings(const std::u16string& Text, TStrings& Pieces, const TStrings& Separators) {
    split_at_each(Text, Pieces, Separators);
}

void split_8bit_text(const std::string& text, std::vector<std::string>& pieces, const std::vector<std::string>& separators) {
    split_at_each(text, pieces, separators);
}

bool KSplitZuno(const std::u16string& Text, const std::u16string& Delimiter, TStrings& List) {
    return split_at(Text, Delimiter, List);
}

}  // namespace korvel::link::KStrParser
