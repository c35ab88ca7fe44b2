#pragma once
// Small builders of the inputs and expected outputs of case tables.
#include <string>
#include <vector>

namespace korvel::engine::testkit {

// The outputs with those the answer leaves empty added at the end, up to `count`.
inline std::vector<std::string> padded(std::vector<std::string> outputs, size_t count) {
    outputs.resize(count);
    return outputs;
}

// `head` followed by `tail`.
inline std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A text of `n` copies of `c`.
inline std::string text(size_t n, char c = 'x') { return std::string(n, c); }

// `count` comma-separated items v0, v1, ...
inline std::string items(size_t count) {
    std::string answer;
    for (size_t i = 0; i < count; ++i) answer += (i ? ",v" : "v") + std::to_string(i);
    return answer;
}

}  // namespace korvel::engine::testkit
