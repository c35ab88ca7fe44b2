// Throughput of the journal digests over a 64 MiB file, each against its reference in the same
// run and on the same file: GET_SHA1 against the sha1sum program, FileCrc32 against a plain loop
// of read(2) and zlib's crc32. Every iteration times both; "vs_reference" is the reference's time
// over ours (at least 1 means ours is as fast).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "legacy/file_digests.h"
#include "platform/rtl/codepage.h"

extern char** environ;

namespace {

constexpr size_t kFileBytes = size_t{64} << 20;

// The 64 MiB file of random bytes, made once and removed at exit.
class BenchFile {
public:
    BenchFile() {
        char pattern[] = "/tmp/korvel_digest_bench.XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        path_ = dir_ / "journal.bin";
        // The fixed seed gives the same bytes in every run, so results stay comparable between
        // runs.
        std::mt19937_64 generator(42);
        std::vector<uint64_t> words(kFileBytes / sizeof(uint64_t));
        for (uint64_t& w : words) w = generator();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone reads it.
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(words.data()), kFileBytes);
    }
    ~BenchFile() { std::filesystem::remove_all(dir_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path dir_;
    std::filesystem::path path_;
};

// The file is made on the first call and shared by both benchmarks. They call this before their
// timed loops, so creating it is not measured.
const BenchFile& bench_file() {
    static const BenchFile file;
    return file;
}

double seconds_of(const auto& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the program and waits for it to end, so the caller's timing includes process start-up as
// well as the hashing.
void sha1sum(const std::string& path) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output goes to /dev/null, which keeps the digest line out of the
    // benchmark's report.
    posix_spawn_file_actions_adddup2(&actions, null, STDOUT_FILENO);
    char* argv[] = {const_cast<char*>("sha1sum"), const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, "sha1sum", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(null);
    int status = 0;
    // posix_spawnp returns its error instead of setting errno, and pid is meaningful only on
    // success, so error is tested before waitpid uses pid. WEXITSTATUS in turn is valid only after
    // WIFEXITED holds.
    if (error != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("sha1sum failed");
}

uLong zlib_file_crc(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("open");
    std::vector<Bytef> buffer(size_t{128} << 10);
    // With a null buffer, crc32 returns the starting value for a running checksum.
    uLong crc = crc32(0L, Z_NULL, 0);
    // Each block continues the checksum of the one before, so the split into blocks does not
    // affect the result. With full reads, 64 MiB takes 512 passes of 128 KiB, and a read of 0
    // bytes ends the loop.
    for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) crc = crc32(crc, buffer.data(), static_cast<uInt>(n));
    ::close(fd);
    return crc;
}

// Both times are totals in seconds over all iterations, not averages. If ours is 0.8 and reference
// is 1.2, vs_reference is 1.5.
void report(benchmark::State& state, double ours, double reference) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
    state.counters["vs_reference"] = reference / ours;
    // Shifting by 20 turns bytes into MiB: 8 iterations of 64 MiB are 512 MiB, divided by the
    // reference's total seconds.
    state.counters["reference_MiB/s"] = static_cast<double>(state.iterations() * (kFileBytes >> 20)) / reference;
}

void BM_GET_SHA1_vs_sha1sum(benchmark::State& state) {
    const std::string path = bench_file().path().string();
    const std::u16string name = korvel::rtl::utf8_to_utf16(path);
    double ours = 0, reference = 0;
    for (auto _ : state) {
        const double t = seconds_of([&] { benchmark::DoNotOptimize(korvel::legacy::GET_SHA1(name)); });
        ours += t;
        // Only our time is handed to the library, so the reference run in the same iteration does
        // not count towards the reported time or throughput.
        state.SetIterationTime(t);
        reference += seconds_of([&] { sha1sum(path); });
    }
    report(state, ours, reference);
}
// UseManualTime makes the library use the value from SetIterationTime; without it the measured
// time would include the sha1sum run too.
BENCHMARK(BM_GET_SHA1_vs_sha1sum)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_FileCrc32_vs_zlib(benchmark::State& state) {
    const std::string path = bench_file().path().string();
    const std::u16string name = korvel::rtl::utf8_to_utf16(path);
    double ours = 0, reference = 0;
    for (auto _ : state) {
        const double t = seconds_of([&] { benchmark::DoNotOptimize(korvel::legacy::FileCrc32(name)); });
        ours += t;
        state.SetIterationTime(t);
        // DoNotOptimize keeps the otherwise unused checksum, so the compiler cannot drop the work
        // being timed.
        reference += seconds_of([&] { benchmark::DoNotOptimize(zlib_file_crc(path)); });
    }
    report(state, ours, reference);
}
BENCHMARK(BM_FileCrc32_vs_zlib)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
