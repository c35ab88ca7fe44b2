// One full command of the Harvin class (client -> D-Bus -> sorvik -> its worker -> driver ->
// simulator over TCP -> back) against its two parts measured alone: the bare D-Bus round trip
// and the driver's own round trip to a simulator (the same command on an in-process driver, its
// simulator in a process of its own, as the server's simulator is in this one).
//
// The bare round trip is a plain sd-bus method call with the member's own signature (eight
// texts in, eight texts and an integer back) to a second process on the same bus that answers
// at once: the same hops and the same message sizes as the member call, without the automation
// layer. The same member on an object without a driver (it answers -1 at once) crosses the
// automation layer and the server's loop and back, and nothing else.
//
// BM_Interleaved runs the four in turn, in short blocks over many rounds, so that a moment in
// which another program has the processor falls on all of them alike (bench/server_paths.h). It
// reports each path's wall time and CPU time per call (*_us, *_cpu_us: of every process on the
// path, this client, the bus daemon, the server, sorvik or the bare server, and the simulator's
// process), the same process by process (full_client_cpu_us, full_bus_cpu_us,
// full_server_cpu_us, bare_server_wakes, driver_simulator_cpu_us, ...; the full path's client
// runs the printer simulator on a thread of its own), and the median over the rounds of
// full / (bare + driver) as "ratio" and "cpu_ratio", and of the hand-over's call to the bare call.
// BM_PingRoundTrip is the bus's Peer.Ping to sorvik, which sd-bus answers before any dispatch.
//
// The program starts a private bus (dbus-daemon), registers sorvik for the user in a temporary
// registry folder and lets the first CreateInstance start it. SORVIK_EXE names the program when
// it is not at its place in the build tree.
#include <benchmark/benchmark.h>
#include <systemd/sd-bus.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "automation/class_factories.h"
#include "automation/CS_BGR_Harvin_KL.h"
#include "bench/private_bus.h"
#include "bench/server_paths.h"
#include "platform/com/activation.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/paths.h"
#include "testing/printer_simulator.h"

using namespace korvel;

namespace {

constexpr int kDiagnosticPosition = 94;  // CMD_90_0_0

struct World {
    std::filesystem::path dir;
    pid_t bus_daemon = -1;
    testing::PrinterSimulator remote_printer;
    bench::SimulatorProcess local_printer;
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
    w.local_printer = bench::start_simulator_process("harvin", nullptr);
    if (w.local_printer.port == 0) return false;
    setenv("KORVEL_REGISTRY_DIR", pattern, 1);
    setenv("XDG_DATA_HOME", (w.dir / "data").c_str(), 1);
    setenv("HOME", pattern, 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    w.bus_daemon = bench::start_private_bus();
    if (w.bus_daemon < 0 || !bench::register_for_user(sorvik_path())) return false;
    w.echo_server = bench::start_echo_server();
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
    if (!w.local_impl || com::FAILED(init_tcp(*w.local, w.local_printer.port))) return false;

    if (com::FAILED(com::create_object("Sorvik.CS_BGR_Harvin_KL", w.unconnected))) return false;
    w.server_name = "com.korvel.Sorvik";
    if (sd_bus_open_user(&w.bare) < 0 || w.echo_server <= 0 || !bench::echo_server_ready(w.bare)) return false;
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
    bench::stop_child(w.echo_server);
    bench::stop_child(w.local_printer.pid);
    bench::stop_child(w.bus_daemon);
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

void bus_round_trip() { bench::bare_round_trip(world->bare, 8); }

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

void BM_Interleaved(benchmark::State& state) {
    const pid_t bus = world->bus_daemon;
    bench::Path full(full_command, {{"bus", bus}, {"server", world->sorvik}}),
        bare(bus_round_trip, {{"bus", bus}, {"server", world->echo_server}}),
        driver(driver_round_trip, {{"simulator", world->local_printer.pid}}),
        handover(command_without_driver, {{"bus", bus}, {"server", world->sorvik}});
    bench::run_interleaved(state, full, bare, driver, handover);
}
BENCHMARK(BM_Interleaved)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == bench::kEchoServerFlag) return bench::run_echo_server(8);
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
