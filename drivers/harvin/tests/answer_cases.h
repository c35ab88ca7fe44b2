#pragma once
// Table-driven answer cases: the outputs and result code of a member for a given answer of the
// printer, with WITH_OUTPCHECK on and off.
#include <ostream>
#include <string>
#include <vector>

#include "harvin_fixture.h"

namespace korvel::harvin::test {

struct AnswerCase {
    const char* method;
    std::vector<std::string> inputs;
    std::string answer;
    int32_t checked;     // result with WITH_OUTPCHECK on
    int32_t unchecked;   // result with it off
    std::vector<std::string> outputs;
};

inline void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.method << " answering " << ::testing::PrintToString(c.answer);
}

class AnswerTest : public HarvinTest, public ::testing::WithParamInterface<AnswerCase> {
protected:
    // Calls the case's member against its answer, with the output checks on and then off.
    void expect_outputs_and_result() {
        const AnswerCase& c = GetParam();
        const uint8_t code = static_cast<uint8_t>(driver->command_table().find(c.method)->code);
        const std::string answer = c.answer;
        sim.on(code, [answer](const Request&) { return Reply::answer(answer); });
        for (bool output_checks : {true, false}) {
            link().WITH_OUTPCHECK = output_checks;
            std::vector<std::string> outputs;
            const int32_t expected = output_checks ? c.checked : c.unchecked;
            EXPECT_EQ(call(c.method, c.inputs, outputs), expected)
                << c.method << " answer \"" << c.answer << "\" checks " << output_checks;
            EXPECT_EQ(outputs, c.outputs) << c.method << " answer \"" << c.answer << "\"";
            EXPECT_EQ(driver->LastErrorCode(), expected);
        }
    }
};

inline std::string answer_case_name(const ::testing::TestParamInfo<AnswerCase>& info) {
    return std::string(info.param.method) + "_" + std::to_string(info.index);
}

}  // namespace korvel::harvin::test
