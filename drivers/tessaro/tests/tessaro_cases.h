#pragma once
// What the case tables of the Tessaro rows share: the driver test kit on TFP_Tessaro, small
// builders of expected outputs, and the check that the unit's refusal gives -4 or -5.
#include <ostream>
#include <string>
#include <vector>

#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/tessaro/u_Tessaro.h"

namespace korvel::tessaro::test {

using namespace engine::testkit;

using TessaroTest = DriverTest<TFP_Tessaro>;
using TessaroDataField = DataFieldTest<TFP_Tessaro>;
using TessaroAnswers = AnswerTest<TFP_Tessaro>;

// The outputs with those the answer leaves empty added at the end, up to `count`.
inline std::vector<std::string> padded(std::vector<std::string> outputs, size_t count) {
    outputs.resize(count);
    return outputs;
}

// A text of `n` copies of `c`.
inline std::string text(size_t n, char c = 'x') { return std::string(n, c); }

// `count` comma-separated items v0, v1, ...
inline std::string items(size_t count) {
    std::string answer;
    for (size_t i = 0; i < count; ++i) answer += (i ? ",v" : "v") + std::to_string(i);
    return answer;
}

// A command that the unit refuses with a syntax error: -4 without outputs, -5 with outputs,
// which hold the answer only when ALWAYS_GET_OUTPUT is on.
struct RefusedCase {
    const char* method;
    std::vector<std::string> inputs;
    std::string answer;
    std::vector<std::string> outputs;   // with ALWAYS_GET_OUTPUT on
};

inline void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.method << " refused, answering " << ::testing::PrintToString(c.answer);
}

inline std::string refused_case_name(const ::testing::TestParamInfo<RefusedCase>& info) {
    return std::string(info.param.method) + "_" + std::to_string(info.index);
}

class RefusedByThePrinter : public TessaroTest, public ::testing::WithParamInterface<RefusedCase> {
protected:
    void expect_failure_with_the_answer_kept_only_when_asked() {
        const RefusedCase& c = GetParam();
        const std::string answer = c.answer;
        sim.on(code_of(c.method),
               [answer](const Request&) { return Reply::answer(answer, with_bits({{0, 5}, {0, 0}})); });
        const int32_t expected = c.outputs.empty() ? -4 : -5;
        for (bool always_get_output : {true, false}) {
            link().ALWAYS_GET_OUTPUT = always_get_output;
            std::vector<std::string> outputs;
            EXPECT_EQ(call(c.method, c.inputs, outputs), expected) << always_get_output;
            EXPECT_EQ(outputs, always_get_output ? c.outputs : std::vector<std::string>(c.outputs.size()))
                << always_get_output;
            EXPECT_EQ(driver->LastErrorCode(), expected);
        }
    }
};

}  // namespace korvel::tessaro::test
