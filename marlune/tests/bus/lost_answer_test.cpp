// A damaged line on the Harvin devices: an answer lost on every attempt is settled with the
// printer before the call answers, the status of a damaged answer is never the printer's, and a
// reset never books the receipt it cannot cancel.
#include <algorithm>

#include "opos_world.h"
#include "testing/receipt_calls.h"

namespace korvel::marlune::test {
namespace {

constexpr DeviceServer kTanzaniaServer{PELMORA_EXE, "com.korvel.Pelmora", "tanzania"};
constexpr int kAttempts = 2;  // the servers' attempts of one command

struct LostAnswerCase {
    const char* device;
    const DeviceServer* server;
    uint8_t payment;  // the payment command's code
};

class LostAnswer : public DeviceWorld, public ::testing::WithParamInterface<LostAnswerCase> {
protected:
    LostAnswer() : DeviceWorld("marlune_lost_answer_world", *GetParam().server) {}
    std::string device() const override { return GetParam().device; }

    // The printer carries the next request of `cmd` out and every answer to it is damaged;
    // the repeats of the same frame are not carried out again.
    void lose_answers_of(uint8_t cmd) {
        simulator.push_for(cmd, testing::Reply::carried_out_damaged());
        for (int n = 1; n < kAttempts; ++n) {
            testing::Reply damaged = testing::Reply::silence();
            damaged.kind = testing::Reply::Kind::BadChecksum;
            simulator.push_for(cmd, damaged);
        }
    }
    size_t requests_of(uint8_t cmd) const {
        size_t n = 0;
        for (const auto& r : simulator.requests()) n += r.cmd == cmd ? 1 : 0;
        return n;
    }
    void begin_and_sell(opos::FiscalPrinter& printer) {
        ASSERT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
        ASSERT_EQ(print_item(printer, u"Bread", 35000, 1000, 1, 0, u""), OPOS_SUCCESS);
    }
    // The printer refuses the frames of `cmd` on every attempt with damaged answers: not carried out.
    void damage_answers_of(uint8_t cmd) {
        for (int n = 0; n < kAttempts; ++n) {
            testing::Reply damaged = testing::Reply::answer("", {0, 0, 0, 0, 0, 0});
            damaged.kind = testing::Reply::Kind::BadChecksum;
            simulator.push_for(cmd, damaged);
        }
    }
    int32_t pay(opos::FiscalPrinter& printer, int64_t amount) {
        VARIANT total[] = {money(amount), money(amount), VARIANT(u"P")};
        return printer.call("PrintRecTotal", total);
    }
};

// The payment was booked although its answers were lost: 0 as for a good answer, PrinterState
// follows the printer, and nothing is paid twice.
TEST_P(LostAnswer, APaymentWhoseAnswerWasLostAnswersZeroAndIsNotPaidTwice) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    begin_and_sell(printer);
    lose_answers_of(GetParam().payment);
    EXPECT_EQ(pay(printer, 35000), OPOS_SUCCESS) << rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT_ENDING);
    EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
    EXPECT_EQ(requests_of(GetParam().payment), static_cast<size_t>(kAttempts)) << "one payment, its repeats only";
}

// The server stopped during a payment: its outcome is not known (108), and the payment the
// server carries out once it runs again is the till's one. The same call again, as after any
// 108, answers 0 and pays nothing more.
TEST_P(LostAnswer, APaymentWhileTheServerWasStoppedIsPaidOnceWhenItRunsAgain) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    begin_and_sell(printer);
    const pid_t server = bus_name_owner(GetParam().server->bus_name);
    ASSERT_GT(server, 0);
    const ScopedAliveCheck alive("200");
    {
        const StoppedProcess stopped(server);
        EXPECT_EQ(pay(printer, 35000), OPOS_E_OFFLINE) << rtl::utf16_to_utf8(printer.text("ErrorString"));
    }
    ASSERT_TRUE(testing::wait_for_event([&] { return requests_of(GetParam().payment) > 0; }))
        << "the server carries the queued payment out";
    int32_t again = OPOS_E_OFFLINE;
    EXPECT_TRUE(testing::wait_for_event([&] { return (again = pay(printer, 35000)) != OPOS_E_OFFLINE; }));
    EXPECT_EQ(again, OPOS_SUCCESS) << rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT_ENDING);
    EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);
    const std::vector<testing::BookedReceipt> booked = simulator.booked();
    ASSERT_FALSE(booked.empty());
    EXPECT_EQ(booked.back().payments.size(), 1u) << "paid once";
    EXPECT_EQ(booked.back().end, testing::BookedReceipt::End::Closed);
}

