// Whole receipts of the OPOS Harvin devices through a damaged line between their server and the
// printer: what the till was told against what the printer booked, receipt by receipt, at each
// rate of damage. The servers wait in real time, so every lost answer costs a server's silence
// bound, which both servers shorten for the test.
#include <stdlib.h>

#include <iostream>
#include <memory>

#include "opos_world.h"
#include "testing/line_fault_relay.h"
#include "testing/receipt_calls.h"
#include "testing/relay_till.h"

namespace korvel::marlune::test {
namespace {

namespace calls = testing::receipt_calls;
using calls::units;

constexpr DeviceServer kTanzaniaServer{PELMORA_EXE, "com.korvel.Pelmora", "tanzania"};

struct RelayCase {
    const char* name;
    const char* device;
    const DeviceServer* server;
    testing::LineRate rate;
    // The first on a good line, the others at the rate; at one damaged byte in twenty most
    // exchanges meet a fault, so fewer receipts there.
    int receipts;
    // How the printer knows a repeat of the frame it answered last.
    testing::RepeatBy repeat_by = testing::RepeatBy::Frame;
};

class OposRelay : public DeviceWorld, public ::testing::WithParamInterface<RelayCase> {
protected:
    OposRelay() : DeviceWorld("marlune_relay_world", *GetParam().server) {}
    std::string device() const override { return GetParam().device; }

