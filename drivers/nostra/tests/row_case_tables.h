#pragma once
// What the case tables of the Nostra rows share: the driver test kit on TQX_BGR_Nostra_KLL, and
// small builders of texts and expected outputs.
#include <string>
#include <vector>

#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"

namespace korvel::nostra::test {

using namespace engine::testkit;

using NostraTest = DriverTest<TQX_BGR_Nostra_KLL>;
using NostraDataField = DataFieldTest<TQX_BGR_Nostra_KLL>;
using NostraAnswers = AnswerTest<TQX_BGR_Nostra_KLL>;

// The outputs with those the answer leaves empty added at the end, up to `count`.
inline std::vector<std::string> padded(std::vector<std::string> outputs, size_t count) {
    outputs.resize(count);
    return outputs;
}

// A text of `n` copies of `c`.
inline std::string text(size_t n, char c = 'x') { return std::string(n, c); }

}  // namespace korvel::nostra::test
