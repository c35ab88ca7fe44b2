// The command engine's cost per command without the wire, against the wire time of the same
// frames at 115200 baud (10 bits a byte). Each benchmark reports that wire time as `wire_us`;
// the sales of Harvin and Jostel also report the engine's share of it as `cpu_percent_of_wire`.
#include <benchmark/benchmark.h>

#include <time.h>

#include <functional>
#include <string>
#include <vector>

#include "drivers/engine/answer_split.h"
#include "drivers/engine/data_field.h"
#include "drivers/engine/param_checks.h"
#include "drivers/engine/runner.h"
#include "drivers/engine/template_driver.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"
#include "drivers/jostel/u_Jostel_BGR_KL.h"

namespace {

using namespace korvel::harvin;
using namespace korvel;
using In = std::reference_wrapper<const std::string>;
using Out = std::reference_wrapper<std::string>;

constexpr double kBaud = 115200;
constexpr size_t kRequestOverhead = 10;   // 01 LEN SEQ CMD .. 05 BCC(4) 03
constexpr size_t kAnswerOverhead = 17;    // 01 LEN SEQ CMD .. 04 S0..S5 05 BCC(4) 03

double wire_us(size_t data_bytes, size_t answer_bytes) {
    return double(data_bytes + kRequestOverhead + answer_bytes + kAnswerOverhead) * 10 / kBaud * 1e6;
}

// A subtotal answer of exactly 60 bytes: the subtotal and the eight tax-group sums.
const std::string kAnswer60 = "2345.67,1234.56,2345.67,3456.78,4567.89,567.89,678.90,7.90,0";
static_assert(sizeof("2345.67,1234.56,2345.67,3456.78,4567.89,567.89,678.90,7.90,0") - 1 == 60);

const std::vector<std::string> kSaleInputs = {"Bread", "Rye", "5", "2.50", "3", "-10.00"};

struct Fixture {
    explicit Fixture(const engine::CommandTable& table = harvin_table())
        : subtotal(*table.find("CMD_51_0_0")), sale(*table.find("CMD_49_3_0")) {}
    const engine::Command& subtotal;
    const engine::Command& sale;
    std::vector<std::string> sale_inputs = kSaleInputs;
    std::vector<In> sale_refs = std::vector<In>(sale_inputs.begin(), sale_inputs.end());
    std::vector<std::string> subtotal_inputs{"1", "0"};
    std::vector<In> subtotal_refs = std::vector<In>(subtotal_inputs.begin(), subtotal_inputs.end());
    std::vector<std::string> outputs = std::vector<std::string>(9);
    std::vector<Out> output_refs = std::vector<Out>(outputs.begin(), outputs.end());
};

// Answers every exchange at once with the 60-byte answer.
class NoWire : public engine::CommandHost {
public:
    engine::Switches switches() const override { return {true, true, true, true}; }
    size_t max_data_field() const override { return link::TFP_BASE::MAX_FRAME_DATA; }
    bool exchange(int, std::string& data, std::string& answer) override {
        benchmark::DoNotOptimize(data.data());
        answer = kAnswer60;
        return true;
    }
    std::vector<std::string> split(const std::string& answer, const std::vector<std::string>& separators) override {
        return engine::split_in_code_page(answer, separators, 1251);
    }
    int32_t timeout_error(const engine::Command&) const override { return 0; }
    void set_result(int32_t code) override { benchmark::DoNotOptimize(code); }
    void log(const std::string&) override {}
    const std::string& class_name() const override { return name_; }

private:
    std::string name_ = "THarvin_BGR_KL";
};

void BM_BuildDataField(benchmark::State& state) {
    Fixture f;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string data = engine::build_data_field(f.sale, f.sale_refs, true);
        bytes = data.size();
        benchmark::DoNotOptimize(data);
    }
    state.counters["wire_us"] = wire_us(bytes, 0);
}
BENCHMARK(BM_BuildDataField);

void BM_Split60ByteAnswer(benchmark::State& state) {
    Fixture f;
    NoWire host;
    for (auto _ : state) {
        engine::split_answer(f.subtotal, kAnswer60, f.output_refs, host);
        benchmark::DoNotOptimize(f.outputs.data());
    }
    state.counters["wire_us"] = wire_us(2, kAnswer60.size());
}
BENCHMARK(BM_Split60ByteAnswer);

void BM_OutputChecks(benchmark::State& state) {
    Fixture f;
    NoWire host;
    engine::split_answer(f.subtotal, kAnswer60, f.output_refs, host);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::check_params(f.subtotal.outputs, f.subtotal.output_check_order,
                                                      std::span<const Out>(f.output_refs)));
    }
    state.counters["wire_us"] = wire_us(2, kAnswer60.size());
}
BENCHMARK(BM_OutputChecks);

// The whole template without the wire: checks, data field, split and output checks.
void BM_SubtotalCommand(benchmark::State& state) {
    Fixture f;
    NoWire host;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::run_command(f.subtotal, f.subtotal_refs, f.output_refs, host));
    }
    state.counters["wire_us"] = wire_us(2, kAnswer60.size());
}
BENCHMARK(BM_SubtotalCommand);

// The CPU time of this thread, in microseconds.
double thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// A sale of the model's table without the wire; the engine's CPU time as a share of the wire time.
void sale_command(benchmark::State& state, const engine::CommandTable& table) {
    Fixture f(table);
    NoWire host;
    const std::vector<Out> none;
    const double start = thread_cpu_us();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::run_command(f.sale, f.sale_refs, none, host));
    }
    const double cpu_us = (thread_cpu_us() - start) / double(state.iterations());
    const double wire = wire_us(engine::build_data_field(f.sale, f.sale_refs, true).size(), 1);
    state.counters["wire_us"] = wire;
    state.counters["cpu_percent_of_wire"] = 100 * cpu_us / wire;
}

void BM_SaleCommand(benchmark::State& state) { sale_command(state, harvin_table()); }
BENCHMARK(BM_SaleCommand);

void BM_JostelSaleCommand(benchmark::State& state) { sale_command(state, korvel::jostel::jostel_table()); }
BENCHMARK(BM_JostelSaleCommand);

}  // namespace

BENCHMARK_MAIN();
