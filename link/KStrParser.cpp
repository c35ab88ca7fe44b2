#include "link/KStrParser.h"

#include <exception>
#include <stdexcept>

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

// KSplitZuno on either kind of text: every piece before an occurrence of Delimiter (also an
// empty one), then the rest when it is not empty; the messages are processed at each step.
template <class Text>
bool split_at(const Text& text, const Text& delimiter, std::vector<Text>& list) {
    try {
        if (text.empty() || delimiter.empty()) return false;
        const size_t n = text.size();
        const size_t m = delimiter.size();
        const auto first = delimiter[0];
        size_t piece_start = 0;
        size_t pos = 0;
        while (pos < n) {
            if (text[pos] == first && text.compare(pos, m, delimiter) == 0) {
                list.emplace_back(text, piece_start, pos - piece_start);
                pos += m;
                piece_start = pos;
            } else {
                ++pos;
            }
            rtl::process_messages();
        }
        if (piece_start < n) list.emplace_back(text, piece_start);
        return true;
    } catch (const std::exception& e) {
        raise_with_prefix("Exception in \"KSplitZuno\" metod : ", e);
    }
}

// One step of WS2Strings: every item holding the separator is replaced by its pieces.
template <class Text>
std::vector<Text> CALC_NEXT_SEP(std::vector<Text>&& items, const Text& separator) {
    try {
        if (separator.empty()) return std::move(items);
        std::vector<Text> next;
        next.reserve(items.size());
        for (auto& item : items) {
            if (item.find(separator) == Text::npos)
                next.push_back(std::move(item));
            else
                split_at(item, separator, next);
        }
        return next;
    } catch (const std::exception& e) {
        raise_with_prefix("CALC_NEXT_SEP: ", e);
    }
}

template <class Text>
void split_at_each(const Text& text, std::vector<Text>& pieces, const std::vector<Text>& separators) {
    try {
        if (text.empty()) return;
        std::vector<Text> working{text};
        for (const auto& separator : separators) working = CALC_NEXT_SEP(std::move(working), separator);
        pieces.insert(pieces.end(), std::make_move_iterator(working.begin()), std::make_move_iterator(working.end()));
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
