#pragma once
// What the operations of the printer adapter share: their results, the rule that an error raised
// inside an operation becomes a result, and the character ranges of date texts.
#include <cstdint>
#include <string>

#include "kestova/KMathTools.h"

namespace korvel::kestova {

inline constexpr int32_t kRefused = 106;   // not supported or an argument refused; nothing sent
inline constexpr int32_t kFailure = 111;   // an error inside the operation, or no port

// The result of f; when it raises, kRefused for a number that no printer amount carries (it is
// refused before anything is sent), `on_error` for any other error.
template <class F>
int32_t guarded(int32_t on_error, F&& f) {
    try {
        return f();
    } catch (const NumberOutOfRange&) {
        return kRefused;
    } catch (...) {
        return on_error;
    }
}

// Characters from..from+count-1 of a text, counted from 1; what lies beyond its end is nothing.
inline std::u16string characters(const std::u16string& text, size_t from, size_t count) {
    if (from < 1 || from > text.size()) return {};
    return text.substr(from - 1, count);
}

}  // namespace korvel::kestova
