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

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "automation/class_factories.h"
#include "automation/CS_BGR_Harvin_KL.h"
#include "bench/server_world.h"
#include "platform/rtl/codepage.h"

using namespace korvel;
using bench::world;

namespace {

com::ComPtr<com::IDispatch> local;   // in this process
automation::TCS_BGR_Harvin_KL* local_impl = nullptr;

bool init_tcp(com::IDispatch& object, int port) {
    std::vector<com::VARIANT> args{com::VARIANT(u"127.0.0.1"), com::VARIANT(rtl::utf8_to_utf16(std::to_string(port)))};
    com::VARIANT serial;
    return com::SUCCEEDED(com::invoke_by_name(object, u"INIT_EX2", args, &serial, nullptr)) && !serial.bstr().empty();
}

bool connect_local(bench::ServerWorld& w) {
    const auto& infos = automation::sorvik_class_infos();
    const auto harvin = std::find_if(infos.begin(), infos.end(),
                                     [](const com::ClassInfo& i) { return i.prog_id == "Sorvik.CS_BGR_Harvin_KL"; });
    if (harvin == infos.end()) return false;
    com::IUnknown* unknown = harvin->create(*harvin, nullptr);
    com::query_interface(unknown, com::IID_IDispatch, local);
    unknown->Release();
    local_impl = dynamic_cast<automation::TCS_BGR_Harvin_KL*>(local.get());
    return local_impl && init_tcp(*local, w.local_printer.port);
}

void drop_local() { local.reset(); }

void ping_round_trip() {
    sd_bus_error e = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    if (sd_bus_call_method(world->bare, bench::server->bus_name, "/", "org.freedesktop.DBus.Peer", "Ping", &e, &reply,
                           "") < 0)
        std::abort();
    sd_bus_message_unref(reply);
}

void driver_round_trip() {
    std::string PrinterName, FwRev, FwDate, FwTime, Chk, Sw, Serial, FM;
    if (local_impl->driver()->CMD_90_0_0(PrinterName, FwRev, FwDate, FwTime, Chk, Sw, Serial, FM) != 0) std::abort();
    benchmark::DoNotOptimize(Serial);
}

void BM_PingRoundTrip(benchmark::State& state) {
    for (auto _ : state) ping_round_trip();
}
BENCHMARK(BM_PingRoundTrip);

void BM_CommandWithoutDriver(benchmark::State& state) {
    for (auto _ : state) bench::command_without_driver();
}
BENCHMARK(BM_CommandWithoutDriver);

}  // namespace

int main(int argc, char** argv) {
    const bench::ServerBench sorvik{
        .name = "sorvik_bench",
        .program = bench::program_path("SORVIK_EXE", "../automation/sorvik/sorvik"),
        .prog_id = "Sorvik.CS_BGR_Harvin_KL",
        .bus_name = "com.korvel.Sorvik",
        .position = 94,  // CMD_90_0_0
        .texts = 8,
        .prepare = nullptr,
        .connect = init_tcp,
        .connect_local = connect_local,
        .drop_local = drop_local,
        .driver_round_trip = driver_round_trip,
    };
    return bench::server_bench_main(argc, argv, sorvik);
}
