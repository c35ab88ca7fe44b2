#pragma once
// Table-driven data-field cases of a driver: what a method sends for given inputs under each
// combination of WITH_INPCHECK and AUTOCUT_ON; a refused call sends nothing. The fixture brings
// the driver (DriverKit) and `commands()`, the requests that are the method's own. The parameter
// is the case itself, or a record that holds one: case_of(parameter), found by argument-dependent
// lookup, gives the case.
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace korvel::testing::kit {

struct Outcome {
    std::optional<std::string> sent;   // nothing: the call is refused before sending
    int32_t code = 0;
};
inline Outcome sends(std::string bytes) { return {std::move(bytes), 0}; }
inline Outcome refuses(int32_t code) { return {std::nullopt, code}; }

struct FieldCase {
    const char* method;
    std::vector<std::string> inputs;
    Outcome unchecked_cut, unchecked_whole, checked_cut, checked_whole;
};

// The same outcome under every switch combination.
inline FieldCase always(const char* method, std::vector<std::string> inputs, const std::string& bytes) {
    return {method, std::move(inputs), sends(bytes), sends(bytes), sends(bytes), sends(bytes)};
}
// Unchecked: sent (cut or whole); checked: refused with `code`.
inline FieldCase refused_when_checked(const char* method, std::vector<std::string> inputs, const std::string& cut,
                                      const std::string& whole, int32_t code) {
    return {method, std::move(inputs), sends(cut), sends(whole), refuses(code), refuses(code)};
}

// What a failing case prints: the method and its inputs.
inline void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.method << "(";
    for (size_t i = 0; i < c.inputs.size(); ++i) *os << (i ? ", " : "") << ::testing::PrintToString(c.inputs[i]);
    *os << ")";
}

inline std::string case_name(const ::testing::TestParamInfo<FieldCase>& info) {
    return std::string(info.param.method) + "_" + std::to_string(info.index);
}

inline const FieldCase& case_of(const FieldCase& c) { return c; }

template <class Fixture, class Param = FieldCase>
class DataFieldFixture : public Fixture, public ::testing::WithParamInterface<Param> {
protected:
    // Runs the case under the four switch combinations: each sends its bytes with the method's
    // code, or is refused with its code and sends nothing at all.
    void expect_sent_bytes() {
        const FieldCase& c = case_of(this->GetParam());
        this->answer_everything_empty();
        this->link().WITH_OUTPCHECK = false;
        const std::pair<const Outcome*, std::pair<bool, bool>> combos[] = {
            {&c.unchecked_cut, {false, true}},
            {&c.unchecked_whole, {false, false}},
            {&c.checked_cut, {true, true}},
            {&c.checked_whole, {true, false}},
        };
        for (const auto& [expected, switches] : combos) {
            this->set_switches(switches.first, switches.second);
            this->sim.clear_requests();
            const std::string where = std::string(c.method) + (switches.first ? " checked" : " unchecked") +
                                      (switches.second ? ", cut" : ", whole");
            EXPECT_EQ(this->call(c.method, c.inputs), expected->code) << where;
            if (!expected->sent) {
                EXPECT_TRUE(this->sim.requests().empty()) << where;
                continue;
            }
            const auto sent = this->commands();
            ASSERT_EQ(sent.size(), 1u) << where;
            EXPECT_EQ(sent[0].data, *expected->sent) << where;
            EXPECT_TRUE(sent[0].valid) << where;
            EXPECT_EQ(sent[0].cmd, this->code_of(c.method)) << where;
        }
    }
};

}  // namespace korvel::testing::kit
