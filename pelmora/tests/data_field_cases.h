#pragma once
// Table-driven data-field cases: what a method sends for given inputs under each combination of
// WITH_INPCHECK and AUTOCUT_ON; a refused call sends nothing.
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tanzania_fixture.h"

namespace korvel::pelmora::tests {

struct Outcome {
    std::optional<std::string> sent;  // nothing: refused before sending
    int32_t code = 0;
};
inline Outcome sends(std::string bytes) { return {std::move(bytes), 0}; }
inline Outcome refuses(int32_t code) { return {std::nullopt, code}; }

struct FieldCase {
    const char* method;
    std::vector<std::string> inputs;
    Outcome unchecked_cut, unchecked_whole, checked_cut, checked_whole;
};

// The same bytes under every switch combination.
inline FieldCase always(const char* method, std::vector<std::string> inputs, const std::string& bytes) {
    return {method, std::move(inputs), sends(bytes), sends(bytes), sends(bytes), sends(bytes)};
}
// Sent as it is without the checks, refused with `code` with them.
inline FieldCase refused(const char* method, std::vector<std::string> inputs, const std::string& bytes,
                         int32_t code) {
    return {method, std::move(inputs), sends(bytes), sends(bytes), refuses(code), refuses(code)};
}
// Cut or whole without the checks, refused with `code` with them.
inline FieldCase cut_or_refused(const char* method, std::vector<std::string> inputs, const std::string& cut,
                                const std::string& whole, int32_t code) {
    return {method, std::move(inputs), sends(cut), sends(whole), refuses(code), refuses(code)};
}
inline void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.method << "(";
    for (size_t i = 0; i < c.inputs.size(); ++i) *os << (i ? ", " : "") << ::testing::PrintToString(c.inputs[i]);
    *os << ")";
}

inline std::string case_name(const ::testing::TestParamInfo<FieldCase>& info) {
    return std::string(info.param.method) + "_" + std::to_string(info.index);
}

class TanzaniaDataField : public TanzaniaTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    void expect_sent_bytes() {
        const FieldCase& c = GetParam();
        answer_everything_empty();
        link().WITH_OUTPCHECK = false;
        const std::pair<const Outcome*, std::pair<bool, bool>> combos[] = {
            {&c.unchecked_cut, {false, true}},
            {&c.unchecked_whole, {false, false}},
            {&c.checked_cut, {true, true}},
            {&c.checked_whole, {true, false}},
        };
        for (const auto& [expected, switches] : combos) {
            set_switches(switches.first, switches.second);
            sim.clear_requests();
            const std::string where = std::string(c.method) + (switches.first ? " checked" : " unchecked") +
                                      (switches.second ? ", cut" : ", whole");
            EXPECT_EQ(call(c.method, c.inputs), expected->code) << where;
            const auto sent = commands();
            if (!expected->sent) {
                EXPECT_TRUE(sim.requests().empty()) << where;
                continue;
            }
            ASSERT_EQ(sent.size(), 1u) << where;
            EXPECT_EQ(sent[0].data, *expected->sent) << where;
            EXPECT_TRUE(sent[0].valid) << where;
            EXPECT_EQ(sent[0].cmd, code_of(c.method)) << where;
        }
    }
};

}  // namespace korvel::pelmora::tests
