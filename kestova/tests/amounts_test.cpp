// Amounts at and beyond what the Kenya printer takes, through the control object, libkestova.so
// and the printer simulator: a refused amount answers 106 with its reason and puts nothing on the
// line; an item adjustment that totalling would lose is refused the same way.
#include "kenya_world.h"
#include "opos/tests/refusal_reasons.h"
#include "platform/opos/fiscal_printer.h"
#include "testing/receipt_calls.h"

namespace korvel::kestova::test {
namespace {

using com::VARIANT;
using opos::FiscalPrinter;
using namespace testing::receipt_calls;

constexpr int32_t OPOS_SUCCESS = 0;
constexpr int32_t FPTR_PS_FISCAL_RECEIPT = 2, FPTR_PS_FISCAL_RECEIPT_ENDING = 4;
constexpr int32_t FPTR_RT_CASH_IN = 1, FPTR_RT_CASH_OUT = 2, FPTR_RT_SALES = 4;
constexpr int32_t FPTR_AT_AMOUNT_DISCOUNT = 1;
constexpr int32_t FPTR_AT_COUPON_AMOUNT_DISCOUNT = 5, FPTR_AT_COUPON_PERCENTAGE_DISCOUNT = 6;

// Cash is written with up to 15 significant digits.
constexpr int64_t kMostWritten = units(9999999999999, 99);

class KestovaAmounts : public KenyaWorld {
protected:
    KestovaAmounts() : KenyaWorld("kestova_amounts_world") {}

    void SetUp() override {
        KenyaWorld::SetUp();
        if (HasFatalFailure()) return;
        key_dword("Last Operator", 1);
        key_dword("Last OPOSID", 7);
        ASSERT_EQ(printer.Open(kDeviceName), OPOS_SUCCESS);
        ASSERT_EQ(printer.ClaimDevice(1000), OPOS_SUCCESS);
        ASSERT_EQ(printer.set_DeviceEnabled(true), OPOS_SUCCESS);
    }
    void TearDown() override {
        printer.Close();
        KenyaWorld::TearDown();
    }

    void begin_receipt(int32_t receipt_type = FPTR_RT_SALES) {
        ASSERT_EQ(printer.set_number("FiscalReceiptType", receipt_type), OPOS_SUCCESS);
        VARIANT header[] = {VARIANT::boolean(true)};
        ASSERT_EQ(printer.call("BeginFiscalReceipt", header), OPOS_SUCCESS);
    }

    std::vector<std::string> sent(uint8_t cmd) const { return testing::receipt_calls::sent(simulator, cmd); }
    void expect_refused(std::initializer_list<Refused> cases) {
        testing::receipt_calls::expect_refused(printer, simulator, cases);
    }

    FiscalPrinter printer;
};

TEST_F(KestovaAmounts, AmountsBeyondThePrinterAreRefusedBeforeTheLine) {
    const DeviceAmounts& most = device_amounts("KorvelOmbrel_KEN");
    begin_receipt();
    ASSERT_EQ(item(units(1), 1000, 0)(printer), OPOS_SUCCESS);
    testing::receipt_calls::expect_refused(printer, simulator, beyond_the_device(most));
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT);

