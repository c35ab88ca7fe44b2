// Amounts at and beyond what each Harvin device takes, through the control object, libmarlune.so,
// the device's server and the printer simulator: a refused amount answers 106 with its reason and
// puts nothing on the line; an adjustment that totalling would lose is refused the same way. The
// refusals a till meets most say why and what to do next.
#include <string>
#include <vector>

#include "opos_world.h"
#include "opos/tests/refusal_reasons.h"
#include "testing/receipt_calls.h"

namespace korvel::marlune::test {
namespace {

using namespace testing::receipt_calls;

constexpr int32_t FPTR_PS_FISCAL_RECEIPT = 2;
constexpr int32_t FPTR_RT_CASH_IN = 1;
constexpr int32_t FPTR_RT_CASH_OUT = 2;
constexpr int32_t FPTR_RT_SALES = 4;
constexpr int32_t FPTR_AT_AMOUNT_DISCOUNT = 1;
constexpr int32_t FPTR_AT_PERCENTAGE_DISCOUNT = 3;

struct Device {
    const char* name;
    const char* server;
    const char* bus_name;
    const char* model;
    const char* group_a;   // the sale's tax group 1 as the printer receives it
    int32_t tax_groups;
    const char* paid;      // what goes before the payment mode of a payment
    int64_t most_cash_in;  // the largest cash in and cash out the cash command takes
    int64_t most_cash_out;
    const char* most_cash_in_text;  // and how they go out
    const char* most_cash_out_text;
};

// Bulgaria: the cash command takes any amount whose whole part fits 32 bits. Tanzania and
// Zimbabwe: a cash sum of 9 characters with two decimals.
const Device kDevices[] = {
    {"KorvelHarvinKL_BGR", SORVIK_EXE, "com.korvel.Sorvik", "harvin", "\xC0", 8, "\t", units(2147483647, 99),
     units(2147483647, 99), "2147483647.99", "-2147483647.99"},
    {"KorvelHarvin_TZA", PELMORA_EXE, "com.korvel.Pelmora", "tanzania", "A", 6, "", units(999999, 99), units(99999, 99),
     "999999.99", "-99999.99"},
    {"KorvelHarvin_ZWE", PELMORA_EXE, "com.korvel.Pelmora", "tanzania", "A", 6, "", units(999999, 99), units(99999, 99),
     "999999.99", "-99999.99"},
};

class Amounts : public DeviceWorld, public ::testing::WithParamInterface<Device> {
protected:
    Amounts()
        : DeviceWorld("marlune_amounts_world",
                      DeviceServer{GetParam().server, GetParam().bus_name, GetParam().model}) {}

    void SetUp() override {
        DeviceWorld::SetUp();
        if (HasFatalFailure()) return;
        open_claim_enable(printer);
    }
    void TearDown() override {
        printer.Close();
        DeviceWorld::TearDown();
    }

    std::string device() const override { return GetParam().name; }
    const Device& params() const { return GetParam(); }

    void begin_receipt(int32_t receipt_type = FPTR_RT_SALES, bool header = true) {
        ASSERT_EQ(printer.set_number("FiscalReceiptType", receipt_type), OPOS_SUCCESS);
        ASSERT_EQ(call_with_flag(printer, "BeginFiscalReceipt", header), OPOS_SUCCESS);
    }

    std::vector<std::string> sent(uint8_t cmd) const { return testing::receipt_calls::sent(simulator, cmd); }
    void expect_refused(std::initializer_list<Refused> cases) {
        testing::receipt_calls::expect_refused(printer, simulator, cases);
    }

    // A sale as the printer receives it.
    std::string sale(const std::string& price, const std::string& quantity = "1.000") const {
        return std::string("T\t") + params().group_a + price + "*" + quantity + "#";
    }

    opos::FiscalPrinter printer;
};

TEST_P(Amounts, AmountsBeyondTheDeviceAreRefusedBeforeTheLine) {
    const DeviceAmounts& most = device_amounts(params().name);
    begin_receipt();
    ASSERT_EQ(item(units(1), 1000, 0)(printer), OPOS_SUCCESS);
    testing::receipt_calls::expect_refused(printer, simulator, beyond_the_device(most));
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT);

