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
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <korvel/opos/fiscal_printer.h>

#include "bench/opos_world.h"

namespace korvel::bench {
namespace {

// 10 bits a byte at 115,200 baud.
constexpr double kWireUsPerByte = 1e6 * 10 / 115200;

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

struct Opened {
    const Device* device;
    PtyPrinter printer;
    korvel_fp* fp = nullptr;
    pid_t server = 0;
    std::string server_unique_name;
};

struct World {
    OposWorld opos;
    std::vector<Opened> opened;
} world;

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

bool open_device(Opened& o) {
    const Device& d = *o.device;
    if (korvel_fp_create(&o.fp) != OPOS_SUCCESS) return fail("out of memory");
    if (!check(o.fp, "Open", korvel_fp_open(o.fp, d.name)) ||
        !check(o.fp, "ClaimDevice", korvel_fp_claim_device(o.fp, 5000)) ||
        !check(o.fp, "DeviceEnabled", korvel_fp_set_device_enabled(o.fp, 1)))
        return false;
    print_receipt(o.fp);  // warm up
    if (!d.bus_name) return true;
    sd_bus_creds* creds = nullptr;
    const char* unique = nullptr;
    if (sd_bus_get_name_creds(world.opos.bus, d.bus_name, SD_BUS_CREDS_PID | SD_BUS_CREDS_UNIQUE_NAME, &creds) < 0 ||
        sd_bus_creds_get_pid(creds, &o.server) < 0 || sd_bus_creds_get_unique_name(creds, &unique) < 0)
        o.server = 0;
    if (unique) o.server_unique_name = unique;
    sd_bus_creds_unref(creds);
    return o.server > 0 || fail(std::string("no server owns ") + d.bus_name);
}

bool set_up() {
    if (!world.opos.start("receipt_bench")) return false;
    for (size_t i = 0; i < std::size(kDevices); ++i) {
        Opened& o = world.opened.emplace_back();
        o.device = &kDevices[i];
        o.printer = world.opos.printers[i];
        if (!open_device(o)) return false;
    }
    return true;
}

void tear_down() {
    for (Opened& o : world.opened) {
        if (!o.fp) continue;
        korvel_fp_set_device_enabled(o.fp, 0);
        korvel_fp_release_device(o.fp);
        korvel_fp_close(o.fp);
        korvel_fp_destroy(o.fp);
    }
    world.opos.stop();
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
    if (sd_bus_call_method(world.opos.bus, o.server_unique_name.c_str(), "/", "org.freedesktop.DBus.Peer", "Ping", nullptr,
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
                 bus_before = cpu_us(world.opos.bus_daemon);
    const auto start = std::chrono::steady_clock::now();
    int64_t receipts = 0;
    for (auto _ : state) {
        print_receipt(o.fp);
        ++receipts;
    }
    const double wall_us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const double client = (cpu_us(0) - client_before) / receipts;
    const double server = o.server ? (cpu_us(o.server) - server_before) / receipts : 0;
    const double bus = (cpu_us(world.opos.bus_daemon) - bus_before) / receipts;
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
