#pragma once
// The world of a server benchmark: a private bus on which the server, registered for the user,
// is started by the first creation; its object on a simulator in this process, an object without
// a driver, the driver measured alone on a simulator in a process of its own, and the bare
// server. A program names its server and its member; the rest is here.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <systemd/sd-bus.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/private_bus.h"
#include "bench/server_paths.h"
#include "platform/com/activation.h"
#include "platform/rtl/paths.h"
#include "testing/printer_simulator.h"

namespace korvel::bench {

struct ServerWorld {
    std::filesystem::path dir;
    pid_t bus_daemon = -1;
    testing::PrinterSimulator remote_printer;
    SimulatorProcess local_printer;
    com::ComPtr<com::IDispatch> remote;       // in the server
    com::ComPtr<com::IDispatch> unconnected;  // in the server, without a driver
    sd_bus* bare = nullptr;
    pid_t echo_server = -1;
    pid_t server = -1;
};

// What a server's benchmark program brings.
struct ServerBench {
    const char* name;           // of the program, for its messages
    std::string program;        // the server's executable
    const char* prog_id;        // of the class measured
    const char* bus_name;       // the server's
    int position;               // of the member measured, which takes `texts` texts by reference
    int texts;
    void (*prepare)(testing::PrinterSimulator&);     // scripts both simulators; may be null
    bool (*connect)(com::IDispatch& object, int port);   // the server's object to its simulator
    bool (*connect_local)(ServerWorld& world);           // the driver measured alone
    void (*drop_local)();
    void (*driver_round_trip)();                         // the member on that driver
};

inline ServerWorld* world = nullptr;
inline const ServerBench* server = nullptr;

// The server's executable: the environment's `variable`, else `build_path` from this program's folder.
inline std::string program_path(const char* variable, const char* build_path) {
    if (const char* path = std::getenv(variable); path && *path) return path;
    return rtl::program_dir() + build_path;
}

inline bool set_up(ServerWorld& w, const ServerBench& s) {
    std::string pattern = std::string("/tmp/") + s.name + ".XXXXXX";
    if (!mkdtemp(pattern.data())) return false;
    w.dir = pattern;
    w.local_printer = start_simulator_process("harvin", s.prepare);
    if (w.local_printer.port == 0) return false;
    setenv("KORVEL_REGISTRY_DIR", pattern.c_str(), 1);
    setenv("XDG_DATA_HOME", (w.dir / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (w.dir / "state").c_str(), 1);
    setenv("HOME", pattern.c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    w.bus_daemon = start_private_bus();
    if (w.bus_daemon < 0 || !register_for_user(s.program)) return false;
    w.echo_server = start_echo_server();
    if (s.prepare) s.prepare(w.remote_printer);
    if (com::FAILED(com::create_object(s.prog_id, w.remote))) return false;
    if (!s.connect(*w.remote, w.remote_printer.start_tcp())) return false;
    if (!s.connect_local(w)) return false;
    if (com::FAILED(com::create_object(s.prog_id, w.unconnected))) return false;
    if (sd_bus_open_user(&w.bare) < 0 || w.echo_server <= 0 || !echo_server_ready(w.bare)) return false;
    sd_bus_creds* creds = nullptr;
    if (sd_bus_get_name_creds(w.bare, s.bus_name, SD_BUS_CREDS_PID, &creds) >= 0)
        sd_bus_creds_get_pid(creds, &w.server);
    sd_bus_creds_unref(creds);
    return w.server > 0;
}

inline void tear_down(ServerWorld& w, const ServerBench& s) {
    w.remote.reset();
    w.unconnected.reset();
    s.drop_local();
    sd_bus_flush_close_unref(w.bare);
    stop_child(w.echo_server);
    stop_child(w.local_printer.pid);
    stop_child(w.bus_daemon);
    std::filesystem::remove_all(w.dir);
}

// The member with its texts by reference; anything but `expected` ends the program.
inline void call_member(com::IDispatch& object, int32_t expected) {
    std::vector<com::BSTR> texts(static_cast<size_t>(server->texts));
    std::vector<com::VARIANT> args;
    for (auto& t : texts) args.push_back(com::VARIANT::by_ref(&t));
    com::VARIANT result;
    if (com::FAILED(object.call(server->position, args, &result, nullptr)) || result.i4() != expected) std::abort();
    benchmark::DoNotOptimize(texts);
}

inline void full_command() { call_member(*world->remote, 0); }
// The same member on an object without a driver (it answers -1 at once): the automation layer's
// whole share of the command, arguments, D-Bus and the hand-over to the object's worker included.
inline void command_without_driver() { call_member(*world->unconnected, -1); }
inline void bus_round_trip() { bare_round_trip(world->bare, server->texts); }

inline void BM_FullCommand(benchmark::State& state) {
    for (auto _ : state) full_command();
}
BENCHMARK(BM_FullCommand);

inline void BM_BareBusRoundTrip(benchmark::State& state) {
    for (auto _ : state) bus_round_trip();
}
BENCHMARK(BM_BareBusRoundTrip);

inline void BM_DriverRoundTrip(benchmark::State& state) {
    for (auto _ : state) server->driver_round_trip();
}
BENCHMARK(BM_DriverRoundTrip);

// The four paths in turn (server_paths.h).
inline void BM_Interleaved(benchmark::State& state) {
    const pid_t bus = world->bus_daemon;
    Path full(full_command, {{"bus", bus}, {"server", world->server}}),
        bare(bus_round_trip, {{"bus", bus}, {"server", world->echo_server}}),
        driver(server->driver_round_trip, {{"simulator", world->local_printer.pid}}),
        handover(command_without_driver, {{"bus", bus}, {"server", world->server}});
    run_interleaved(state, full, bare, driver, handover);
}
BENCHMARK(BM_Interleaved)->Iterations(1)->Unit(benchmark::kMillisecond);

// The program: the bare server when started as one, else the world, the benchmarks, the end.
inline int server_bench_main(int argc, char** argv, const ServerBench& s) {
    if (argc == 2 && std::string_view(argv[1]) == kEchoServerFlag) return run_echo_server(s.texts);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ServerWorld w;
    world = &w;
    server = &s;
    if (!set_up(w, s)) {
        std::fprintf(stderr, "%s: the bus, the server or the simulators could not be set up\n", s.name);
        tear_down(w, s);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tear_down(w, s);
    return 0;
}

}  // namespace korvel::bench
