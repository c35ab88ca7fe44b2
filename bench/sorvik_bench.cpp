// One full command of the Harvin class (client -> D-Bus -> sorvik -> its worker -> driver ->
// simulator over TCP -> back) against its two parts measured alone: the bare D-Bus round trip
// and the driver's own round trip to a simulator (the same command on an in-process driver).
//
// The bare round trip is a plain sd-bus method call with the member's own signature (eight
// texts in, eight texts and an integer back) to a second process on the same bus that answers
// at once: the same hops and the same message sizes as the member call, without the automation
// layer. The same member on an object without a driver (it answers -1 at once) crosses the
// automation layer and the hand-over to the object's worker and back, and nothing else.
//
// BM_Interleaved runs the four in turn, in short blocks over many rounds, so that a moment in
// which another program has the processor falls on all of them alike. It reports the median
// call of each (wall time, *_us), the median over the rounds of full / (bare + driver) as
// "ratio", and CPU time per call of every process on the path (this client, the bus daemon and
// the server: sorvik or the bare server; the simulator's thread runs in this process) as
// *_cpu_us, with "cpu_ratio" = full / (bare + driver) and the hand-over's ratios to the bare call.
// BM_PingRoundTrip is the bus's Peer.Ping to sorvik, which sd-bus answers before any dispatch.
//
// The program starts a private bus (dbus-daemon), registers sorvik for the user in a temporary
// registry folder and lets the first CreateInstance start it. SORVIK_EXE names the program when
// it is not at its place in the build tree.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <systemd/sd-bus.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "automation/class_factories.h"
#include "automation/CS_BGR_Harvin_KL.h"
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
    com::ComPtr<com::IDispatch> unconnected;  // in sorvik, without a driver
    com::ComPtr<com::IDispatch> local;    // in this process
    automation::TCS_BGR_Harvin_KL* local_impl = nullptr;
    sd_bus* bare = nullptr;
    pid_t echo_server = -1;
    pid_t sorvik = -1;
    std::string server_name;
};
World* world = nullptr;

std::string sorvik_path() {
    if (const char* path = std::getenv("SORVIK_EXE"); path && *path) return path;
    return rtl::program_dir() + "../automation/sorvik/sorvik";
}

// The bare server: the bench program started again with this flag.
constexpr char kEchoServerFlag[] = "--bare-echo-server";
constexpr char kEchoName[] = "com.korvel.SorvikBenchEcho";
constexpr char kEchoInterface[] = "com.korvel.SorvikBenchEcho";
constexpr char kEchoMember[] = "Call";

int on_echo(sd_bus_message* m, void*, sd_bus_error*) {
    std::array<const char*, 8> t{};
    int r = sd_bus_message_read(m, "ssssssss", &t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7]);
    if (r < 0) return r;
    return sd_bus_reply_method_return(m, "ssssssssi", t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], int32_t{0});
}

const sd_bus_vtable kEchoVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD(kEchoMember, "ssssssss", "ssssssssi", on_echo, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

// Answers the bare calls until the bus goes away.
int run_echo_server() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0 || sd_bus_add_object_vtable(bus, nullptr, "/", kEchoInterface, kEchoVtable, nullptr) < 0 ||
        sd_bus_request_name(bus, kEchoName, 0) < 0)
        return 1;
    for (;;) {
        const int r = sd_bus_process(bus, nullptr);
        if (r < 0) break;
        if (r == 0 && sd_bus_wait(bus, UINT64_MAX) < 0) break;
    }
    sd_bus_flush_close_unref(bus);
    return 0;
}

