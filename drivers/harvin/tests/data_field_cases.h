#pragma once
// Table-driven data-field cases: what a method sends for given inputs under each combination of
// WITH_INPCHECK and AUTOCUT_ON (the test is in harvin_data_field_test.cpp).
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harvin_fixture.h"

namespace korvel::harvin::test {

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

class DataField : public HarvinTest, public ::testing::WithParamInterface<FieldCase> {};

inline std::string case_name(const ::testing::TestParamInfo<FieldCase>& info) {
    return std::string(info.param.method) + "_" + std::to_string(info.index);
}

}  // namespace korvel::harvin::test