// The printer closed the receipt, its answers lost: EndFiscalReceipt answers 0.
TEST_P(LostAnswer, AClosingWhoseAnswerWasLostAnswersZero) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    begin_and_sell(printer);
    ASSERT_EQ(pay(printer, 35000), OPOS_SUCCESS);
    lose_answers_of(56);
    EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS)
        << rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS) << "not locked, not left in 4";
}

// The printer opened the receipt, its answers lost: the receipt is this program's, in state 2.
TEST_P(LostAnswer, AnOpeningWhoseAnswerWasLostAnswersZero) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    lose_answers_of(48);
    EXPECT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS)
        << rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_EQ(printer.number("PrinterState"), 2);
    EXPECT_EQ(print_item(printer, u"Bread", 35000, 1000, 1, 0, u""), OPOS_SUCCESS);
}

// A damaged answer whose request the printer did not carry out neither locks the device (208)
// nor takes its status bytes: the call answers the line's failure and the next one goes on.
TEST_P(LostAnswer, ADamagedAnswerNeitherLocksTheDeviceNorTakesItsStatus) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    damage_answers_of(69);
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_E_OFFLINE);
    EXPECT_NE(printer.number("PrinterState"), 8);
    EXPECT_EQ(printer.call("PrintXReport"), OPOS_SUCCESS);
    begin_and_sell(printer);
}

// A held discount goes out with the sale or subtotal that carries it. When the printer did not
// carry that call out (108), the same call again carries the discount; when it did, its answers
// lost, the call answers 0 and a second subtotal takes nothing more off.
TEST_P(LostAnswer, AHeldDiscountIsBookedOnceWhateverBecameOfItsCall) {
    namespace calls = testing::receipt_calls;
    constexpr uint8_t kSale = 49, kSubtotal = 51;
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    ASSERT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    ASSERT_EQ(calls::item_adjustment(calls::kPercentageDiscount, calls::units(10))(printer), OPOS_SUCCESS);
    damage_answers_of(kSale);
    EXPECT_EQ(calls::sale_of(u"Milk", calls::units(2, 30))(printer), OPOS_E_OFFLINE);
    EXPECT_EQ(calls::sale_of(u"Milk", calls::units(2, 30))(printer), OPOS_SUCCESS);
    ASSERT_EQ(simulator.booked().back().lines.size(), 1u);
    EXPECT_EQ(simulator.booked().back().lines[0].cents, 207) << "2.30 less 10 %";

    ASSERT_EQ(calls::subtotal_adjustment(calls::kAmountDiscount, calls::units(0, 27))(printer), OPOS_SUCCESS);
    damage_answers_of(kSubtotal);
    EXPECT_EQ(calls::subtotal()(printer), OPOS_E_OFFLINE);
    EXPECT_EQ(calls::subtotal()(printer), OPOS_SUCCESS);
    EXPECT_EQ(simulator.booked().back().total_cents, 180);

    ASSERT_EQ(calls::subtotal_adjustment(calls::kAmountDiscount, calls::units(0, 30))(printer), OPOS_SUCCESS);
    lose_answers_of(kSubtotal);
    EXPECT_EQ(calls::subtotal()(printer), OPOS_SUCCESS) << rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_EQ(simulator.booked().back().total_cents, 150);
    EXPECT_EQ(calls::subtotal()(printer), OPOS_SUCCESS);
    EXPECT_EQ(simulator.booked().back().total_cents, 150) << "not taken off twice";
}

