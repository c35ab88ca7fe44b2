// A Kenya printer that is silent, or heard but never understood (another baud rate, another
// protocol, a line that damages every byte it sends): a sale answers 108, and its reason names
// the port and the baud rate. Time moves only while the line is settled, so the printer's waits
// end at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>

#include "kestova/tests/kenya_device_key.h"
#include "kestova/uFP_Kenya.h"
#include "kestova/uKestova.h"
#include "kestova/uOmbrel_KEN.h"
#include "opos/device_settings.h"
#include "platform/opos/property_indexes.h"
#include "platform/registry/registry.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/codepage.h"
#include "testing/com_port_map.h"
#include "testing/line_fault_relay.h"
#include "testing/private_folders.h"
#include "testing/relay_clock.h"

namespace korvel::kestova::test {
namespace {

namespace fs = std::filesystem;

constexpr int kComPort = 7;
constexpr testing::Status kGood{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};
// Bytes that never make a frame: no frame start, no NAK, no busy byte among them.
constexpr char kNoise[] = "\x7f\xe3\x9c\x1e\xf0\x66\x7f\xe3\x9c\x1e\xf0\x66\xa5\x5a";

class KenyaUnreadable : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testing::make_private_world("kestova_unreadable", testing::RuntimeFolder::Private);
        ASSERT_NO_FATAL_FAILURE(write_kenya_device_key(kComPort));
        simulator_.set_status(kGood);
        relay_port_ = relay_.start_pty(simulator_.start_pty());
        ASSERT_TRUE(testing::map_com_port(kComPort, relay_port_));
        rtl::set_clock(&clock_);
    }
    void TearDown() override {
        rtl::set_clock(nullptr);
        relay_.stop();
        simulator_.stop();
        fs::remove_all(dir_);
    }

    void answer_every_request(const testing::Reply& reply) {
        for (int cmd = 0; cmd < 256; ++cmd)
            simulator_.on(static_cast<uint8_t>(cmd), [reply](const testing::Request&) { return reply; });
    }

    struct Outcome {
        size_t requests = 0;
        uint64_t took_ms = 0;  // printer time
    };
    // A fresh claim on a good printer and an open receipt, then `spoil` makes the printer
    // unreadable and the till sells a line: 108 with the reason that names the line.
    template <class Spoil>
    Outcome sell_on_a_spoiled_printer(Spoil&& spoil) {
        clock_.hold(true);
        auto so = std::make_unique<TKENOmbrelSO>([] { return std::make_unique<TOmbrel_KEN>(&make_kenya_driver); });
        EXPECT_EQ(so->OpenService(u"FiscalPrinter", u"KorvelOmbrel_KEN"), 0);
        EXPECT_EQ(so->ClaimDevice(1000), 0);
        so->SetPropertyNumber(opos::property_indexes::PIDX_DeviceEnabled, 1);
        EXPECT_TRUE(so->DeviceEnabled);
        EXPECT_EQ(so->BeginFiscalReceipt(true), 0);
        clock_.hold(false);
        spoil();
        simulator_.clear_requests();
        const uint64_t start = clock_.now_ms();
        EXPECT_EQ(so->PrintRecItem(u"Bread", 12000, 1000, 1, 0, u""), 108);
        const uint64_t took = clock_.now_ms() - start;
        const std::string why = rtl::utf16_to_utf8(so->ErrorString);
        EXPECT_NE(why.find("its cable on COM7 (" + relay_port_ + ") and its paper, and that it runs at 115200 baud"),
                  std::string::npos)
            << why;
        const size_t requests = simulator_.requests().size();
        simulator_.clear_script();
        relay_.pass_all();
        clock_.hold(true);
        EXPECT_EQ(so->ResetPrinter(), 0) << "the receipt goes for the next claim";
        so->Close();
        return {requests, took};
    }

    fs::path dir_;
    testing::PrinterSimulator simulator_{"kenya"};
    testing::LineFaultRelay relay_{29};
    testing::RelayClock clock_{relay_, simulator_};
    std::string relay_port_;
};

TEST_F(KenyaUnreadable, ASaleAnswers108NamingThePortAndTheBaudRate) {
    const Outcome silent = sell_on_a_spoiled_printer([&] { answer_every_request(testing::Reply::silence()); });
    const Outcome noise = sell_on_a_spoiled_printer([&] {
        testing::Reply noise;
        noise.kind = testing::Reply::Kind::Raw;
        noise.raw = kNoise;
        answer_every_request(noise);
    });
    const Outcome damaged = sell_on_a_spoiled_printer(
        [&] { relay_.set_faults(testing::Direction::ToDriver, testing::LineFaults{.damage = 1.0}); });
    EXPECT_GT(silent.requests, 0u);
    EXPECT_EQ(noise.requests, silent.requests) << "bytes that never make a frame are no answer, as silence is none";
    std::cerr << "KEN: longest call (printer time) on a silent printer " << silent.took_ms << " ms ("
              << silent.requests << " requests), a noise printer " << noise.took_ms << " ms (" << noise.requests
              << "), an all-damaged printer " << damaged.took_ms << " ms (" << damaged.requests << ")\n";
}

}  // namespace
}  // namespace korvel::kestova::test