    void SetUp() override {
        DeviceWorld::SetUp();
        if (HasFatalFailure()) return;
        ::setenv("KORVEL_SILENT_AFTER_MS", kSilentAfterMs, 1);
        ::setenv("KORVEL_PELMORA_SILENT_AFTER_MS", kSilentAfterMs, 1);
        ASSERT_TRUE(reg::delete_value(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", port_device));
        map_serial_port(relay_.start_pty(port_device), "COM1");
        printer_ = std::make_unique<opos::FiscalPrinter>();
        open_claim_enable(*printer_);
    }
    void TearDown() override {
        if (printer_) {
            EXPECT_EQ(printer_->Close(), OPOS_SUCCESS);
        }
        printer_.reset();
        ::unsetenv("KORVEL_SILENT_AFTER_MS");
        ::unsetenv("KORVEL_PELMORA_SILENT_AFTER_MS");
        relay_.stop();
        DeviceWorld::TearDown();
    }

    testing::OposTill till() {
        opos::FiscalPrinter& p = *printer_;
        const auto total = [&p] {
            VARIANT args[] = {money(units(3)), money(units(5)), VARIANT(u"P")};
            return p.call("PrintRecTotal", args);
        };
        return {
            .begin = [&p] { return call_with_flag(p, "BeginFiscalReceipt", true); },
            .bread = [&p] { return calls::sale_of(u"Bread", units(1, 20))(p); },
            .item_discount = [&p] { return calls::item_adjustment(calls::kPercentageDiscount, units(10))(p); },
            .milk = [&p] { return calls::sale_of(u"Milk", units(2, 30))(p); },
            .subtotal_discount = [&p] { return calls::subtotal_adjustment(calls::kAmountDiscount, units(0, 27))(p); },
            .subtotal = [&p] { return calls::subtotal()(p); },
            .cash = total,
            .end = [&p] { return call_with_flag(p, "EndFiscalReceipt", false); },
            .reset = [&p] { return p.call("ResetPrinter"); },
            .read = [&p] {
                com::BSTR date;
                VARIANT args[] = {VARIANT::by_ref(&date)};
                return p.call("GetDate", args);
            },
            .discount_with_its_subtotal = false,
        };
    }

    // The servers' byte wait for a printer that sends nothing at all (sorvik's through the service
    // object, pelmora's read time-out from its own environment, which the server started for the
    // test inherits); a late answer is one more lost answer, which the outcome checked must stand.
    // It is longer than the pause after which the printer drops a request cut short (half a
    // second), as the servers' own bounds are: a request whose length byte came damaged is then
    // dropped before the next attempt, not taken as the start of a longer request that swallows
    // the attempts after it.
    static constexpr char kSilentAfterMs[] = "600";
    testing::LineFaultRelay relay_{23};
    std::unique_ptr<opos::FiscalPrinter> printer_;
};

TEST_P(OposRelay, EveryReceiptIsBookedAsTheTillWasTold) {
    testing::RelayReceipts receipts(simulator);
    const testing::ReceiptPlan plan = testing::opos_receipt_plan(till());
    receipts.run(plan);
    ASSERT_TRUE(receipts.mismatches().empty())
        << "on a good line\n" << receipts.report() << rtl::utf16_to_utf8(printer_->text("ErrorString"));
    testing::set_line_rate(relay_, GetParam().rate);
    for (int n = 1; n < GetParam().receipts; ++n) receipts.run(plan);
    relay_.pass_all();
    const std::string figures = testing::relay_figures(relay_, receipts);
    RecordProperty("figures", figures);
    std::cerr << GetParam().name << ": " << figures << "\n";
    std::string mismatches;
    for (const std::string& m : receipts.mismatches()) mismatches += m + "\n";
    EXPECT_TRUE(mismatches.empty()) << figures << "\n" << mismatches << receipts.report();
}

constexpr testing::LineRate kLow = testing::kLineRates[0], kMiddle = testing::kLineRates[1],
                            kHigh = testing::kLineRates[2];
INSTANTIATE_TEST_SUITE_P(
    Devices, OposRelay,
    ::testing::Values(RelayCase{"BGR_Damage0_1pct", "KorvelHarvinKL_BGR", &kSorvik, kLow, 12},
                      RelayCase{"BGR_Damage1pct", "KorvelHarvinKL_BGR", &kSorvik, kMiddle, 12},
                      RelayCase{"BGR_Damage5pct", "KorvelHarvinKL_BGR", &kSorvik, kHigh, 6},
                      RelayCase{"TZA_Damage0_1pct", "KorvelHarvin_TZA", &kTanzaniaServer, kLow, 12},
                      RelayCase{"TZA_Damage1pct", "KorvelHarvin_TZA", &kTanzaniaServer, kMiddle, 12},
                      RelayCase{"TZA_Damage5pct", "KorvelHarvin_TZA", &kTanzaniaServer, kHigh, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The printer pauses at each call of the receipt that books, its request held in its buffer, and
// wakes once the call has answered 108; the till reads the date and makes the same call again:
// the printer holds the receipt the till was told of, on a printer that knows a repeat by its
// whole frame and on one that knows it by its sequence number alone.
class OposPaused : public OposRelay {};

TEST_P(OposPaused, TheRetryAfterAReadBooksEachCallOnce) {
    simulator.set_repeat_by(GetParam().repeat_by);
    testing::RelayReceipts receipts(simulator);
    for (const testing::PausedBooking& booking : testing::kPausedBookings) {
        SCOPED_TRACE(booking.step);
        receipts.run(testing::paused_receipt_plan(till(), relay_, booking));
    }
    std::string mismatches;
    for (const std::string& m : receipts.mismatches()) mismatches += m + "\n";
    EXPECT_TRUE(mismatches.empty()) << mismatches << receipts.report()
                                    << rtl::utf16_to_utf8(printer_->text("ErrorString"));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, OposPaused,
    ::testing::Values(
        RelayCase{"BGR_WholeFrame", "KorvelHarvinKL_BGR", &kSorvik, {}, 0, testing::RepeatBy::Frame},
        RelayCase{"BGR_SequenceNumber", "KorvelHarvinKL_BGR", &kSorvik, {}, 0, testing::RepeatBy::Seq},
        RelayCase{"TZA_WholeFrame", "KorvelHarvin_TZA", &kTanzaniaServer, {}, 0, testing::RepeatBy::Frame},
        RelayCase{"TZA_SequenceNumber", "KorvelHarvin_TZA", &kTanzaniaServer, {}, 0, testing::RepeatBy::Seq}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::marlune::test
