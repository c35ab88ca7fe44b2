// The sale sequence over a fake adapter: which PrinterState takes each sale method, that nothing
// reaches the printer for a call refused, what the adapter is asked for one taken, and where the
// Kenya device's order differs from the Harvin devices'.
#include "opos/sale_sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fake_printer_adapter.h"

namespace korvel::opos {
namespace {

using test::FakePrinterAdapter;

const DeviceModel& device(std::u16string_view name) {
    const DeviceModel* model = find_any_device_model(name);
    EXPECT_NE(model, nullptr);
    return *model;
}

// The object's own steps, as plain as they can be: each refusal and each other step is recorded.
class FakeSteps final : public SaleSteps {
public:
    explicit FakeSteps(const DeviceModel& model) : model_(model) {}

    int32_t printer_state = 2;
    bool receipt_begun = true;
    bool printer_receipt_open = true;
    int32_t type = 4;                    // FiscalReceiptType
    std::optional<int32_t> entered;      // what the guard answers
    std::vector<std::string> steps;
    FakePrinterAdapter printer;
    SaleSequence sequence{*this, {printer_state, receipt_begun}};

    std::optional<int32_t> enter_state(std::initializer_list<int32_t>, const std::string&) override { return entered; }
    int32_t book(Effect, const std::string&, std::string_view method, const std::function<int32_t()>& op) override {
        steps.push_back("book " + std::string(method));
        return op();
    }
    int32_t refuse(const std::string& reason) override {
        steps.push_back("106 " + reason);
        return 106;
    }
    int32_t wrong_state(const std::string& reason) override {
        steps.push_back("114 " + reason);
        return 114;
    }
    int32_t answer(int32_t adapter_result) override { return adapter_result == 0 ? 0 : 114; }
    std::optional<int32_t> open_receipt_if_needed() override {
        if (!printer_receipt_open) steps.push_back("open the printer's receipt");
        printer_receipt_open = true;
        return std::nullopt;
    }
    SaleRule sale_rule() const override { return SaleRule(model_, 2); }
    PrinterAdapter& adapter() override { return printer; }
    void paid(int32_t state, int64_t due) override {
        printer_state = state;
        steps.push_back("paid, " + std::to_string(due) + " due");
    }
    int32_t receipt_type() const override { return type; }
    void cash_receipt_ended() override { steps.push_back("cash receipt ended"); }

private:
    const DeviceModel& model_;
};

struct MethodCase {
    const char* method;
    std::set<int32_t> taken_in;  // the PrinterStates the method is taken in
    std::function<int32_t(SaleSequence&)> call;
    std::vector<std::string> asked;  // of the adapter, in a receipt begun here that takes it
};

const std::vector<MethodCase>& method_cases() {
    static const std::vector<MethodCase> cases = {
        {"PrintRecItem", {2}, [](SaleSequence& s) { return s.item({u"Soap", 120000, 3000, 1, 0, u"pcs"}); },
         {"sell(Soap,1,40000,3000,pcs)"}},
        {"PrintRecItemVoid", {2}, [](SaleSequence& s) { return s.item_void({u"Soap", 120000, 3000, 1, 0, u"pcs"}); },
         {"sell(Soap,1,-40000,3000,pcs)"}},
        {"PrintRecItemAdjustment", {2}, [](SaleSequence& s) { return s.item_adjustment({1, u"Off", 5000}); },
         {"setAdjustmentOnNextSale(1,5000,Off)"}},
        {"PrintRecVoidItem", {2}, [](SaleSequence& s) { return s.void_item({u"Soap", 40000, 3000, 0, 0, 1}); },
         {"sell(Soap,1,-40000,3000,)"}},
        {"PrintRecSubtotalAdjustment", {2}, [](SaleSequence& s) { return s.subtotal_adjustment({2, u"Fee", 10000}); },
         {"setAdjustmentOnNextSubtotal(2,10000,Fee)"}},
        {"PrintRecRefund", {2}, [](SaleSequence& s) { return s.refund(u"Back", 20000, 2); },
         {"refundInReceipt(Back,20000,2)"}},
        {"PrintRecTotal", {2, 3}, [](SaleSequence& s) { return s.total(0, 50000, u"Card"); }, {"total(,Card,50000)"}},
    };
    return cases;
}

// A method in a state that does not take it answers 114 with 207; in a receipt this program did
// not begin it answers 106; neither asks the adapter anything.
TEST(SaleSequence, EachMethodIsTakenInItsPrinterStatesAndAsksTheAdapterOnlyThen) {
    for (const MethodCase& c : method_cases())
        for (const int32_t state : {1, 2, 3, 4, 9})
            for (const bool begun : {true, false}) {
                FakeSteps steps(device(u"KorvelHarvinKL_BGR"));
                steps.printer_state = state;
                steps.receipt_begun = begun;
                const bool taken = c.taken_in.count(state) != 0;
                const bool in_receipt = state >= 2 && state <= 4;
                const int32_t expected = !taken ? 114 : begun || !in_receipt ? 0 : 106;
                const std::string at = std::string(c.method) + " in " + std::to_string(state) +
                                       (begun ? "" : ", a receipt of an earlier program");
                EXPECT_EQ(c.call(steps.sequence), expected) << at;
                EXPECT_EQ(steps.printer.calls, expected == 0 ? c.asked : std::vector<std::string>{}) << at;
            }
}

TEST(SaleSequence, AWrongStateSaysWhichStatesTakeTheMethodAndWhatBringsTheReceiptThere) {
    FakeSteps steps(device(u"KorvelHarvinKL_BGR"));
    steps.printer_state = 4;
    EXPECT_EQ(steps.sequence.item({u"Soap", 10000, 1000, 1, 0, u""}), 114);
    EXPECT_EQ(steps.steps, std::vector<std::string>{"114 PrintRecItem is taken in PrinterState 2: the receipt is "
                                                    "paid (PrinterState 4); end it with EndFiscalReceipt"});
}

// The first line of a receipt begun without its header opens the printer's receipt; nothing
// else does.
TEST(SaleSequence, OnlyALineOpensThePrintersReceipt) {
    FakeSteps steps(device(u"KorvelHarvin_TZA"));
    steps.printer_receipt_open = false;
    EXPECT_EQ(steps.sequence.item_adjustment({1, u"", 5000}), 0);
    EXPECT_EQ(steps.sequence.refund(u"Back", 20000, 2), 0);
    EXPECT_FALSE(steps.printer_receipt_open);
    EXPECT_EQ(steps.sequence.item({u"Soap", 10000, 1000, 1, 0, u""}), 0);
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"book PrintRecRefund", "open the printer's receipt",
                                                     "book PrintRecItem"}));
}

