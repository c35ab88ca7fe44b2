// One device's session through the installed C interface of the OPOS control object in a machine
// store of 100 MiB of other devices' keys: Open, ClaimDevice(5000), enabled and disabled,
// ReleaseDevice and Close, on each device against its printer simulator. Reported per device:
//   open_ms, claim_ms, release_ms, close_ms   the wall time of each step
//   rss_after_close_MiB   this process's memory after the Close, which stays near a small
//                         store's rather than growing with the store
//   peak_MiB              its peak so far
// The servers read the store too (their port lookup): their time is in the claim's.
// Then one transaction of a registration's size in the same store (twelve keys of four values
// written under one lock, as a class registration or a device install writes them):
//   transaction_ms        its wall time (the file is written anew)
//   rss_after_MiB, peak_MiB   as above, which stay near a small store's: the transaction reads
//                         only the keys it touches and copies the others' sections
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <korvel/opos/fiscal_printer.h>

#include "bench/large_store.h"
#include "bench/opos_world.h"
#include "platform/registry/registry.h"

namespace korvel::bench {
namespace {

OposWorld world;

double resident_mib() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmRSS:", 6) == 0) kib = std::atol(line + 6);
    std::fclose(status);
    return static_cast<double>(kib) / 1024.0;
}

double peak_mib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The wall time of one step in milliseconds; the step must succeed.
template <typename Step>
double timed_ms(benchmark::State& state, korvel_fp* fp, const char* name, Step step) {
    const auto start = std::chrono::steady_clock::now();
    const int32_t result = step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!check(fp, name, result)) state.SkipWithError(name);
    return ms;
}

void BM_Session(benchmark::State& state) {
    const Device& d = kDevices[static_cast<size_t>(state.range(0))];
    state.SetLabel(d.name);
    double open = 0, claim = 0, release = 0, close = 0;
    for (auto _ : state) {
        korvel_fp* fp = nullptr;
        if (korvel_fp_create(&fp) != OPOS_SUCCESS) {
            state.SkipWithError("out of memory");
            break;
        }
        open += timed_ms(state, fp, "Open", [&] { return korvel_fp_open(fp, d.name); });
        claim += timed_ms(state, fp, "ClaimDevice", [&] { return korvel_fp_claim_device(fp, 5000); });
        check(fp, "DeviceEnabled", korvel_fp_set_device_enabled(fp, 1));
        check(fp, "DeviceEnabled", korvel_fp_set_device_enabled(fp, 0));
        release += timed_ms(state, fp, "ReleaseDevice", [&] { return korvel_fp_release_device(fp); });
        close += timed_ms(state, fp, "Close", [&] { return korvel_fp_close(fp); });
        korvel_fp_destroy(fp);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_ms"] = open / runs;
    state.counters["claim_ms"] = claim / runs;
    state.counters["release_ms"] = release / runs;
    state.counters["close_ms"] = close / runs;
    state.counters["rss_after_close_MiB"] = resident_mib();
    state.counters["peak_MiB"] = peak_mib();
}
BENCHMARK(BM_Session)->DenseRange(0, static_cast<int>(std::size(kDevices)) - 1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Transaction(benchmark::State& state) {
    double ms = 0;
    uint32_t round = 0;
    for (auto _ : state) {
        ++round;
        const auto start = std::chrono::steady_clock::now();
        const bool written = reg::transact(reg::Root::LocalMachine, [&](reg::Hive& hive) {
            for (int key = 0; key < 12; ++key) {
                const std::string path = "SOFTWARE\\Classes\\CLSID\\{Bench" + std::to_string(key) + "}";
                for (int value = 0; value < 4; ++value)
                    hive.write_value(path, "Value" + std::to_string(value),
                                     reg::Value{reg::ValueType::DWord, {}, round, {}});
            }
            return true;
        });
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!written) state.SkipWithError("the store refused the transaction");
    }
    state.counters["transaction_ms"] = ms / static_cast<double>(state.iterations());
    state.counters["rss_after_MiB"] = resident_mib();
    state.counters["peak_MiB"] = peak_mib();
}
BENCHMARK(BM_Transaction)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel::bench

int main(int argc, char** argv) {
    using namespace korvel::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool ready = world.start("large_store_bench");
    if (ready) {
        append_other_devices(world.dir / "HKLM.reg", kLargeStoreBytes);
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    world.stop();
    return ready ? 0 : 1;
}
