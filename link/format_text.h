#pragma once
// printf-style formatting of the link's log and exception texts (the class library's Format).
#include <cstdio>
#include <string>

namespace korvel::link {

template <typename... Args>
std::string format_text(const char* pattern, Args... args) {
    const int n = std::snprintf(nullptr, 0, pattern, args...);
    if (n <= 0) return {};
    std::string text(static_cast<size_t>(n), '\0');
    std::snprintf(text.data(), text.size() + 1, pattern, args...);
    return text;
}

}  // namespace korvel::link