    // What the printer takes at its ends goes out, and no refused discount was kept for the sale.
    simulator.clear_requests();
    EXPECT_EQ(item(0, 1000, most.price)(printer), OPOS_SUCCESS);
    EXPECT_EQ(item(1, 0, 0)(printer), OPOS_SUCCESS);
    EXPECT_EQ(item(0, *most.quantity, units(0, 1))(printer), OPOS_SUCCESS);
    EXPECT_EQ(item_adjustment(FPTR_AT_AMOUNT_DISCOUNT, most.adjustment)(printer), OPOS_SUCCESS);
    EXPECT_EQ(item(most.price, 1000, 0)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(49), (std::vector<std::string>{"T\tA999999.99*1.000", "T\tA0.00*1.000", "T\tA0.01*99999.999",
                                                  "T\tA999999.99*1.000;-999999.99"}));
    EXPECT_EQ(refund(most.refund)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(55), std::vector<std::string>{"T\tA999999.99"});
    EXPECT_EQ(total(most.payment)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(53), std::vector<std::string>{"\tP+9999999.99"});
}

TEST_F(KestovaAmounts, EveryLineBooksThePriceGiven) {
    begin_receipt();
    simulator.clear_requests();
    EXPECT_EQ(item(0, 0, units(1, 50))(printer), OPOS_SUCCESS) << "quantity 0 is one piece";
    EXPECT_EQ(item(units(12), 3000, 0)(printer), OPOS_SUCCESS) << "12.00 for 3 pieces";
    EXPECT_EQ(item(units(1), 2500, 0)(printer), OPOS_SUCCESS) << "1.00 for 2.5 pieces";
    EXPECT_EQ(item(units(12), 3000, 0, "PrintRecItemVoid")(printer), OPOS_SUCCESS);
    EXPECT_EQ(void_item(units(1, 50), 0)(printer), OPOS_SUCCESS) << "quantity 0 is one piece";
    EXPECT_EQ(sent(49), (std::vector<std::string>{"T\tA1.50*1.000", "T\tA4.00*3.000", "T\tA0.40*2.500",
                                                  "T\tA-4.00*3.000", "\tA-1.50*1.000"}));
}

TEST_F(KestovaAmounts, ANegativeQuantityIsRefusedBeforeTheReceiptOpens) {
    ASSERT_EQ(printer.set_number("FiscalReceiptType", FPTR_RT_SALES), OPOS_SUCCESS);
    VARIANT no_header[] = {VARIANT::boolean(false)};
    ASSERT_EQ(printer.call("BeginFiscalReceipt", no_header), OPOS_SUCCESS);
    expect_refused({{"a sale of a negative quantity", item(units(1), -1000, 0)}});
    simulator.clear_requests();
    ASSERT_EQ(item(units(1), 1000, 0)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(48).size(), 1u) << "the first sale opens the receipt";
}

TEST_F(KestovaAmounts, AnAdjustmentVoidTakesBackThePendingAdjustmentAndGivesNone) {
    begin_receipt();
    expect_adjustment_void_gives_none(printer, simulator, {"T\tA2.00*1.000", "T\tA3.00*1.000"});
}

// A till that stopped mid-receipt leaves its receipt open on the printer.
TEST_F(KestovaAmounts, NoSaleGoesIntoAReceiptLeftOpenByAnEarlierProgram) {
    begin_receipt();
    ASSERT_EQ(item(units(3), 1000, 0)(printer), OPOS_SUCCESS);
    ASSERT_EQ(printer.Close(), OPOS_SUCCESS);

    FiscalPrinter next;
    ASSERT_EQ(next.Open(kDeviceName), OPOS_SUCCESS);
    ASSERT_EQ(next.ClaimDevice(1000), OPOS_SUCCESS);
    ASSERT_EQ(next.set_DeviceEnabled(true), OPOS_SUCCESS);
    expect_left_open_receipt_is_refused_then_voided(next, simulator);
    EXPECT_EQ(next.Close(), OPOS_SUCCESS);
}

TEST_F(KestovaAmounts, ARefundIsACorrectionOfItsOwnAmountOnly) {
    begin_receipt();
    expect_refused({{"a refund of -1.00", refund(-units(1))}});
    simulator.clear_requests();
    EXPECT_EQ(refund(units(1))(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(55), std::vector<std::string>{"T\tA1.00"});
    EXPECT_TRUE(sent(49).empty()) << "no sale line";
}

TEST_F(KestovaAmounts, CashBeyondWhatCanBeWrittenIsRefused) {
    begin_receipt(FPTR_RT_CASH_IN);
    expect_refused({{"a negative cash in", cash(-1)},
                    {"a cash in above fifteen digits", cash(kMostWritten + 1)},
                    {"the largest cash in", cash(kMost)}});
    simulator.clear_requests();
    EXPECT_EQ(cash(units(1))(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(70), (std::vector<std::string>{"0.00", "1.00"})) << "the day's cash read first";

    begin_receipt(FPTR_RT_CASH_OUT);
    expect_refused({{"the smallest cash out", cash(kLeast)}});
    simulator.clear_requests();
    EXPECT_EQ(cash(units(1))(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(70), (std::vector<std::string>{"0.00", "-1.00"}));
}

TEST_F(KestovaAmounts, TotallingRefusesToLoseAWaitingItemAdjustment) {
    begin_receipt();
    ASSERT_EQ(item(units(2), 1000, 0)(printer), OPOS_SUCCESS);
    // A discount given after the last item waits for a next item.
    ASSERT_EQ(item_adjustment(FPTR_AT_AMOUNT_DISCOUNT, units(1))(printer), OPOS_SUCCESS);
    expect_refused({{"a total while an item discount waits", total(units(5))}});
    simulator.clear_requests();
    ASSERT_EQ(item(units(3), 1000, 0)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(49), std::vector<std::string>{"T\tA3.00*1.000;-1.00"}) << "the discount on the next item";

    // The subtotal adjustment goes out with its subtotal at once: nothing waits.
    simulator.clear_requests();
    ASSERT_EQ(subtotal_adjustment(FPTR_AT_AMOUNT_DISCOUNT, units(0, 50))(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(51), std::vector<std::string>{"11;-0.50"});
    EXPECT_EQ(total(units(5))(printer), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT_ENDING);
}

// The coupon discounts (types 5 and 6) are none of this printer's: refused at any amount, inside
// the discount limits or beyond them, with nothing sent and nothing kept for the next sale.
TEST_F(KestovaAmounts, CouponAdjustmentsAreRefusedAtAnyAmount) {
    begin_receipt();
    ASSERT_EQ(item(units(1), 1000, 0)(printer), OPOS_SUCCESS);
    for (const int32_t type : {FPTR_AT_COUPON_AMOUNT_DISCOUNT, FPTR_AT_COUPON_PERCENTAGE_DISCOUNT})
        for (const int64_t amount : {units(1), -units(1), kMost, kLeast}) {
            SCOPED_TRACE(std::to_string(type) + " of " + std::to_string(amount));
            simulator.clear_requests();
            EXPECT_EQ(item_adjustment(type, amount)(printer), OPOS_E_ILLEGAL);
            EXPECT_EQ(subtotal_adjustment(type, amount)(printer), OPOS_E_ILLEGAL);
            EXPECT_EQ(printer.number("ResultCode"), OPOS_E_ILLEGAL);
            EXPECT_TRUE(simulator.requests().empty());
        }
    simulator.clear_requests();
    EXPECT_EQ(item(units(2), 1000, 0)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(49), std::vector<std::string>{"T\tA2.00*1.000"}) << "no coupon kept for the sale";
}

// VatInfo 0 used to open the printer's receipt and only then be refused (114/217), with no reason.
TEST_F(KestovaAmounts, TaxGroupsAndAdjustmentTypesBeyondThePrinterAreRefusedBeforeTheReceiptOpens) {
    ASSERT_EQ(printer.set_number("FiscalReceiptType", FPTR_RT_SALES), OPOS_SUCCESS);
    VARIANT no_header[] = {VARIANT::boolean(false)};
    ASSERT_EQ(printer.call("BeginFiscalReceipt", no_header), OPOS_SUCCESS);
    expect_groups_and_types_refused_before_the_receipt_opens(printer, simulator, 6, "T\tA2.00*1.000");
}

// The text of an adjustment given in a voided receipt used to follow the next receipt's first sale.
TEST_F(KestovaAmounts, AnEndedReceiptLeavesNoAdjustment) {
    expect_an_ended_receipt_leaves_no_adjustment(printer, simulator, "Jam\tA2.00*1.000");
}

TEST_F(KestovaAmounts, CashOutRefusesToLoseAWaitingItemAdjustment) {
    begin_receipt(FPTR_RT_CASH_OUT);
    ASSERT_EQ(item_adjustment(FPTR_AT_AMOUNT_DISCOUNT, units(1))(printer), OPOS_SUCCESS);
    expect_refused({{"a cash out while an item discount waits", cash(units(1))}});
}

// The Kenya printer gives no grand total at all, and a password the device key does not hold is
// the empty one.
TEST_F(KestovaAmounts, RefusalsSayWhyAndWhatToDoNext) {
    using testing::refusal_reasons::set_pos_id;
    testing::refusal_reasons::expect_refusals_say_why(
        printer, {.grand_total = {"the grand total, which this printer does not give",
                                  testing::refusal_reasons::get_data(8), 106, 0,
                                  "GetData item 8 is not answered by KorvelOmbrel_KEN; it answers items 1, 2, 9, 10, "
                                  "20, 26, 27 and 28"},
                  .cashier_without_password = {"a cashier with the empty password", set_pos_id(u"7", u"2"), 0, 0, ""}});
}

}  // namespace
}  // namespace korvel::kestova::test
