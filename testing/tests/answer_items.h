#pragma once
// What the tests of the models' answers share: status byte 0 of an answer, the answer cut into
// its items, and the forms of the numbers among them.
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::testing {

// Status byte 0 of an answer: no error, or an error with the general error bit.
inline constexpr uint8_t kNoError = 0x80;
inline constexpr uint8_t kSyntaxError = 0xA1;
inline constexpr uint8_t kInvalidCommand = 0xA2;

// Every separator starts a new item, one at the end too, so that a stray separator shows as an
// extra item.
inline std::vector<std::string> split(std::string_view text, std::string_view separators = ",") {
    std::vector<std::string> items(1);
    for (char c : text) {
        if (separators.find(c) != std::string_view::npos) items.emplace_back();
        else items.back() += c;
    }
    return items;
}

// An integer: digits with an optional minus; a real number: an integer, with a point and digits
// or without. As patterns, for answers checked whole.
inline constexpr char kIntegerForm[] = "-?[0-9]+";
inline constexpr char kRealForm[] = "-?[0-9]+(\\.[0-9]+)?";

inline bool is_integer(const std::string& item) {
    static const std::regex form(kIntegerForm);
    return std::regex_match(item, form);
}

inline bool is_real(const std::string& item) {
    static const std::regex form(kRealForm);
    return std::regex_match(item, form);
}

}  // namespace korvel::testing
