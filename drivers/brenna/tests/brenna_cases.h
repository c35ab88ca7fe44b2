#pragma once
// What the case tables of the Brenna rows share: the driver test kit on TBrenna_BGR_KL, and small
// builders of inputs and expected outputs.
#include <string>
#include <vector>

#include "drivers/brenna/u_Brenna_BGR_KL.h"
#include "drivers/engine/testkit/answer_cases.h"
#include "drivers/engine/testkit/data_field_cases.h"

namespace korvel::brenna::test {

using namespace engine::testkit;

using BrennaTest = DriverTest<TBrenna_BGR_KL>;
using BrennaDataField = DataFieldTest<TBrenna_BGR_KL>;
using BrennaAnswers = AnswerTest<TBrenna_BGR_KL>;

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

// A command that the printer refuses with an error bit: -4 without outputs, -5 with outputs,
// which hold the answer only when ALWAYS_GET_OUTPUT is on.
struct RefusedCase {
    const char* method;
    std::vector<std::string> inputs;
    std::string answer;
    std::vector<std::string> outputs;   // with ALWAYS_GET_OUTPUT on
};

class BrennaRefused : public BrennaTest, public ::testing::WithParamInterface<RefusedCase> {
protected:
    void expect_refusal() {
        const RefusedCase& c = GetParam();
        const std::string answer = c.answer;
        sim.on(code_of(c.method), [answer](const Request&) { return Reply::answer(answer, with_bits({{1, 1}})); });
        const int32_t expected = c.outputs.empty() ? -4 : -5;
        for (bool always_get_output : {true, false}) {
            link().ALWAYS_GET_OUTPUT = always_get_output;
            std::vector<std::string> outputs;
            EXPECT_EQ(call(c.method, c.inputs, outputs), expected) << always_get_output;
            EXPECT_EQ(outputs, always_get_output ? c.outputs : std::vector<std::string>(c.outputs.size()))
                << always_get_output;
            EXPECT_EQ(driver->LastErrorCode(), expected);
            EXPECT_EQ(driver->GET_LASTERROR(1),
                      kLead + kStatusHeading + "# If command cannot be performed in the current fiscal mode.\r\n");
        }
    }
};

inline std::string refused_name(const ::testing::TestParamInfo<RefusedCase>& info) {
    return std::string(info.param.method) + "_" + std::to_string(info.index);
}

}  // namespace korvel::brenna::test
