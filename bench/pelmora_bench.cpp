// One full IPelmora command (client -> D-Bus -> pelmora -> its worker -> driver -> status command
// and command to a simulator over TCP -> back) against its two parts measured alone: the bare
// D-Bus round trip and the driver's own round trip to a simulator (the same command on a driver
// in this process, its simulator in a process of its own, as pelmora's simulator is in this one).
//
// The command is CMD_90_0_0, the diagnostic information of the connection (five texts in and
// out, an integer back). The bare round trip is a plain sd-bus method call of that signature to a
// second process on the same bus that answers at once. BM_Interleaved runs them in turn (see
// bench/server_paths.h); "handover" is the same member on an object without a driver: the bus,
// the automation layer and the server's loop.
//
// BM_EngineShare puts the command engine beside the wire: the same method run by the engine
// against a host that answers at once (data field, split, checks, result) and the driver's two
// exchanges of that command with the simulator; "engine_share" is the first over the second.
// The simulator answers over the loopback at once; "line_share" puts the engine beside the time
// the same bytes take on the printer's line at 115200 baud (ten bits a byte).
//
// The program starts a private bus (dbus-daemon), registers pelmora for the user in a temporary
// registry folder and lets the first CreateInstance start it. PELMORA_EXE names the program when
// it is not at its place in the build tree.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/server_world.h"
#include "drivers/engine/runner.h"
#include "link/KStrParser.h"
#include "pelmora/u_FP_TANSANIA.h"
#include "platform/rtl/codepage.h"

using namespace korvel;

namespace {

constexpr char kDiagnostic[] = "TZ-100,1.02 10Jan24,8F3A,00000000,TZ000123";

std::unique_ptr<pelmora::THarvin_TAN_100> local;   // in this process

void answer_diagnostics(testing::PrinterSimulator& printer) {
    printer.on(90, [](const testing::Request&) { return testing::Reply::answer(kDiagnostic); });
}

bool connect_remote(com::IDispatch& object, int port) {
    std::vector<com::VARIANT> args{com::VARIANT(u"127.0.0.1"), com::VARIANT(rtl::utf8_to_utf16(std::to_string(port)))};
    com::VARIANT result;
    if (com::FAILED(com::invoke_by_name(object, u"INIT_MY_FP2", args, &result, nullptr)) || result.i4() != 0) return false;
    return com::SUCCEEDED(com::invoke_by_name(object, u"CONNECT_TO_PRINTER", {}, &result, nullptr)) && result.i4() == 0;
}

bool connect_local(bench::ServerWorld& w) {
    local = std::make_unique<pelmora::THarvin_TAN_100>(1, 115200);
    pelmora::TConnector& link = *local->SERIAL_CONNECTION;
    link.USE_TCP = true;
    link.CREATE_TCP(u"127.0.0.1", w.local_printer.port);
    link.FP_TCP()->TCP_Client.set_nagle(false);
    return local->SET_LOG_FOLDER((w.dir / "logs/").string()) == 0 && link.Open() == 0;
}

void drop_local() { local.reset(); }

void driver_round_trip() {
    std::string PrinterName, FwRev_FwDate, Chk, ConfigSwitches, Serial;
    if (local->CMD_90_0_0(PrinterName, FwRev_FwDate, Chk, ConfigSwitches, Serial) != 0) std::abort();
    benchmark::DoNotOptimize(Serial);
}

// The engine alone: a host that answers every exchange at once with the diagnostic answer and
// splits it as the driver does.
class InstantHost final : public engine::CommandHost {
public:
    engine::Switches switches() const override { return {}; }
    size_t max_data_field() const override { return link::frame::kMaxDataField; }
    bool exchange(int, std::string&, std::string& answer) override {
        answer = kDiagnostic;
        return true;
    }
    std::vector<std::string> split(const std::string& answer, const std::vector<std::string>& separators) override {
        link::KStrParser::TStrings wide_separators, items;
        for (const auto& s : separators) wide_separators.push_back(rtl::ansi_to_wide(s, 1252));
        link::KStrParser::WS2Strings(rtl::ansi_to_wide(answer, 1252), items, wide_separators);
        std::vector<std::string> result;
        for (const auto& item : items) result.push_back(rtl::wide_to_ansi(item, 1252));
        return result;
    }
    int32_t timeout_error(const engine::Command&) const override { return 0; }
    void set_result(int32_t) override {}
    void log(const std::string&) override {}
    const std::string& class_name() const override { return name_; }

private:
    std::string name_ = "THarvin_TAN_100";
};

void BM_EngineShare(benchmark::State& state) {
    const engine::Command* command = pelmora::THarvin_TAN_100::command_table().find("CMD_90_0_0");
    InstantHost host;
    std::array<std::string, 5> texts;
    const std::array<std::reference_wrapper<std::string>, 5> outputs = {texts[0], texts[1], texts[2], texts[3],
                                                                        texts[4]};
    const auto engine_us = [&] {
        constexpr int kCalls = 2000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) {
            if (engine::run_command(*command, {}, outputs, host) != 0) std::abort();
        }
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kCalls;
    };
    const auto wire_us = [] {
        constexpr int kCalls = 50;
        std::string data = "1", answer;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCalls; ++i) {
            if (!local->CUSTOM_CMD(90, data, answer)) std::abort();
        }
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kCalls;
    };
    bench::Samples engine, wire, shares;
    for (auto _ : state) {
        for (int r = 0; r < 20; ++r) {
            engine.push_back(engine_us());
            wire.push_back(wire_us());
            shares.push_back(engine.back() / wire.back());
        }
    }
    state.counters["engine_us"] = bench::median(engine);
    state.counters["wire_us"] = bench::median(wire);
    state.counters["engine_share"] = bench::median(shares);
    // The status command and its answer, then the command with "1" and the diagnostic answer.
    constexpr size_t kAnswerFrame = 17;  // 01 LEN SEQ CMD 04 S0..S5 05 BCC(4) 03
    const size_t bytes = link::frame::request(0x20, 74, "").size() + kAnswerFrame +
                         link::frame::request(0x21, 90, "1").size() + kAnswerFrame + std::string_view(kDiagnostic).size();
    const double line_us = static_cast<double>(bytes) * 10 / 115200 * 1e6;
    state.counters["line_us"] = line_us;
    state.counters["line_share"] = bench::median(engine) / line_us;
}
BENCHMARK(BM_EngineShare)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const bench::ServerBench pelmora{
        .name = "pelmora_bench",
        .program = bench::program_path("PELMORA_EXE", "../pelmora/pelmora"),
        .prog_id = "Pelmora.Pelmora",
        .bus_name = "com.korvel.Pelmora",
        .position = 67,  // CMD_90_0_0
        .texts = 5,
        .prepare = answer_diagnostics,
        .connect = connect_remote,
        .connect_local = connect_local,
        .drop_local = drop_local,
        .driver_round_trip = driver_round_trip,
    };
    return bench::server_bench_main(argc, argv, pelmora);
}