    // What the device takes at its ends goes out, and no refused discount was kept for the sale.
    simulator.clear_requests();
    EXPECT_EQ(item(0, 1000, most.price)(printer), OPOS_SUCCESS);
    EXPECT_EQ(item(1, 0, 0)(printer), OPOS_SUCCESS);
    EXPECT_EQ(item_adjustment(FPTR_AT_PERCENTAGE_DISCOUNT, *most.percentage)(printer), OPOS_SUCCESS);
    EXPECT_EQ(item(units(1), 1000, 0)(printer), OPOS_SUCCESS);
    EXPECT_EQ(item_adjustment(FPTR_AT_AMOUNT_DISCOUNT, most.adjustment)(printer), OPOS_SUCCESS);
    EXPECT_EQ(item(most.price, 1000, 0)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(49), (std::vector<std::string>{sale("99999999.00"), sale("0.00"), sale("1.00") + ",-99.00",
                                                  sale("99999999.00") + ";-99999999.00"}));
    EXPECT_EQ(total(most.payment)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(53), std::vector<std::string>{std::string(params().paid) + "P+999999999.00"});
}

TEST_P(Amounts, EveryLineBooksThePriceGiven) {
    begin_receipt();
    simulator.clear_requests();
    EXPECT_EQ(item(0, 0, units(1, 50))(printer), OPOS_SUCCESS) << "quantity 0 is one piece";
    EXPECT_EQ(item(units(12), 3000, 0)(printer), OPOS_SUCCESS) << "12.00 for 3 pieces";
    EXPECT_EQ(item(units(1), 2500, 0)(printer), OPOS_SUCCESS) << "1.00 for 2.5 pieces";
    EXPECT_EQ(item(units(12), 3000, 0, "PrintRecItemVoid")(printer), OPOS_SUCCESS);
    EXPECT_EQ(void_item(units(1, 50), 0)(printer), OPOS_SUCCESS) << "quantity 0 is one piece";
    EXPECT_EQ(sent(49), (std::vector<std::string>{sale("1.50"), sale("4.00", "3.000"), sale("0.40", "2.500"),
                                                  sale("-4.00", "3.000"), sale("-1.50")}));
}

TEST_P(Amounts, AnAdjustmentVoidTakesBackThePendingAdjustmentAndGivesNone) {
    begin_receipt();
    expect_adjustment_void_gives_none(printer, simulator, {sale("2.00"), sale("3.00")});
}

// A till that stopped mid-receipt leaves its receipt open on the printer.
TEST_P(Amounts, NoSaleGoesIntoAReceiptLeftOpenByAnEarlierProgram) {
    begin_receipt();
    ASSERT_EQ(item(units(3), 1000, 0)(printer), OPOS_SUCCESS);
    ASSERT_EQ(printer.Close(), OPOS_SUCCESS);

    opos::FiscalPrinter next;
    open_claim_enable(next);
    expect_left_open_receipt_is_refused_then_voided(next, simulator);
    EXPECT_EQ(next.Close(), OPOS_SUCCESS);
}

// No printer of these devices sells with a coupon: a coupon discount is refused as it is given,
// like a tax group the printer does not have (on the Bulgarian printer group 9 went out with no
// group letter at all).
TEST_P(Amounts, TaxGroupsAndAdjustmentTypesBeyondTheDeviceAreRefusedBeforeTheReceiptOpens) {
    begin_receipt(FPTR_RT_SALES, false);
    testing::receipt_calls::expect_groups_and_types_refused_before_the_receipt_opens(
        printer, simulator, params().tax_groups, sale("2.00"));
}

TEST_P(Amounts, AnEndedReceiptLeavesNoAdjustment) {
    testing::receipt_calls::expect_an_ended_receipt_leaves_no_adjustment(
        printer, simulator, std::string("Jam\t") + params().group_a + "2.00*1.000#");
}

TEST_P(Amounts, ARefundGoesOutAsANegativeLineAndNeverAsASale) {
    begin_receipt();
    expect_refused({{"a refund of -1.00", refund(-units(1))}});
    simulator.clear_requests();
    EXPECT_EQ(refund(units(1))(printer), OPOS_SUCCESS);
    const std::vector<std::string> lines = sent(49);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find(std::string("T\t") + params().group_a + "-1.00"), 0u) << lines[0];
}

