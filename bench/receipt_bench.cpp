// The host cost of one fiscal receipt through the installed C interface of the OPOS control
// object, on each device against the printer simulator: open, claim and enable done; an item
// discount, two items, a subtotal adjustment, the subtotal, cash with change, the end (the
// receipt of examples/opos-receipt). Reported per device:
//   cpu_over_wire     CPU time of every process on the path (this one: the application, the
//                     control object and the service object; the server; the bus daemon) per
//                     receipt, over the wire time of the receipt's frames at 115,200 baud
//   wire_ms, wire_bytes, frames   the receipt's bytes both ways, and its request frames
//   client_cpu_us, server_cpu_us, bus_cpu_us   the CPU time per receipt process by process
//   wall_ms           the receipt's wall time
//   bus_calls, status_calls       method calls to the server per receipt, and those that read
//                     the printer's status (GET_BIT_STATE, GET_STATUS_BYTES), counted in a receipt
//                     of their own under a bus monitor
// The simulators run in processes of their own on pseudo-terminals, as printers are devices of
// their own; their CPU time is not the host's.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <korvel/opos/fiscal_printer.h>

#include "bench/private_bus.h"
#include "bench/server_paths.h"
#include "platform/com/hresult.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"

namespace korvel::bench {
namespace {

// 10 bits a byte at 115,200 baud.
constexpr double kWireUsPerByte = 1e6 * 10 / 115200;

// A simulator in a process of its own on a pseudo-terminal. For each byte the parent writes it
// answers "bytes frames\n" since it started: the bytes both ways and the request frames. It ends
// when the parent's end closes.
struct PtyPrinter {
    pid_t pid = -1;
    std::string device;
    int ask = -1, answer = -1;
};

PtyPrinter start_pty_printer(const char* model) {
    int to_child[2], from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(to_child[1]);
        close(from_child[0]);
        std::atomic<uint64_t> bytes{0}, frames{0};
        testing::PrinterSimulator simulator(model);
        simulator.set_trace([&](char direction, const std::vector<uint8_t>& frame) {
            bytes += frame.size();
            if (direction == '>') ++frames;
        });
        const std::string device = simulator.start_pty() + "\n";
        if (write(from_child[1], device.data(), device.size()) != static_cast<ssize_t>(device.size())) _exit(1);
        char c;
        while (read(to_child[0], &c, 1) == 1) {
            const std::string counts = std::to_string(bytes.load()) + " " + std::to_string(frames.load()) + "\n";
            if (write(from_child[1], counts.data(), counts.size()) != static_cast<ssize_t>(counts.size())) break;
        }
        simulator.stop();
        _exit(0);
    }
    close(to_child[0]);
    close(from_child[1]);
    PtyPrinter p{pid, read_line(from_child[0]), to_child[1], from_child[0]};
    return p;
}

struct WireCounts {
    uint64_t bytes = 0, frames = 0;
};

WireCounts wire_counts(const PtyPrinter& p) {
    WireCounts w;
    if (write(p.ask, "?", 1) != 1) std::abort();
    const std::string line = read_line(p.answer);
    if (std::sscanf(line.c_str(), "%lu %lu", &w.bytes, &w.frames) != 2) std::abort();
    return w;
}

struct Device {
    const char* name;
    const char* prog_id;
    const char* model;
    int com;
    const char* bus_name;  // of its server; null for a service object that needs none
};

constexpr Device kDevices[] = {
    {"KorvelHarvinKL_BGR", "Korvel.Fendra.1", "harvin", 1, "com.korvel.Sorvik"},
    {"KorvelHarvin_TZA", "Korvel.Fendra.1", "tanzania", 2, "com.korvel.Pelmora"},
    {"KorvelOmbrel_KEN", "Kestova.KENOmbrelSO", "kenya", 3, nullptr},
};

struct Opened {
    const Device* device;
    PtyPrinter printer;
    korvel_fp* fp = nullptr;
    pid_t server = 0;
    std::string server_unique_name;
};

struct World {
    std::filesystem::path dir;
    pid_t bus_daemon = -1;
    sd_bus* bus = nullptr;  // for the names' owners and the monitor's end mark
    std::vector<Opened> opened;
} world;

// A program or library of the build, or the one the environment's `variable` names.
const char* built(const char* variable, const char* path) {
    const char* set = getenv(variable);
    return set && *set ? set : path;
}

bool fail(const std::string& why) {
    std::fprintf(stderr, "receipt_bench: %s\n", why.c_str());
    return false;
}

bool check(korvel_fp* fp, const char* step, int32_t result) {
    if (result == OPOS_SUCCESS) return true;
    int32_t code = 0;
    char* why = nullptr;
    korvel_fp_last_error(fp, &code, &why);
    fail(std::string(step) + " answered " + std::to_string(result) + ": " + (why ? why : ""));
    korvel_fp_free(why);
    return false;
}

// 1.08 + 2.50 - 0.50 = 3.08 due; 10.00 in cash, 6.92 back.
void print_receipt(korvel_fp* fp) {
    const bool printed =
        check(fp, "BeginFiscalReceipt", korvel_fp_begin_fiscal_receipt(fp, 1)) &&
        check(fp, "PrintRecItemAdjustment",
              korvel_fp_print_rec_item_adjustment(fp, FPTR_AT_PERCENTAGE_DISCOUNT, "10% off", 100000, 1)) &&
        check(fp, "PrintRecItem", korvel_fp_print_rec_item(fp, "Bread", 12000, 1000, 1, 0, "")) &&
        check(fp, "PrintRecItem", korvel_fp_print_rec_item(fp, "Milk", 25000, 2000, 1, 0, "")) &&
        check(fp, "PrintRecSubtotalAdjustment",
              korvel_fp_print_rec_subtotal_adjustment(fp, FPTR_AT_AMOUNT_DISCOUNT, "Coupon", 5000)) &&
        check(fp, "PrintRecSubtotal", korvel_fp_print_rec_subtotal(fp, 0)) &&
        check(fp, "PrintRecTotal", korvel_fp_print_rec_total(fp, 30800, 100000, "P")) &&
        check(fp, "EndFiscalReceipt", korvel_fp_end_fiscal_receipt(fp, 0));
    if (!printed) std::abort();
}

bool write_device_key(const Device& d) {
    const std::string key = std::string("SOFTWARE\\OLEforRetail\\ServiceOPOS\\FiscalPrinter\\") + d.name;
    const std::string port = "COM" + std::to_string(d.com) + ":";
    bool ok = reg::write_string(reg::Root::LocalMachine, key, "", d.prog_id);
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Communication Type", 1);
    ok = ok && reg::write_string(reg::Root::LocalMachine, key, "RS-232 Port", port);
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Baudrate", 115200);
    ok = ok && reg::write_string(reg::Root::LocalMachine, key, "Printer IP", "0.0.0.0");
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Printer IP Port", 9000);
    ok = ok && reg::write_string(reg::Root::LocalMachine, key, "Operator 1", "0000");
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Last Operator", 1);
    ok = ok && reg::write_dword(reg::Root::LocalMachine, key, "Last OPOSID", 7);
    return ok && reg::write_dword(reg::Root::LocalMachine, key, "Claimed", 0);
}

bool register_service_object(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return fail(std::string("cannot load ") + library + ": " + dlerror());
    auto register_server = reinterpret_cast<com::HRESULT (*)()>(dlsym(handle, "DllRegisterServer"));
    return (register_server && register_server() == com::S_OK) || fail(std::string("cannot register ") + library);
}

bool open_device(Opened& o) {
    const Device& d = *o.device;
    if (!write_device_key(d) || !reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM",
                                                   o.printer.device, "COM" + std::to_string(d.com)))
        return fail("cannot write the device key of " + std::string(d.name));
    if (korvel_fp_create(&o.fp) != OPOS_SUCCESS) return fail("out of memory");
    if (!check(o.fp, "Open", korvel_fp_open(o.fp, d.name)) ||
        !check(o.fp, "ClaimDevice", korvel_fp_claim_device(o.fp, 5000)) ||
        !check(o.fp, "DeviceEnabled", korvel_fp_set_device_enabled(o.fp, 1)))
        return false;
    print_receipt(o.fp);  // warm up
    if (!d.bus_name) return true;
    sd_bus_creds* creds = nullptr;
    const char* unique = nullptr;
    if (sd_bus_get_name_creds(world.bus, d.bus_name, SD_BUS_CREDS_PID | SD_BUS_CREDS_UNIQUE_NAME, &creds) < 0 ||
        sd_bus_creds_get_pid(creds, &o.server) < 0 || sd_bus_creds_get_unique_name(creds, &unique) < 0)
        o.server = 0;
    if (unique) o.server_unique_name = unique;
    sd_bus_creds_unref(creds);
    return o.server > 0 || fail(std::string("no server owns ") + d.bus_name);
}