// The guard's answer (a refusal, or 0 for the same call found carried out) is the method's.
TEST(SaleSequence, TheGuardsAnswerStopsTheMethodBeforeTheAdapter) {
    for (const int32_t guard : {0, 101, 108}) {
        FakeSteps steps(device(u"KorvelHarvinKL_BGR"));
        steps.entered = guard;
        for (const MethodCase& c : method_cases()) EXPECT_EQ(c.call(steps.sequence), guard) << c.method;
        EXPECT_TRUE(steps.printer.calls.empty());
    }
}

TEST(SaleSequence, ArgumentsTheRuleRefusesNeverReachTheAdapter) {
    FakeSteps steps(device(u"KorvelHarvinKL_BGR"));
    const std::pair<const char*, std::function<int32_t(SaleSequence&)>> refused[] = {
        {"tax group 0", [](SaleSequence& s) { return s.item({u"Soap", 10000, 1000, 0, 0, u""}); }},
        {"a negative quantity", [](SaleSequence& s) { return s.item({u"Soap", 10000, -1000, 1, 0, u""}); }},
        {"10.00 for 3 pieces", [](SaleSequence& s) { return s.item({u"Soap", 100000, 3000, 1, 0, u""}); }},
        {"a coupon", [](SaleSequence& s) { return s.item_adjustment({5, u"", 5000}); }},
        {"a refund of tax group 9", [](SaleSequence& s) { return s.refund(u"", 10000, 9); }},
        {"a negative payment", [](SaleSequence& s) { return s.total(0, -10000, u""); }},
    };
    for (const auto& [what, call] : refused) {
        steps.steps.clear();
        EXPECT_EQ(call(steps.sequence), 106) << what;
        ASSERT_EQ(steps.steps.size(), 1u) << what;
        EXPECT_EQ(steps.steps[0].rfind("106 ", 0), 0u) << what;
    }
    EXPECT_TRUE(steps.printer.calls.empty());
}

