#pragma once
// Taking outputs from an answer: a missing or empty item leaves its output as it was.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace korvel::legacy {

template <class T>
void take(const std::optional<T>& value, T& out) {
    if (value) out = *value;
}

// An amount field (AnswerAmount) is always taken: it stands for a missing field with -1 itself.
inline void take(double amount, double& out) { out = amount; }

template <class T, class Read>
void take_item(const std::vector<std::string>& items, size_t i, T& out, Read read) {
    if (i < items.size() && !items[i].empty()) out = read(items[i]);
}

inline std::string take_text(const std::string& s) { return s; }

}  // namespace korvel::legacy