TEST_P(Amounts, CashBeyondTheCashCommandIsRefused) {
    // The cash command answers its result letter and the cash sums.
    simulator.on(70, [](const testing::Request&) { return testing::Reply::answer("P,0.00,0.00,0.00", kGoodStatus); });
    begin_receipt(FPTR_RT_CASH_IN);
    expect_refused({{"a negative cash in", cash(-1)},
                    {"a cash in above the most", cash(params().most_cash_in + 1)},
                    {"the largest cash in", cash(kMost)}});
    simulator.clear_requests();
    EXPECT_EQ(cash(params().most_cash_in)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(70), (std::vector<std::string>{"0.00", params().most_cash_in_text})) << "the day's cash read first";

    begin_receipt(FPTR_RT_CASH_OUT);
    expect_refused({{"the smallest cash out", cash(kLeast)},
                    {"a cash out above the most", cash(params().most_cash_out + 1)}});
    simulator.clear_requests();
    EXPECT_EQ(cash(params().most_cash_out)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(70), (std::vector<std::string>{"0.00", params().most_cash_out_text}));
}

TEST_P(Amounts, TotallingRefusesToLoseAWaitingAdjustment) {
    begin_receipt();
    ASSERT_EQ(item(units(2), 1000, 0)(printer), OPOS_SUCCESS);
    // A discount given after the last item waits for a next item.
    ASSERT_EQ(item_adjustment(FPTR_AT_AMOUNT_DISCOUNT, units(1))(printer), OPOS_SUCCESS);
    expect_refused({{"a total while an item discount waits", total(units(5))}});
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT);
    simulator.clear_requests();
    ASSERT_EQ(item(units(3), 1000, 0)(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(49), std::vector<std::string>{sale("3.00") + ";-1.00"}) << "the discount on the next item";

    // A subtotal adjustment given after the subtotal waits for a next subtotal.
    ASSERT_EQ(subtotal()(printer), OPOS_SUCCESS);
    ASSERT_EQ(subtotal_adjustment(FPTR_AT_AMOUNT_DISCOUNT, units(0, 50))(printer), OPOS_SUCCESS);
    expect_refused({{"a total while a subtotal discount waits", total(units(5))}});
    simulator.clear_requests();
    ASSERT_EQ(subtotal()(printer), OPOS_SUCCESS);
    EXPECT_EQ(sent(51), std::vector<std::string>{"11;-0.50"});
    EXPECT_EQ(total(units(5))(printer), OPOS_SUCCESS);
    EXPECT_EQ(printer.number("PrinterState"), FPTR_PS_FISCAL_RECEIPT_ENDING);
    EXPECT_EQ(call_with_flag(printer, "EndFiscalReceipt", false), OPOS_SUCCESS);
}

TEST_P(Amounts, CashOutRefusesToLoseAWaitingAdjustment) {
    begin_receipt(FPTR_RT_CASH_OUT);
    ASSERT_EQ(item_adjustment(FPTR_AT_AMOUNT_DISCOUNT, units(1))(printer), OPOS_SUCCESS);
    expect_refused({{"a cash out while an item discount waits", cash(units(1))}});
}

// The simulated printer counts 12 Z reports but keeps none of them in its fiscal memory, so the
// grand total is not there; a printer without any is told apart in the service object's tests.
TEST_P(Amounts, RefusalsSayWhyAndWhatToDoNext) {
    using testing::refusal_reasons::set_pos_id;
    using testing::refusal_reasons::get_data;
    testing::refusal_reasons::expect_refusals_say_why(
        printer,
        {.grand_total = {"the grand total of Z reports the printer does not keep", get_data(8), 114, std::nullopt,
                         "GetData: the printer did not give the grand total (8) of its Z reports (adapter result "
                         "-10524)"},
         .cashier_without_password = {"a cashier without a password", set_pos_id(u"7", u"2"), 106, 0,
                                      "SetPOSID: the device key holds no password of cashier 2 (value \"Operator "
                                      "2\"); store it with the configurator, then call SetPOSID again"}});
}

void PrintTo(const Device& device, std::ostream* out) { *out << device.name; }

INSTANTIATE_TEST_SUITE_P(Devices, Amounts, ::testing::ValuesIn(kDevices),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::marlune::test
