// One full command of the Harvin class (client -> D-Bus -> sorvik -> driver -> simulator over
// TCP -> back) against its two parts measured alone: the bare D-Bus round trip to the sorvik
// process (the bus's Peer.Ping, answered by sd-bus in the server) and the driver's own round
// trip to a simulator (the same command on an in-process driver). BM_FullOverParts reports
// full / (bus + driver) as "ratio"; BM_CommandWithoutDriver shows the automation layer's share.
//
// The program starts a private bus (dbus-daemon), registers sorvik for the user in a temporary
// registry folder and lets the first CreateInstance start it. SORVIK_EXE names the program when
// it is not at its place in the build tree.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <systemd/sd-bus.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/class_factories.h"
#include "automation/cs_bgr_harvin_kl.h"
#include "bench/private_bus.h"
#include "platform/com/activation.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/paths.h"
#include "testing/printer_simulator.h"

extern char** environ;

using namespace korvel;

namespace {

constexpr int kDiagnosticPosition = 94;  // CMD_90_0_0

struct World {
    std::filesystem::path dir;
    pid_t bus_daemon = -1;
    testing::PrinterSimulator remote_printer, local_printer;
    com::ComPtr<com::IDispatch> remote;   // in sorvik
    com::ComPtr<com::IDispatch> local;    // in this process
    automation::TCS_BGR_Harvin_KL* local_impl = nullptr;
    sd_bus* bare = nullptr;
    std::string server_name;
};
World* world = nullptr;

std::string sorvik_path() {
    if (const char* path = std::getenv("SORVIK_EXE"); path && *path) return path;
    return rtl::program_dir() + "../automation/sorvik/sorvik";
}

bool register_sorvik() {
    const std::string program = sorvik_path();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-RegServerPerUser"), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

com::HRESULT init_tcp(com::IDispatch& object, int port) {
    std::vector<com::VARIANT> args{com::VARIANT(u"127.0.0.1"), com::VARIANT(rtl::utf8_to_utf16(std::to_string(port)))};
    com::VARIANT serial;
    const com::HRESULT hr = com::invoke_by_name(object, u"INIT_EX2", args, &serial, nullptr);
    return com::SUCCEEDED(hr) && serial.bstr().empty() ? com::E_FAIL : hr;
}

bool set_up(World& w) {
    char pattern[] = "/tmp/sorvik_bench.XXXXXX";
    if (!mkdtemp(pattern)) return false;
    w.dir = pattern;
    setenv("KORVEL_REGISTRY_DIR", pattern, 1);
    setenv("XDG_DATA_HOME", (w.dir / "data").c_str(), 1);
    setenv("HOME", pattern, 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    w.bus_daemon = bench::start_private_bus();
    if (w.bus_daemon < 0 || !register_sorvik()) return false;
    if (com::FAILED(com::create_object("Sorvik.CS_BGR_Harvin_KL", w.remote))) return false;
    if (com::FAILED(init_tcp(*w.remote, w.remote_printer.start_tcp()))) return false;

    const com::ClassInfo& info = automation::sorvik_class_infos().front();
    com::IUnknown* unknown = info.create(info, nullptr);
    com::query_interface(unknown, com::IID_IDispatch, w.local);
    unknown->Release();
    w.local_impl = dynamic_cast<automation::TCS_BGR_Harvin_KL*>(w.local.get());
    if (!w.local_impl || com::FAILED(init_tcp(*w.local, w.local_printer.start_tcp()))) return false;

    w.server_name = "com.korvel.Sorvik";
    return sd_bus_open_user(&w.bare) >= 0;
}

void tear_down(World& w) {
    w.remote.reset();
    w.local.reset();
    sd_bus_flush_close_unref(w.bare);
    bench::stop_private_bus(w.bus_daemon);
    std::filesystem::remove_all(w.dir);
}

void full_command() {
    std::array<com::BSTR, 8> texts;
    std::vector<com::VARIANT> args;
    for (auto& t : texts) args.push_back(com::VARIANT::by_ref(&t));
    com::VARIANT result;
    if (com::FAILED(world->remote->call(kDiagnosticPosition, args, &result, nullptr)) || result.i4() != 0) std::abort();
    benchmark::DoNotOptimize(texts);
}

void bus_round_trip() {
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    if (sd_bus_call_method(world->bare, world->server_name.c_str(), "/", "org.freedesktop.DBus.Peer", "Ping", &e,
                           &reply, "") < 0)
        std::abort();
    sd_bus_message_unref(reply);
}

void driver_round_trip() {
    std::string PrinterName, FwRev, FwDate, FwTime, Chk, Sw, Serial, FM;
    if (world->local_impl->driver()->CMD_90_0_0(PrinterName, FwRev, FwDate, FwTime, Chk, Sw, Serial, FM) != 0)
        std::abort();
    benchmark::DoNotOptimize(Serial);
}

void BM_FullCommand(benchmark::State& state) {
    for (auto _ : state) full_command();
}
BENCHMARK(BM_FullCommand);

void BM_BareBusRoundTrip(benchmark::State& state) {
    for (auto _ : state) bus_round_trip();
}
BENCHMARK(BM_BareBusRoundTrip);

// The same member on an object without a driver (it answers -1 at once): the automation
// layer's whole share of the command, arguments and D-Bus included.
void BM_CommandWithoutDriver(benchmark::State& state) {
    com::ComPtr<com::IDispatch> unconnected;
    if (com::FAILED(com::create_object("Sorvik.CS_BGR_Harvin_KL", unconnected))) std::abort();
    for (auto _ : state) {
        std::array<com::BSTR, 8> texts;
        std::vector<com::VARIANT> args;
        for (auto& t : texts) args.push_back(com::VARIANT::by_ref(&t));
        com::VARIANT result;
        if (com::FAILED(unconnected->call(kDiagnosticPosition, args, &result, nullptr)) || result.i4() != -1)
            std::abort();
    }
}
BENCHMARK(BM_CommandWithoutDriver);

void BM_DriverRoundTrip(benchmark::State& state) {
    for (auto _ : state) driver_round_trip();
}
BENCHMARK(BM_DriverRoundTrip);

// The three in turn, in blocks after a few calls that warm the processes up. The ratio is taken
// from the median call of each, so that a moment in which another program has the processor
// does not count against the path that crosses the most processes.
using Samples = std::vector<double>;  // microseconds per call

template <class Call>
void timed_block(Call call, Samples& samples) {
    constexpr int kWarmUp = 5, kCalls = 200;
    for (int i = 0; i < kWarmUp; ++i) call();
    for (int i = 0; i < kCalls; ++i) {
        const auto start = std::chrono::steady_clock::now();
        call();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
}

double median(Samples& samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

void BM_FullOverParts(benchmark::State& state) {
    Samples full, bus, driver;
    for (auto _ : state) {
        timed_block(full_command, full);
        timed_block(bus_round_trip, bus);
        timed_block(driver_round_trip, driver);
    }
    const double full_us = median(full), bus_us = median(bus), driver_us = median(driver);
    state.counters["full_us"] = full_us;
    state.counters["bus_us"] = bus_us;
    state.counters["driver_us"] = driver_us;
    state.counters["ratio"] = full_us / (bus_us + driver_us);
}
BENCHMARK(BM_FullOverParts)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    World w;
    world = &w;
    if (!set_up(w)) {
        std::fprintf(stderr, "sorvik_bench: the bus, sorvik or the simulators could not be set up\n");
        tear_down(w);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tear_down(w);
    return 0;
}
