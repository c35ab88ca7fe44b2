#pragma once
// What the case tables of the Kalmet rows share: the driver test kit on TKalmet_BGR_KL, small
// builders of expected outputs, and the printer refusing a command.
#include <string>
#include <vector>

#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/data_field_cases.h"
#include "drivers/kalmet/u_Kalmet_BGR_KL.h"

namespace korvel::kalmet::test {

using namespace engine::testkit;

using KalmetTest = DriverTest<TKalmet_BGR_KL>;
using KalmetDataField = DataFieldTest<TKalmet_BGR_KL>;
using KalmetAnswers = AnswerTest<TKalmet_BGR_KL>;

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

// The printer answers a method's command with error bits set: -4 without outputs, -5 with
// outputs, which hold the answer only when ALWAYS_GET_OUTPUT is on.
struct RefusedCase {
    const char* method;
    std::vector<std::string> inputs;
    std::string answer;
    std::vector<std::string> outputs;   // with ALWAYS_GET_OUTPUT on
};

inline std::string refused_case_name(const ::testing::TestParamInfo<RefusedCase>& info) {
    return std::string(info.param.method) + "_" + std::to_string(info.index);
}

class KalmetRefused : public KalmetTest, public ::testing::WithParamInterface<RefusedCase> {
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

}  // namespace korvel::kalmet::test
