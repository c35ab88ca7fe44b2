#pragma once
// What the case tables of the KalmetD rows share: the driver test kit on TKalmetD_BGR_KL, and
// small builders of inputs and expected outputs.
#include <string>
#include <vector>

#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/kalmetd/u_KalmetD_BGR_KL.h"

namespace korvel::kalmetd::test {

using namespace engine::testkit;

using KalmetDTest = DriverTest<TKalmetD_BGR_KL>;
using KalmetDDataField = DataFieldTest<TKalmetD_BGR_KL>;
using KalmetDAnswers = AnswerTest<TKalmetD_BGR_KL>;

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

}  // namespace korvel::kalmetd::test
