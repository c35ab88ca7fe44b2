// One device's key read from a large machine store (100 MiB of other devices' values), as a claim
// and a server's port lookup read it: the time of the first read (the whole file is read), of a
// read while the file is unchanged, and the process's peak memory ("peak_MiB"), which stays with
// the key rather than growing with the store.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/registry/registry.h"

namespace {

constexpr size_t kStoreBytes = size_t{100} << 20;
constexpr char kKey[] = "SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\KorvelHarvinKL_BGR";

// The store in a folder of its own, made once and removed at exit.
class LargeStore {
public:
    LargeStore() {
        char pattern[] = "/tmp/korvel_registry_bench.XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        ::setenv("KORVEL_REGISTRY_DIR", dir_.c_str(), 1);
        std::ofstream out(dir_ / "HKLM.reg", std::ios::binary);
        out << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\" << kKey << "]\n\"RS-232 Port\"=\"COM2:\"\n\n";
        const std::string value(80, 'x');
        for (size_t written = 0, key = 0; written < kStoreBytes; ++key) {
            const std::string section = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other\\Device" + std::to_string(key) + "]\n";
            out << section;
            written += section.size();
            for (int n = 0; n < 50; ++n) {
                const std::string line = "\"Value" + std::to_string(n) + "\"=\"" + value + "\"\n";
                out << line;
                written += line.size();
            }
        }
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

}  // namespace

BENCHMARK_MAIN();
