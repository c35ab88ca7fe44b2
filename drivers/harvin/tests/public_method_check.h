#pragma once
// Checks public command methods by their heads: the parameters of each method are those of its
// row, in the same order, and calling it sends and returns what a call by name does.
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "harvin_fixture.h"

namespace korvel::harvin::test {

template <class T>
constexpr bool is_input = std::is_same_v<T, const std::string&>;

// Calls `method` with the inputs and outputs in the places of its parameter list.
template <class... Args, size_t... K>
int invoke(THarvin_BGR_KL& driver, int (THarvin_BGR_KL::*method)(Args...), std::vector<std::string>& inputs,
           std::vector<std::string>& outputs, std::index_sequence<K...>) {
    constexpr bool input[] = {is_input<Args>..., false};
    [[maybe_unused]] auto slot = [&](size_t k) -> std::string& {
        size_t n = 0;
        for (size_t j = 0; j < k; ++j) n += input[j] == input[k];
        return input[k] ? inputs.at(n) : outputs.at(n);
    };
    return (driver.*method)(slot(K)...);
}

struct PublicMethod {
    std::string head;
    std::function<int(THarvin_BGR_KL&, std::vector<std::string>&, std::vector<std::string>&)> call;
    std::vector<bool> input_places;

    template <class... Args>
    PublicMethod(const char* h, int (THarvin_BGR_KL::*method)(Args...)) : head(h), input_places{is_input<Args>...} {
        call = [method](THarvin_BGR_KL& d, std::vector<std::string>& in, std::vector<std::string>& out) {
            return invoke(d, method, in, out, std::index_sequence_for<Args...>{});
        };
    }
};

// What a row's code is on the wire: the code itself, or its low byte for rows with codes above 255.
enum class SentCode { Whole, LowByte };

class HarvinPublicMethods : public HarvinTest {
protected:
    // Every command code from `first` to `last` answers with `count` items "v0,v1,...".
    void answer_with_items(int first, int last, int count) {
        std::string answer = "v0";
        for (int k = 1; k < count; ++k) answer += ",v" + std::to_string(k);
        for (int cmd = first; cmd <= last; ++cmd) {
            sim.on(static_cast<uint8_t>(cmd), [answer](const Request&) { return Reply::answer(answer); });
        }
    }

    // Each method's head against its row, and a direct call against a call by name.
    void expect_each_runs_its_row(std::span<const PublicMethod> methods, SentCode sent_code) {
        link().WITH_OUTPCHECK = false;   // the placeholder answers need not pass the output rules
        for (const auto& m : methods) {
            const std::string name = m.head.substr(0, m.head.find('('));
            const engine::Command* row = driver->command_table().find(name);
            ASSERT_NE(row, nullptr) << name;
            std::string head = name + "(";
            size_t in = 0, out = 0;
            for (bool input : m.input_places) {
                if (in + out > 0) head += ", ";
                head += input ? row->inputs.at(in++).name : "var " + row->outputs.at(out++).name;
            }
            EXPECT_EQ(head + ")", m.head);
            EXPECT_EQ(in, row->inputs.size()) << name;
            EXPECT_EQ(out, row->outputs.size()) << name;

            std::vector<std::string> inputs;
            for (size_t i = 0; i < row->inputs.size(); ++i) inputs.push_back("i" + std::to_string(i));
            std::vector<std::string> by_name, direct(row->outputs.size());
            sim.clear_requests();
            EXPECT_EQ(driver->call_method(name, inputs, by_name), 0) << name;
            EXPECT_EQ(m.call(*driver, inputs, direct), 0) << name;
            EXPECT_EQ(direct, by_name) << name;
            const auto sent = commands();
            ASSERT_EQ(sent.size(), 2u) << name;
            EXPECT_EQ(sent[0].data, sent[1].data) << name;
            EXPECT_EQ(int{sent[1].cmd}, sent_code == SentCode::Whole ? row->code : row->code & 0xFF) << name;
        }
    }
};

}  // namespace korvel::harvin::test
