// Whole receipts of the Kenya service object, in process on its real driver, through a damaged
// line: what the till was told against what the printer booked, receipt by receipt, at each rate
// of damage. Time moves only while the line is settled, so the printer's waits end at once.
#include <gmock/gmock.h>

#include <filesystem>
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
#include "testing/private_folders.h"
#include "testing/relay_clock.h"
#include "testing/relay_till.h"

namespace korvel::kestova::test {
namespace {

namespace fs = std::filesystem;

constexpr int kComPort = 6;
constexpr int kReceipts = 12;
constexpr testing::Status kGood{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};

class KenyaRelay : public ::testing::TestWithParam<testing::LineRate> {
protected:
    void SetUp() override {
        dir_ = testing::make_private_world("kestova_relay", testing::RuntimeFolder::Private);
        ASSERT_NO_FATAL_FAILURE(write_kenya_device_key(kComPort));
        simulator_.set_status(kGood);
        ASSERT_TRUE(testing::map_com_port(kComPort, relay_.start_pty(simulator_.start_pty())));
        clock_.hold(true);
        rtl::set_clock(&clock_);
        so_ = std::make_unique<TKENOmbrelSO>([] { return std::make_unique<TOmbrel_KEN>(&make_kenya_driver); });
        ASSERT_EQ(so_->OpenService(u"FiscalPrinter", u"KorvelOmbrel_KEN"), 0);
        ASSERT_EQ(so_->ClaimDevice(1000), 0);
        so_->SetPropertyNumber(opos::property_indexes::PIDX_DeviceEnabled, 1);
        ASSERT_TRUE(so_->DeviceEnabled);
        clock_.hold(false);
    }
    void TearDown() override {
        so_.reset();
        rtl::set_clock(nullptr);
        relay_.stop();
        simulator_.stop();
        fs::remove_all(dir_);
    }

    testing::OposTill till() {
        TKENOmbrelSO& so = *so_;
        return {
            .begin = [&so] { return so.BeginFiscalReceipt(true); },
            .bread = [&so] { return so.PrintRecItem(u"Bread", 12000, 1000, 1, 0, u""); },
            .item_discount = [&so] { return so.PrintRecItemAdjustment(3, u"Promo", 100000, 1); },
            .milk = [&so] { return so.PrintRecItem(u"Milk", 23000, 1000, 1, 0, u""); },
            .subtotal_discount = [&so] { return so.PrintRecSubtotalAdjustment(1, u"Off", 2700); },
            .subtotal = [&so] { return so.PrintRecSubtotal(0); },
            .cash = [&so] { return so.PrintRecTotal(30000, 50000, u"1"); },
            .end = [&so] { return so.EndFiscalReceipt(false); },
            .reset = [&so] { return so.ResetPrinter(); },
            .read = [&so] {
                std::u16string date;
                return so.GetDate(date);
            },
            .discount_with_its_subtotal = true,
        };
    }

    fs::path dir_;
    testing::PrinterSimulator simulator_{"kenya"};
    testing::LineFaultRelay relay_{23};
    testing::RelayClock clock_{relay_, simulator_};
    std::unique_ptr<TKENOmbrelSO> so_;
};

TEST_P(KenyaRelay, EveryReceiptIsBookedAsTheTillWasTold) {
    testing::RelayReceipts receipts(simulator_);
    const testing::ReceiptPlan plan = testing::opos_receipt_plan(till());
    receipts.run(plan);
    ASSERT_THAT(receipts.mismatches(), ::testing::IsEmpty())
        << "on a good line\n" << receipts.report() << rtl::utf16_to_utf8(so_->ErrorString);
    testing::set_line_rate(relay_, GetParam());
    for (int n = 1; n < kReceipts; ++n) receipts.run(plan);
    const std::string figures = testing::relay_figures(relay_, receipts);
    RecordProperty("figures", figures);
    EXPECT_THAT(receipts.mismatches(), ::testing::IsEmpty()) << figures << "\n" << receipts.report();
}

INSTANTIATE_TEST_SUITE_P(Rates, KenyaRelay, ::testing::ValuesIn(testing::kLineRates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::kestova::test

namespace korvel::kestova::test {
namespace {

// Lost answers on an otherwise good line: the settling read decides.
class KenyaLostSale : public KenyaRelay {};

// The printer applies the subtotal's discount and its answers are lost: settled from the
// receipt's sum, answered 0 and not applied twice.
TEST_P(KenyaLostSale, ASubtotalDiscountWhoseAnswersAreLostIsSettledFromTheSum) {
    const testing::OposTill till = this->till();
    ASSERT_EQ(till.begin(), 0);
    ASSERT_EQ(till.bread(), 0);
    constexpr uint8_t kSubtotal = 51;
    relay_.lose(testing::Direction::ToDriver, kSubtotal);
    EXPECT_EQ(till.subtotal_discount(), 0) << rtl::utf16_to_utf8(so_->ErrorString);
    relay_.pass_all();
    EXPECT_EQ(simulator_.booked().back().total_cents, 93);
    EXPECT_EQ(till.subtotal(), 0);
    EXPECT_EQ(simulator_.booked().back().total_cents, 93);
}

INSTANTIATE_TEST_SUITE_P(GoodLine, KenyaLostSale, ::testing::Values(testing::kLineRates[0]),
                         [](const auto&) { return std::string("GoodLine"); });

}  // namespace
}  // namespace korvel::kestova::test

namespace korvel::kestova::test {
namespace {

// The printer pauses at each call of the receipt that books, its request held in its buffer, and
// wakes once the call has answered 108; the till reads the date and makes the same call again:
// the printer holds the receipt the till was told of, on a printer that knows a repeat by its
// whole frame and on one that knows it by its sequence number alone.
class KenyaPaused : public KenyaRelay {};

TEST_P(KenyaPaused, TheRetryAfterAReadBooksEachCallOnce) {
    for (const testing::RepeatBy repeat_by : {testing::RepeatBy::Frame, testing::RepeatBy::Seq}) {
        SCOPED_TRACE(repeat_by == testing::RepeatBy::Frame ? "whole frame" : "sequence number");
        simulator_.set_repeat_by(repeat_by);
        testing::RelayReceipts receipts(simulator_);
        for (const testing::PausedBooking& booking : testing::kPausedBookings) {
            SCOPED_TRACE(booking.step);
            receipts.run(testing::paused_receipt_plan(till(), relay_, booking));
        }
        EXPECT_THAT(receipts.mismatches(), ::testing::IsEmpty())
            << receipts.report() << rtl::utf16_to_utf8(so_->ErrorString);
    }
}

INSTANTIATE_TEST_SUITE_P(GoodLine, KenyaPaused, ::testing::Values(testing::kLineRates[0]),
                         [](const auto&) { return std::string("GoodLine"); });

}  // namespace
}  // namespace korvel::kestova::test
