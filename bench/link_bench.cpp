// Speed and memory of the printer link and the frame protocol:
// - building a request frame and checking its answer, 40 data bytes, in memory;
// - one command round trip to the printer simulator over TCP loopback and over a
//   pseudo-terminal, through the driver and through a minimal client of plain system calls
//   that writes the same frame and reads the same answer ("vs_minimal" is the driver's time
//   over the minimal client's);
// - the memory one driver object takes.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/u_FP_BASE.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"

// Bytes this thread holds from allocations made while counting was on (the simulator's
// thread does not count).
static thread_local bool t_counting = false;
static thread_local long long t_live_bytes = 0;

void* operator new(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (t_counting) t_live_bytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
// These replace the global pair, so free() is the match of the malloc() above; g++ 12 sees only
// a delete handing a new's pointer to free().
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    if (p && t_counting) t_live_bytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

using korvel::link::TConnector;
using korvel::link::TFP_BASE;
namespace testing = korvel::testing;

constexpr uint8_t kCmd = 0x40;
constexpr int kComPort = 9;
const std::string kData(40, 'D');
const testing::Status kIdle{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

class BenchDriver : public TFP_BASE {
public:
    using TFP_BASE::BuildFrame;
    using TFP_BASE::ReadAnswer;
    using TFP_BASE::TFP_BASE;
};

void BM_FrameBuildAndAnswerCheck(benchmark::State& state) {
    BenchDriver driver(1, 9600);
    TConnector& link = *driver.SERIAL_CONNECTION;
    std::vector<std::vector<uint8_t>> answers(0x80);
    for (int seq = 0x20; seq <= 0x7F; ++seq)
        answers[seq] = testing::answer_frame(static_cast<uint8_t>(seq), kCmd, kData, kIdle);
    const std::vector<uint8_t>* answer = nullptr;
    size_t pos = 0;
    link.test_byte_source = [&]() -> std::optional<uint8_t> {
        if (pos < answer->size()) return (*answer)[pos++];
        return std::nullopt;
    };
    const auto* data = reinterpret_cast<const uint8_t*>(kData.data());
    for (auto _ : state) {
        const uint8_t seq = driver.FSeqNumber;
        driver.BuildFrame(kCmd, data, static_cast<int>(kData.size()));
        answer = &answers[seq];
        pos = 0;
        link.tmpHEX_ANSWER.clear();
        if (!driver.ReadAnswer(kCmd)) state.SkipWithError("answer refused");
    }
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameBuildAndAnswerCheck);

// The printer simulator, answering command 0x40 with 40 data bytes.
class Printer {
public:
    Printer() {
        sim.on(kCmd, [](const testing::Request&) { return testing::Reply::answer(kData); });
    }
    testing::PrinterSimulator sim;
};

// A private registry that maps COM9 to the simulator's pseudo-terminal.
class PtyPrinter : public Printer {
public:
    PtyPrinter() {
        char pattern[] = "/tmp/korvel_link_bench.XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        dir = pattern;
        ::setenv("KORVEL_REGISTRY_DIR", dir.c_str(), 1);
        device = sim.start_pty();
        korvel::reg::write_string(korvel::reg::Root::LocalMachine, "HARDWARE\\DEVICEMAP\\SERIALCOMM", device,
                                  "COM" + std::to_string(kComPort));
    }
    ~PtyPrinter() {
        sim.stop();
        ::unsetenv("KORVEL_REGISTRY_DIR");
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::string device;
};

// Mean time of one round trip of the minimal client, per transport, for "vs_minimal".
double g_minimal_seconds[2] = {0, 0};

// Writes the frame and reads the answer frame whole, with plain system calls.
bool minimal_round_trip(int fd, uint8_t seq) {
    const std::vector<uint8_t> frame = testing::request_frame(seq, kCmd, kData);
    if (::write(fd, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) return false;
    const size_t expected = kData.size() + 17;
    uint8_t buffer[512];
    size_t got = 0;
    while (got < expected) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 3000) <= 0) return false;
        const ssize_t n = ::read(fd, buffer + got, sizeof buffer - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return buffer[got - 1] == 0x03;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void run_minimal(benchmark::State& state, int fd, int transport) {
    uint8_t seq = 0x20;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!minimal_round_trip(fd, seq)) state.SkipWithError("minimal round trip failed");
        seq = seq == 0x7F ? 0x20 : static_cast<uint8_t>(seq + 1);
    }
    g_minimal_seconds[transport] = seconds_since(start) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

void run_driver(benchmark::State& state, TFP_BASE& driver, int transport) {
    driver.SERIAL_CONNECTION->set_FIRST_COMMAND(false);
    std::string input = kData;
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!driver.CUSTOM_CMD_1(kCmd, input, output) || output.size() != kData.size())
            state.SkipWithError("driver round trip failed");
    }
    const double mean = seconds_since(start) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    if (g_minimal_seconds[transport] > 0) state.counters["vs_minimal"] = mean / g_minimal_seconds[transport];
}

enum Transport { kTcp = 0, kPty = 1 };

void BM_RoundTrip_Tcp_Minimal(benchmark::State& state) {
    Printer printer;
    const int port = printer.sim.start_tcp();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        state.SkipWithError("connect failed");
        return;
    }
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    run_minimal(state, fd, kTcp);
    ::close(fd);
}
BENCHMARK(BM_RoundTrip_Tcp_Minimal)->UseRealTime();

