// One device's key read from a large machine store (100 MiB of other devices' values), as a claim
// and a server's port lookup read it: the time of the first read (the whole file is read), of a
// read while the file is unchanged, and of a write of one value (the file is written anew), with
// the process's peak memory ("peak_MiB"), which stays with the key rather than growing with the
// store.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/large_store.h"
#include "platform/registry/registry.h"

namespace {

constexpr char kKey[] = "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\KorvelHarvinKL_BGR";

// The store in a folder of its own, made once and removed at exit.
class LargeStore {
public:
    LargeStore() {
        char pattern[] = "/tmp/korvel_registry_bench.XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        ::setenv("KORVEL_REGISTRY_DIR", dir_.c_str(), 1);
        std::ofstream(dir_ / "HKLM.reg", std::ios::binary)
            << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" << kKey << "]\n\"RS-232 Port\"=\"COM2:\"\n\"Claimed\"=dword:0\n";
        korvel::bench::append_other_devices(dir_ / "HKLM.reg", korvel::bench::kLargeStoreBytes);
    }
    ~LargeStore() { std::filesystem::remove_all(dir_); }
    // A new file of the same text, so that the next read reads it anew.
    void touch() const {
        const auto file = dir_ / "HKLM.reg";
        std::filesystem::copy_file(file, dir_ / "copy", std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(dir_ / "copy", file);
    }

private:
    std::filesystem::path dir_;
};

const LargeStore& store() {
    static const LargeStore made;
    return made;
}

double peak_mib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void FirstReadOfAKey(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        store().touch();
        state.ResumeTiming();
        benchmark::DoNotOptimize(korvel::reg::read_string(korvel::reg::Root::LocalMachine, kKey, "RS-232 Port"));
    }
    state.counters["peak_MiB"] = peak_mib();
}
BENCHMARK(FirstReadOfAKey)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReadOfAnUnchangedStore(benchmark::State& state) {
    store();
    korvel::reg::read_string(korvel::reg::Root::LocalMachine, kKey, "RS-232 Port");
    for (auto _ : state)
        benchmark::DoNotOptimize(korvel::reg::read_string(korvel::reg::Root::LocalMachine, kKey, "RS-232 Port"));
    state.counters["peak_MiB"] = peak_mib();
}
BENCHMARK(ReadOfAnUnchangedStore)->Unit(benchmark::kMicrosecond);

// "Claimed" 1 and 0 by turns, as a claim's release writes it: every write changes the file.
void WriteOfAValue(benchmark::State& state) {
    store();
    uint32_t claimed = 0;
    for (auto _ : state) {
        claimed ^= 1;
        if (!korvel::reg::write_dword(korvel::reg::Root::LocalMachine, kKey, "Claimed", claimed))
            state.SkipWithError("the store refused the write");
    }
    state.counters["peak_MiB"] = peak_mib();
}
BENCHMARK(WriteOfAValue)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