bool set_up() {
    // The simulators are plain forks: they go before this process starts a thread.
    std::vector<PtyPrinter> printers;
    for (const Device& d : kDevices) {
        printers.push_back(start_pty_printer(d.model));
        if (printers.back().device.empty()) return fail(std::string("the simulator of ") + d.model + " did not start");
    }
    std::string pattern = "/tmp/receipt_bench.XXXXXX";
    if (!mkdtemp(pattern.data())) return fail("no temporary folder");
    world.dir = pattern;
    setenv("KORVEL_REGISTRY_DIR", pattern.c_str(), 1);
    setenv("XDG_DATA_HOME", (world.dir / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (world.dir / "state").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (world.dir / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    setenv("HOME", pattern.c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    world.bus_daemon = start_private_bus();
    if (world.bus_daemon < 0 || sd_bus_open_user(&world.bus) < 0) return fail("no private bus");
    if (!register_for_user(built("SORVIK_EXE", SORVIK_EXE)) || !register_for_user(built("PELMORA_EXE", PELMORA_EXE)))
        return fail("the servers could not be registered");
    if (!register_service_object(built("MARLUNE_LIBRARY", MARLUNE_LIBRARY)) ||
        !register_service_object(built("KESTOVA_LIBRARY", KESTOVA_LIBRARY)))
        return false;
    for (size_t i = 0; i < std::size(kDevices); ++i) {
        Opened& o = world.opened.emplace_back();
        o.device = &kDevices[i];
        o.printer = printers[i];
        if (!open_device(o)) return false;
    }
    return true;
}

void tear_down() {
    for (Opened& o : world.opened) {
        if (o.fp) {
            korvel_fp_set_device_enabled(o.fp, 0);
            korvel_fp_release_device(o.fp);
            korvel_fp_close(o.fp);
            korvel_fp_destroy(o.fp);
        }
        close(o.printer.ask);
        close(o.printer.answer);
        stop_child(o.printer.pid);
    }
    sd_bus_flush_close_unref(world.bus);
    stop_child(world.bus_daemon);
    if (!world.dir.empty()) std::filesystem::remove_all(world.dir);
}

struct CallCounts {
    double all = 0, status = 0;
};

// The method calls that reach the server during one receipt, seen by a monitor of the bus. A
// Ping to the server after the receipt marks its end: the bus passes messages on in order.
CallCounts count_calls(const Opened& o) {
    CallCounts counts;
    sd_bus* monitor = nullptr;
    const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
    if (sd_bus_new(&monitor) < 0 || sd_bus_set_address(monitor, address) < 0 ||
        sd_bus_set_bus_client(monitor, 1) < 0 || sd_bus_set_monitor(monitor, 1) < 0 || sd_bus_start(monitor) < 0)
        std::abort();
    const std::string rule = "type='method_call',destination='" + o.server_unique_name + "'";
    if (sd_bus_call_method(monitor, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring",
                           "BecomeMonitor", nullptr, nullptr, "asu", 1, rule.c_str(), 0u) < 0)
        std::abort();
    print_receipt(o.fp);
    if (sd_bus_call_method(world.bus, o.server_unique_name.c_str(), "/", "org.freedesktop.DBus.Peer", "Ping", nullptr,
                           nullptr, "") < 0)
        std::abort();
    for (bool ended = false; !ended;) {
        sd_bus_message* m = nullptr;
        const int r = sd_bus_process(monitor, &m);
        if (r < 0) std::abort();
        if (r == 0) {
            if (sd_bus_wait(monitor, 5'000'000) <= 0) std::abort();
            continue;
        }
        uint8_t type = 0;
        if (m && sd_bus_message_get_type(m, &type) >= 0 && type == SD_BUS_MESSAGE_METHOD_CALL) {
            const std::string_view member = sd_bus_message_get_member(m) ? sd_bus_message_get_member(m) : "";
            const std::string_view iface = sd_bus_message_get_interface(m) ? sd_bus_message_get_interface(m) : "";
            if (iface == "org.freedesktop.DBus.Peer" && member == "Ping") {
                ended = true;
            } else {
                ++counts.all;
                if (member == "GET_BIT_STATE" || member == "GET_STATUS_BYTES") ++counts.status;
            }
        }
        sd_bus_message_unref(m);
    }
    sd_bus_flush_close_unref(monitor);
    return counts;
}

void BM_Receipt(benchmark::State& state) {
    const Opened& o = world.opened[static_cast<size_t>(state.range(0))];
    state.SetLabel(o.device->name);
    const CallCounts calls = o.device->bus_name ? count_calls(o) : CallCounts{};
    const WireCounts wire_before = wire_counts(o.printer);
    const double client_before = cpu_us(0), server_before = o.server ? cpu_us(o.server) : 0,
                 bus_before = cpu_us(world.bus_daemon);
    const auto start = std::chrono::steady_clock::now();
    int64_t receipts = 0;
    for (auto _ : state) {
        print_receipt(o.fp);
        ++receipts;
    }
    const double wall_us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const double client = (cpu_us(0) - client_before) / receipts;
    const double server = o.server ? (cpu_us(o.server) - server_before) / receipts : 0;
    const double bus = (cpu_us(world.bus_daemon) - bus_before) / receipts;
    const WireCounts wire_after = wire_counts(o.printer);
    const double bytes = static_cast<double>(wire_after.bytes - wire_before.bytes) / receipts;
    const double wire_us = bytes * kWireUsPerByte;
    state.counters["cpu_over_wire"] = (client + server + bus) / wire_us;
    state.counters["wire_ms"] = wire_us / 1000;
    state.counters["wire_bytes"] = bytes;
    state.counters["frames"] = static_cast<double>(wire_after.frames - wire_before.frames) / receipts;
    state.counters["client_cpu_us"] = client;
    state.counters["server_cpu_us"] = server;
    state.counters["bus_cpu_us"] = bus;
    state.counters["wall_ms"] = wall_us / receipts / 1000;
    state.counters["bus_calls"] = calls.all;
    state.counters["status_calls"] = calls.status;
}
BENCHMARK(BM_Receipt)->DenseRange(0, static_cast<int>(std::size(kDevices)) - 1)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvel::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool ready = korvel::bench::set_up();
    if (ready) benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    korvel::bench::tear_down();
    return ready ? 0 : 1;
}
