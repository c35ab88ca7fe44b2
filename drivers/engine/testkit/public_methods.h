#pragma once
// The public command methods against their rows: each method's parameters have the directions
// of its row's head, in the same order, and calling it sends and returns what a call by name
// does. The list of methods is the generated <Unit>_method_list.inc:
//
//   const PublicMethod<TJostel_BGR_KL> kMethods[] = {
//   #define METHOD(name) {#name, &TJostel_BGR_KL::name},
//   #include "u_Jostel_BGR_KL_method_list.inc"
//   #undef METHOD
//   };
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "drivers/engine/testkit/driver_fixture.h"

namespace korvel::engine::testkit {

template <class T>
constexpr bool is_input = std::is_same_v<T, const std::string&>;

// Calls `method` with the inputs and outputs in the places of its parameter list.
template <class Driver, class... Args, size_t... K>
int invoke(Driver& driver, int (Driver::*method)(Args...), std::vector<std::string>& inputs,
           std::vector<std::string>& outputs, std::index_sequence<K...>) {
    constexpr bool input[] = {is_input<Args>..., false};
    [[maybe_unused]] auto slot = [&](size_t k) -> std::string& {
        size_t n = 0;
        for (size_t j = 0; j < k; ++j) n += input[j] == input[k];
        return input[k] ? inputs.at(n) : outputs.at(n);
    };
    return (driver.*method)(slot(K)...);
}

template <class Driver>
struct PublicMethod {
    std::string name;
    std::function<int(Driver&, std::vector<std::string>&, std::vector<std::string>&)> call;
    std::vector<bool> input_places;   // per parameter of the C++ signature: an input?

    template <class... Args>
    PublicMethod(const char* n, int (Driver::*method)(Args...)) : name(n), input_places{is_input<Args>...} {
        call = [method](Driver& d, std::vector<std::string>& in, std::vector<std::string>& out) {
            return invoke(d, method, in, out, std::index_sequence_for<Args...>{});
        };
    }
};

template <class Driver>
class PublicMethodTest : public DriverTest<Driver> {
protected:
    // Each method's parameters against its row, and a direct call against a call by name: both
    // send the same data field with the row's code and return the same outputs. Every method's
    // command answers `answer`.
    void expect_each_runs_its_row(std::span<const PublicMethod<Driver>> methods, const std::string& answer) {
        this->answer_every_method_with(answer);
        this->link().WITH_OUTPCHECK = false;   // the placeholder answers need not pass the output rules
        for (const auto& m : methods) {
            const Command* row = this->driver->command_table().find(m.name);
            ASSERT_NE(row, nullptr) << m.name;
            std::vector<bool> row_places;
            for (const auto& param : row->params) row_places.push_back(!param.output);
            EXPECT_EQ(m.input_places, row_places) << m.name;

            std::vector<std::string> inputs;
            for (size_t i = 0; i < row->inputs.size(); ++i) inputs.push_back("i" + std::to_string(i));
            std::vector<std::string> by_name, direct(row->outputs.size());
            this->sim.clear_requests();
            EXPECT_EQ(this->driver->call_method(m.name, inputs, by_name), 0) << m.name;
            EXPECT_EQ(m.call(*this->driver, inputs, direct), 0) << m.name;
            EXPECT_EQ(direct, by_name) << m.name;
            const auto sent = this->commands();
            ASSERT_EQ(sent.size(), 2u) << m.name;
            EXPECT_EQ(sent[0].data, sent[1].data) << m.name;
            EXPECT_EQ(int{sent[1].cmd}, wire_code(row->code)) << m.name;
        }
    }
};

}  // namespace korvel::engine::testkit