// The receipt's sum before a held subtotal discount is known from the sales sent (their amounts
// leave the printer nothing to round), so the subtotal that books it goes out with no read of the
// printer first; when its answers are lost, the sum the printer answers afterwards tells whether
// the discount was taken off: 1.20 less 10 % and 2 times 1.25 make 3.58, less 0.50 makes 3.08.
TEST_P(LostAnswer, ALostSubtotalWithAHeldDiscountIsSettledFromTheSumOfTheSalesSent) {
    namespace calls = testing::receipt_calls;
    constexpr uint8_t kSubtotal = 51, kReceiptRead = 76;
    struct Case {
        const char* what;
        bool printer_booked_it;
    };
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    for (const Case c : {Case{"booked, its answers lost", true}, Case{"not booked, its answers damaged", false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
        ASSERT_EQ(calls::item_adjustment(calls::kPercentageDiscount, calls::units(10))(printer), OPOS_SUCCESS);
        ASSERT_EQ(print_item(printer, u"Bread", calls::units(1, 20), 1000, 1, 0, u""), OPOS_SUCCESS);
        ASSERT_EQ(print_item(printer, u"Milk", calls::units(2, 50), 2000, 1, 0, u""), OPOS_SUCCESS);
        ASSERT_EQ(calls::subtotal_adjustment(calls::kAmountDiscount, calls::units(0, 50))(printer), OPOS_SUCCESS);
        const size_t sent_before = simulator.requests().size();
        if (c.printer_booked_it)
            lose_answers_of(kSubtotal);
        else
            damage_answers_of(kSubtotal);

        const int32_t first = calls::subtotal()(printer);
        const auto sent = simulator.requests();
        const auto subtotal_sent = std::find_if(sent.begin() + static_cast<std::ptrdiff_t>(sent_before), sent.end(),
                                                [&](const auto& r) { return r.cmd == kSubtotal; });
        EXPECT_TRUE(std::none_of(sent.begin() + static_cast<std::ptrdiff_t>(sent_before), subtotal_sent,
                                 [&](const auto& r) { return r.cmd == kReceiptRead; }))
            << "the printer's receipt is not read first";
        EXPECT_EQ(first, c.printer_booked_it ? OPOS_SUCCESS : OPOS_E_OFFLINE)
            << rtl::utf16_to_utf8(printer.text("ErrorString"));
        EXPECT_EQ(simulator.booked().back().total_cents, c.printer_booked_it ? 308 : 358);
        EXPECT_EQ(printer.number("PrinterState"), 2) << "the receipt stays open for more";

        EXPECT_EQ(calls::subtotal()(printer), OPOS_SUCCESS) << "the same call again, as after any 108";
        EXPECT_EQ(simulator.booked().back().total_cents, 308) << "taken off once";
        EXPECT_EQ(calls::total(calls::units(3, 8))(printer), OPOS_SUCCESS);
        EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);
        EXPECT_EQ(simulator.booked().back().end, testing::BookedReceipt::End::Closed);
    }
}

// A raw sale through DirectIO is not in the sum kept from the sales sent: the subtotal that books
// a held discount reads the printer first, so a lost answer is settled from the printer's own
// sum. 1.20 and 1.00 make 2.20; 0.50 off would make 1.70.
TEST_P(LostAnswer, ASaleThroughDirectIOIsReadBeforeALostSubtotalIsSettled) {
    namespace calls = testing::receipt_calls;
    constexpr uint8_t kSale = 49, kSubtotal = 51;
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    ASSERT_EQ(call_with_flag(printer, "BeginFiscalReceipt", true), OPOS_SUCCESS);
    ASSERT_EQ(print_item(printer, u"Bread", calls::units(1, 20), 1000, 1, 0, u""), OPOS_SUCCESS);
    int32_t data = 0;
    com::BSTR text = u"Jam\tA1.00";
    com::VARIANT raw_sale[] = {com::VARIANT(int32_t{kSale}), com::VARIANT::by_ref(&data), com::VARIANT::by_ref(&text)};
    ASSERT_EQ(printer.call("DirectIO", raw_sale), OPOS_SUCCESS);
    ASSERT_EQ(simulator.booked().back().total_cents, 220);
    ASSERT_EQ(calls::subtotal_adjustment(calls::kAmountDiscount, calls::units(0, 50))(printer), OPOS_SUCCESS);
    damage_answers_of(kSubtotal);

    EXPECT_EQ(calls::subtotal()(printer), OPOS_E_OFFLINE) << "the printer did not take it off";
    EXPECT_EQ(simulator.booked().back().total_cents, 220);
    EXPECT_EQ(calls::subtotal()(printer), OPOS_SUCCESS) << rtl::utf16_to_utf8(printer.text("ErrorString"));
    EXPECT_EQ(simulator.booked().back().total_cents, 170) << "taken off once";
}

// The cancel of a reset gets no answer: nothing that books follows, the receipt stays open.
TEST_P(LostAnswer, AResetWhoseCancelIsUnansweredBooksNothing) {
    opos::FiscalPrinter printer;
    open_claim_enable(printer);
    begin_and_sell(printer);
    for (int n = 0; n < kAttempts; ++n) simulator.push_for(60, testing::Reply::nak());
    EXPECT_EQ(printer.call("ResetPrinter"), OPOS_E_OFFLINE);
    EXPECT_NE(rtl::utf16_to_utf8(printer.text("ErrorString")).find("stays open on the printer"), std::string::npos);
    EXPECT_EQ(requests_of(56), 0u) << "not closed";
    EXPECT_EQ(requests_of(GetParam().payment), 0u) << "not paid";
    EXPECT_EQ(printer.call("ResetPrinter"), OPOS_SUCCESS) << "the printer answers the cancel now";
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_MONITOR);
}

INSTANTIATE_TEST_SUITE_P(HarvinDevices, LostAnswer,
                         ::testing::Values(LostAnswerCase{"KorvelHarvinKL_BGR", &kSorvik, 53},
                                           LostAnswerCase{"KorvelHarvin_TZA", &kTanzaniaServer, 53}),
                         [](const auto& info) { return std::string(info.param.device); });

}  // namespace
}  // namespace korvel::marlune::test
