#pragma once
// Table-driven answer cases: the outputs and result code of a method for a given answer of the
// printer, with WITH_OUTPCHECK on and off.
#include <ostream>
#include <string>
#include <vector>

#include "drivers/engine/testkit/driver_fixture.h"

namespace korvel::engine::testkit {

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

inline std::string answer_case_name(const ::testing::TestParamInfo<AnswerCase>& info) {
    return std::string(info.param.method) + "_" + std::to_string(info.index);
}

inline const AnswerCase& case_of(const AnswerCase& c) { return c; }

// The parameter is the case, or a record that holds one (case_of, as in testing/data_field_kit.h).
template <class Fixture, class Param = AnswerCase>
class AnswerFixture : public Fixture, public ::testing::WithParamInterface<Param> {
protected:
    // Calls the case's method against its answer, with the output checks on and then off.
    void expect_outputs_and_result() {
        const AnswerCase& c = case_of(this->GetParam());
        const std::string answer = c.answer;
        this->sim.on(this->code_of(c.method), [answer](const Request&) { return Reply::answer(answer); });
        for (bool output_checks : {true, false}) {
            this->link().WITH_OUTPCHECK = output_checks;
            std::vector<std::string> outputs;
            const int32_t expected = output_checks ? c.checked : c.unchecked;
            EXPECT_EQ(this->call(c.method, c.inputs, outputs), expected)
                << c.method << " answer \"" << c.answer << "\" checks " << output_checks;
            EXPECT_EQ(outputs, c.outputs) << c.method << " answer \"" << c.answer << "\"";
            EXPECT_EQ(this->driver->LastErrorCode(), expected);
        }
    }
};

template <class Driver>
using AnswerTest = AnswerFixture<DriverTest<Driver>>;

}  // namespace korvel::engine::testkit