// An adjustment waiting for its item or its subtotal is not lost to the total; a void takes it
// back only while it waits, and takes back no other.
TEST(SaleSequence, AWaitingAdjustmentIsNeitherLostNorVoidedByAnother) {
    FakeSteps steps(device(u"KorvelHarvinKL_BGR"));
    ASSERT_EQ(steps.sequence.item_adjustment({1, u"", 5000}), 0);
    EXPECT_EQ(steps.sequence.total(0, 50000, u""), 106);
    EXPECT_EQ(steps.sequence.item_adjustment_void({1, u"", 4000}), 106);
    EXPECT_EQ(steps.sequence.item_adjustment_void({1, u"", 5000}), 0);
    EXPECT_EQ(steps.sequence.item_adjustment_void({1, u"", 5000}), 106);
    ASSERT_EQ(steps.sequence.subtotal_adjustment({2, u"", 10000}), 0);
    EXPECT_EQ(steps.sequence.total(0, 50000, u""), 106);
    EXPECT_EQ(steps.printer.calls,
              (std::vector<std::string>{"setAdjustmentOnNextSale(1,5000,)", "cancelAdjustmentOnNextSale(1,4000)",
                                        "cancelAdjustmentOnNextSale(1,5000)", "cancelAdjustmentOnNextSale(1,5000)",
                                        "setAdjustmentOnNextSubtotal(2,10000,)"}));
    EXPECT_EQ(steps.steps.front(),
              "106 PrintRecTotal: an item adjustment is waiting for the next item sold and would be lost; sell that "
              "item first or void the receipt");
}

// A payment that leaves an amount due keeps the receipt in 3; the rest paid moves it to 4; a
// payment the printer refused moves nothing.
TEST(SaleSequence, APaymentMovesTheReceiptByWhatIsLeftToPay) {
    FakeSteps steps(device(u"KorvelOmbrel_KEN"));
    steps.printer.due = 30000;
    EXPECT_EQ(steps.sequence.total(0, 20000, u"Card"), 0);
    EXPECT_EQ(steps.printer_state, 3);
    steps.printer.results["total"] = -1;
    EXPECT_EQ(steps.sequence.total(0, 10000, u""), 114);
    EXPECT_EQ(steps.printer_state, 3);
    steps.printer.results.clear();
    steps.printer.due = 0;
    EXPECT_EQ(steps.sequence.total(0, 30000, u""), 0);
    EXPECT_EQ(steps.printer_state, 4);
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"book PrintRecTotal", "paid, 30000 due", "book PrintRecTotal",
                                                     "book PrintRecTotal", "paid, 0 due"}));
}

TEST(SaleSequence, CashGoesInOrOutOnlyInACashReceiptAndEndsIt) {
    struct CashCase {
        int32_t type;
        int32_t adapter_result;
        int32_t answer;
        std::vector<std::string> asked;
        bool ended;
    };
    const CashCase cases[] = {
        {1, 0, 0, {"cashInOut(25000)"}, true},
        {2, 0, 0, {"cashInOut(-25000)"}, true},
        {2, -1, 114, {"cashInOut(-25000)"}, false},
        {4, 0, 114, {}, false},
    };
    for (const CashCase& c : cases) {
        FakeSteps steps(device(u"KorvelHarvin_TZA"));
        steps.type = c.type;
        if (c.adapter_result) steps.printer.results["cashInOut"] = c.adapter_result;
        EXPECT_EQ(steps.sequence.cash(25000), c.answer) << c.type;
        EXPECT_EQ(steps.printer.calls, c.asked) << c.type;
        EXPECT_EQ(!steps.steps.empty() && steps.steps.back() == "cash receipt ended", c.ended) << c.type;
    }
}

// The Kenya printer prints a subtotal with its adjustment at once and a voided line's text after
// it, as the adjustment's text.
TEST(SaleSequence, TheKenyaDeviceSubtotalsAtOnceAndPrintsAVoidedLinesTextAfterIt) {
    struct OrderCase {
        const char16_t* device;
        std::vector<std::string> asked;
    };
    const OrderCase cases[] = {
        {u"KorvelHarvinKL_BGR",
         {"setAdjustmentOnNextSubtotal(2,10000,Fee)", "setAdjustmentOnNextSale(1,5000,)", "sell(Soap,1,-40000,1000,)"}},
        {u"KorvelOmbrel_KEN",
         {"setAdjustmentOnNextSubtotal(2,10000,Fee)", "subtotal()", "setAdjustmentOnNextSale(1,5000,Soap)",
          "sell(,1,-40000,1000,)"}},
    };
    for (const OrderCase& c : cases) {
        FakeSteps steps(device(c.device));
        EXPECT_EQ(steps.sequence.subtotal_adjustment({2, u"Fee", 10000}), 0);
        EXPECT_EQ(steps.sequence.void_item({u"Soap", 40000, 1000, 1, 5000, 1}), 0);
        EXPECT_EQ(steps.printer.calls, c.asked) << rtl::utf16_to_utf8(c.device);
    }
}

}  // namespace
}  // namespace korvel::opos
