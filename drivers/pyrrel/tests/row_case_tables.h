#pragma once
// What the case tables of the Pyrrel rows share: the driver test kit on TFP_Pyrrel_BGR_KL, and
// small builders of expected outputs.
#include <string>
#include <vector>

#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"

namespace korvel::pyrrel::test {

using namespace engine::testkit;

using PyrrelTest = DriverTest<TFP_Pyrrel_BGR_KL>;
using PyrrelDataField = DataFieldTest<TFP_Pyrrel_BGR_KL>;
using PyrrelAnswers = AnswerTest<TFP_Pyrrel_BGR_KL>;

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

}  // namespace korvel::pyrrel::test