void BM_RoundTrip_Tcp_Driver(benchmark::State& state) {
    Printer printer;
    const int port = printer.sim.start_tcp();
    TFP_BASE driver(0, 0);
    TConnector& link = *driver.SERIAL_CONNECTION;
    link.COMUNICATION_TYPE = korvel::link::ct_TCPIP;
    link.CREATE_TCP(u"127.0.0.1", port);
    link.FP_TCP()->TCP_Client.set_nagle(false);
    if (link.Open() != 0) {
        state.SkipWithError("open failed");
        return;
    }
    run_driver(state, driver, kTcp);
}
BENCHMARK(BM_RoundTrip_Tcp_Driver)->UseRealTime();

void BM_RoundTrip_Pty_Minimal(benchmark::State& state) {
    PtyPrinter printer;
    const int fd = ::open(printer.device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (fd < 0 || ::tcgetattr(fd, &tio) != 0) {
        state.SkipWithError("open failed");
        return;
    }
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    run_minimal(state, fd, kPty);
    ::close(fd);
}
BENCHMARK(BM_RoundTrip_Pty_Minimal)->UseRealTime();

void BM_RoundTrip_Pty_Driver(benchmark::State& state) {
    PtyPrinter printer;
    TFP_BASE driver(kComPort, 115200);
    if (driver.SERIAL_CONNECTION->Open() != 0) {
        state.SkipWithError("open failed");
        return;
    }
    run_driver(state, driver, kPty);
}
BENCHMARK(BM_RoundTrip_Pty_Driver)->UseRealTime();

// The memory of one driver object: what its construction takes, and what it holds after one
// command over TCP (the client's receive buffer joins it).
void BM_DriverMemory(benchmark::State& state) {
    long long constructed = 0;
    long long after_command = 0;
    for (auto _ : state) {
        Printer printer;
        const int port = printer.sim.start_tcp();
        std::string input = kData;
        std::string output;
        output.reserve(kData.size() * 2);   // the caller's answer text is not the driver's
        t_live_bytes = 0;
        t_counting = true;
        {
            auto driver = std::make_unique<TFP_BASE>(0, 0);
            constructed = t_live_bytes;
            TConnector& link = *driver->SERIAL_CONNECTION;
            link.COMUNICATION_TYPE = korvel::link::ct_TCPIP;
            link.CREATE_TCP(u"127.0.0.1", port);
            if (link.Open() != 0 || !driver->CUSTOM_CMD_1(kCmd, input, output)) state.SkipWithError("command failed");
            after_command = t_live_bytes;
        }
        t_counting = false;
    }
    state.counters["sizeof_TFP_BASE"] = sizeof(TFP_BASE);
    state.counters["sizeof_TConnector"] = sizeof(TConnector);
    state.counters["bytes_constructed"] = static_cast<double>(constructed);
    state.counters["bytes_after_tcp_command"] = static_cast<double>(after_command);
}
BENCHMARK(BM_DriverMemory)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