pid_t start_echo_server() {
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execl("/proc/self/exe", "sorvik_bench", kEchoServerFlag, static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits until the bare server owns its name (it may take a moment to start).
bool echo_server_ready(sd_bus* bus) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (sd_bus_call_method(bus, kEchoName, "/", "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr, "") >= 0)
            return true;
        usleep(10000);
    }
    return false;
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
    w.echo_server = start_echo_server();
    if (com::FAILED(com::create_object("Sorvik.CS_BGR_Harvin_KL", w.remote))) return false;
    if (com::FAILED(init_tcp(*w.remote, w.remote_printer.start_tcp()))) return false;

    const auto& infos = automation::sorvik_class_infos();
    const auto harvin = std::find_if(infos.begin(), infos.end(),
                                     [](const com::ClassInfo& i) { return i.prog_id == "Sorvik.CS_BGR_Harvin_KL"; });
    if (harvin == infos.end()) return false;
    com::IUnknown* unknown = harvin->create(*harvin, nullptr);
    com::query_interface(unknown, com::IID_IDispatch, w.local);
    unknown->Release();
    w.local_impl = dynamic_cast<automation::TCS_BGR_Harvin_KL*>(w.local.get());
    if (!w.local_impl || com::FAILED(init_tcp(*w.local, w.local_printer.start_tcp()))) return false;

    if (com::FAILED(com::create_object("Sorvik.CS_BGR_Harvin_KL", w.unconnected))) return false;
    w.server_name = "com.korvel.Sorvik";
    if (sd_bus_open_user(&w.bare) < 0 || w.echo_server <= 0 || !echo_server_ready(w.bare)) return false;
    sd_bus_creds* creds = nullptr;
    if (sd_bus_get_name_creds(w.bare, w.server_name.c_str(), SD_BUS_CREDS_PID, &creds) >= 0)
        sd_bus_creds_get_pid(creds, &w.sorvik);
    sd_bus_creds_unref(creds);
    return w.sorvik > 0;
}

void tear_down(World& w) {
    w.remote.reset();
    w.unconnected.reset();
    w.local.reset();
    sd_bus_flush_close_unref(w.bare);
    if (w.echo_server > 0) {
        kill(w.echo_server, SIGTERM);
        waitpid(w.echo_server, nullptr, 0);
    }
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
    sd_bus_message* reply = nullptr;
    if (sd_bus_call_method(world->bare, kEchoName, "/", kEchoInterface, kEchoMember, nullptr, &reply, "ssssssss", "",
                           "", "", "", "", "", "", "") < 0)
        std::abort();
    std::array<const char*, 8> t{};
    int32_t result = -1;
    if (sd_bus_message_read(reply, "ssssssssi", &t[0], &t[1], &t[2], &t[3], &t[4], &t[5], &t[6], &t[7], &result) < 0 ||
        result != 0)
        std::abort();
    benchmark::DoNotOptimize(t);
    sd_bus_message_unref(reply);
}

void ping_round_trip() {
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

void BM_PingRoundTrip(benchmark::State& state) {
    for (auto _ : state) ping_round_trip();
}
BENCHMARK(BM_PingRoundTrip);

// The same member on an object without a driver (it answers -1 at once): the automation
// layer's whole share of the command, arguments, D-Bus and the worker hand-over included.
void command_without_driver() {
    std::array<com::BSTR, 8> texts;
    std::vector<com::VARIANT> args;
    for (auto& t : texts) args.push_back(com::VARIANT::by_ref(&t));
    com::VARIANT result;
    if (com::FAILED(world->unconnected->call(kDiagnosticPosition, args, &result, nullptr)) || result.i4() != -1)
        std::abort();
}

void BM_CommandWithoutDriver(benchmark::State& state) {
    for (auto _ : state) command_without_driver();
}
BENCHMARK(BM_CommandWithoutDriver);

void BM_DriverRoundTrip(benchmark::State& state) {
    for (auto _ : state) driver_round_trip();
}
BENCHMARK(BM_DriverRoundTrip);

// CPU time in microseconds that a process has used, all its threads (0: this process).
double cpu_us(pid_t pid) {
    clockid_t clock = CLOCK_PROCESS_CPUTIME_ID;
    if (pid != 0 && clock_getcpuclockid(pid, &clock) != 0) return 0;
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

using Samples = std::vector<double>;  // microseconds

double median(Samples samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// One way through the system: its call and the other processes it runs in.
struct Path {
    Path(void (*c)(), std::vector<pid_t> others) : call(c), processes(std::move(others)) {}
    void (*call)();
    std::vector<pid_t> processes;  // besides this one
    Samples wall, round;           // every call; the calls of the current round
    double cpu = 0;                // all processes, all blocks
    int calls = 0;

    double cpu_now() const {
        double total = cpu_us(0);
        for (pid_t p : processes) total += cpu_us(p);
        return total;
    }
    void run_block() {
        constexpr int kCalls = 20;
        round.clear();
        const double cpu_before = cpu_now();
        for (int i = 0; i < kCalls; ++i) {
            const auto start = std::chrono::steady_clock::now();
            call();
            round.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        cpu += cpu_now() - cpu_before;
        calls += kCalls;
        wall.insert(wall.end(), round.begin(), round.end());
    }
    double cpu_per_call() const { return cpu / calls; }
};

void BM_Interleaved(benchmark::State& state) {
    constexpr int kRounds = 100;
    const pid_t bus = world->bus_daemon;
    Path full(full_command, {bus, world->sorvik}), bare(bus_round_trip, {bus, world->echo_server}),
        driver(driver_round_trip, {}), handover(command_without_driver, {bus, world->sorvik});
    Samples ratios, handover_ratios;
    for (auto _ : state) {
        for (Path* p : {&full, &bare, &driver, &handover})
            for (int i = 0; i < 5; ++i) p->call();  // warm up
        for (int r = 0; r < kRounds; ++r) {
            for (Path* p : {&full, &bare, &driver, &handover}) p->run_block();
            ratios.push_back(median(full.round) / (median(bare.round) + median(driver.round)));
            handover_ratios.push_back(median(handover.round) / median(bare.round));
        }
    }
    state.counters["full_us"] = median(full.wall);
    state.counters["bare_us"] = median(bare.wall);
    state.counters["driver_us"] = median(driver.wall);
    state.counters["handover_us"] = median(handover.wall);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_handover"] = median(handover_ratios);
    state.counters["full_cpu_us"] = full.cpu_per_call();
    state.counters["bare_cpu_us"] = bare.cpu_per_call();
    state.counters["driver_cpu_us"] = driver.cpu_per_call();
    state.counters["handover_cpu_us"] = handover.cpu_per_call();
    state.counters["cpu_ratio"] = full.cpu_per_call() / (bare.cpu_per_call() + driver.cpu_per_call());
    state.counters["cpu_ratio_handover"] = handover.cpu_per_call() / bare.cpu_per_call();
}
BENCHMARK(BM_Interleaved)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == kEchoServerFlag) return run_echo_server();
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
