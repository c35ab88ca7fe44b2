#pragma once
// A command that the printer refuses with error bits set: -4 without outputs, -5 with outputs,
// which hold the answer only when ALWAYS_GET_OUTPUT is on.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drivers/engine/testkit/driver_fixture.h"

namespace korvel::engine::testkit {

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

inline const RefusedCase& case_of(const RefusedCase& c) { return c; }

// The parameter is the case, or a record that holds one (case_of, as in testing/data_field_kit.h).
template <class Fixture, class Param = RefusedCase>
class RefusedFixture : public Fixture, public ::testing::WithParamInterface<Param> {
protected:
    // The answer comes with `status` (a syntax error by default); with `error_text`, the
    // method's error text is that text each time.
    void expect_failure_with_the_answer_kept_only_when_asked(
        Status status = with_bits({{0, 5}, {0, 0}}), const std::optional<std::string>& error_text = std::nullopt) {
        const RefusedCase& c = case_of(this->GetParam());
        const std::string answer = c.answer;
        this->sim.on(this->code_of(c.method),
                     [answer, status](const Request&) { return Reply::answer(answer, status); });
        const int32_t expected = c.outputs.empty() ? -4 : -5;
        for (bool always_get_output : {true, false}) {
            this->link().ALWAYS_GET_OUTPUT = always_get_output;
            std::vector<std::string> outputs;
            EXPECT_EQ(this->call(c.method, c.inputs, outputs), expected) << always_get_output;
            EXPECT_EQ(outputs, always_get_output ? c.outputs : std::vector<std::string>(c.outputs.size()))
                << always_get_output;
            EXPECT_EQ(this->driver->LastErrorCode(), expected);
            if (error_text) {
                EXPECT_EQ(this->driver->GET_LASTERROR(1), *error_text);
            }
        }
    }
};

template <class Driver>
using RefusedByThePrinter = RefusedFixture<DriverTest<Driver>>;

}  // namespace korvel::engine::testkit
