// A printer that is heard but never understood (another baud rate, another protocol, a line that
// damages every byte it sends) is told like a silent one on the Harvin devices: a call that books
// answers 108 after the same requests as on a silent printer, not after the reads of a printer
// that answers, and its reason names the line and the baud rate.
#include <stdlib.h>

#include <chrono>
#include <iostream>

#include "opos_world.h"
#include "testing/line_fault_relay.h"

namespace korvel::marlune::test {
namespace {

constexpr DeviceServer kTanzaniaServer{PELMORA_EXE, "com.korvel.Pelmora", "tanzania"};

struct UnreadableCase {
    const char* name;
    const char* device;
    const DeviceServer* server;
};

// Bytes that never make a frame: no frame start, no NAK, no busy byte among them.
constexpr char kNoise[] = "\x7f\xe3\x9c\x1e\xf0\x66\x7f\xe3\x9c\x1e\xf0\x66\xa5\x5a";

class UnreadablePrinter : public DeviceWorld, public ::testing::WithParamInterface<UnreadableCase> {
protected:
    UnreadablePrinter() : DeviceWorld("marlune_unreadable_world", *GetParam().server) {}
    std::string device() const override { return GetParam().device; }

    void SetUp() override {
        DeviceWorld::SetUp();
        if (HasFatalFailure()) return;
        // The servers' byte wait for a printer that sends nothing (as the damaged-line tests).
        ::setenv("KORVEL_SILENT_AFTER_MS", "600", 1);
        ::setenv("KORVEL_PELMORA_SILENT_AFTER_MS", "600", 1);
        ASSERT_TRUE(reg::delete_value(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", port_device));
        relay_port_ = relay_.start_pty(port_device);
        map_serial_port(relay_port_, "COM1");
    }
    void TearDown() override {
        ::unsetenv("KORVEL_SILENT_AFTER_MS");
        ::unsetenv("KORVEL_PELMORA_SILENT_AFTER_MS");
        relay_.stop();
        DeviceWorld::TearDown();
    }

    // From here on the printer answers every request with `reply`.
    void answer_every_request(const testing::Reply& reply) {
        for (int cmd = 0; cmd < 256; ++cmd)
            simulator.on(static_cast<uint8_t>(cmd), [reply](const testing::Request&) { return reply; });
    }

    struct Outcome {
        size_t requests = 0;
        std::chrono::milliseconds took{};
    };
    // A fresh claim on a good printer, then `spoil` makes it unreadable and the till begins a
    // receipt: 108 with the reason that names the line, and the requests the call made.
    template <class Spoil>
    Outcome begin_on_a_spoiled_printer(Spoil&& spoil) {
        opos::FiscalPrinter printer;
        open_claim_enable(printer);
        spoil();
        simulator.clear_requests();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_E_OFFLINE);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const std::string why = rtl::utf16_to_utf8(printer.text("ErrorString"));
        EXPECT_NE(why.find("its cable on COM1 (" + relay_port_ + ") and its paper, and that it runs at 115200 baud"),
                  std::string::npos)
            << why;
        const size_t requests = simulator.requests().size();
        simulator.clear_script();
        relay_.pass_all();
        EXPECT_EQ(printer.Close(), OPOS_SUCCESS);
        return {requests, took};
    }

    testing::LineFaultRelay relay_{31};
    std::string relay_port_;
};

TEST_P(UnreadablePrinter, IsToldLikeASilentPrinter) {
    const Outcome silent = begin_on_a_spoiled_printer([&] { answer_every_request(testing::Reply::silence()); });
    const Outcome noise = begin_on_a_spoiled_printer([&] {
        testing::Reply noise;
        noise.kind = testing::Reply::Kind::Raw;
        noise.raw = kNoise;
        answer_every_request(noise);
    });
    const Outcome damaged = begin_on_a_spoiled_printer(
        [&] { relay_.set_faults(testing::Direction::ToDriver, testing::LineFaults{.damage = 1.0}); });
    EXPECT_GT(silent.requests, 0u);
    EXPECT_EQ(noise.requests, silent.requests) << "a printer that sends bytes of no frame";
    EXPECT_EQ(damaged.requests, silent.requests) << "a printer whose every byte comes damaged";
    std::cerr << GetParam().name << ": longest call on a silent printer " << silent.took.count()
              << " ms, a noise printer " << noise.took.count() << " ms, an all-damaged printer "
              << damaged.took.count() << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Devices, UnreadablePrinter,
                         ::testing::Values(UnreadableCase{"BGR", "KorvelHarvinKL_BGR", &kSorvik},
                                           UnreadableCase{"TZA", "KorvelHarvin_TZA", &kTanzaniaServer}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::marlune::test
