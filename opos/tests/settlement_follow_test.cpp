// What a service object's fields and hooks do after a lost answer was settled with the printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "opos/settlement_follow.h"

namespace korvel::opos {
namespace {

// Runs follow_settlement on a plain object with three receipt fields, a day flag and a list of
// reasons. fields() hands out references, so the call changes the object itself, and hooks()
// captures this, so the object must stay in place while its hooks are used. The tests then read
// the members back.
struct Object {
    int32_t printer_state = 1;
    bool receipt_begun = false;
    bool receipt_opened = false;
    bool day_opened = true;
    std::vector<std::string> told;

    ReceiptFields fields() { return {printer_state, receipt_begun, receipt_opened}; }
    FollowHooks hooks() {
        return {.close_day = [this] { day_opened = false; }, .tell = [this](const std::string& r) { told.push_back(r); }};
    }
};

TEST(SettlementFollow, TheFieldsFollowThePrinterAndTheReasonIsTold) {
    Object o;
    // Of 12000 due, 5000 is paid, so 7000 is left and state 3 is expected.
    Settlement found{.printer = PrinterReceipt{.fiscal_open = true, .sales = 1, .amount = 12000, .tender = 5000},
                     .reason = "lost"};
    follow_settlement(found, o.fields(), o.hooks());
    EXPECT_EQ(o.printer_state, 3) << "a paid part and more due";
    EXPECT_TRUE(o.receipt_begun) << "the opening whose answer was lost was this object's";
    EXPECT_TRUE(o.receipt_opened);
    EXPECT_EQ(o.told, std::vector<std::string>{"lost"});

    // The same object goes on from state 3 with both flags set, so this checks the way back.
    follow_settlement(Settlement{.printer = PrinterReceipt{}}, o.fields(), o.hooks());
    EXPECT_EQ(o.printer_state, 1);
    EXPECT_FALSE(o.receipt_begun);
    EXPECT_FALSE(o.receipt_opened);
    EXPECT_EQ(o.told.size(), 1u) << "nothing to tell";
}

TEST(SettlementFollow, ACountedCallFoundCarriedOutLeavesWhatItsAnswerWould) {
    struct Case {
        Effect effect;
        int32_t printer_state;
        bool day_opened;
    };
    // Both cash calls end state 9, while DailyClosure leaves it and runs close_day, which clears
    // day_opened.
    const Case cases[] = {{Effect::CashIn, 1, true}, {Effect::CashOut, 1, true}, {Effect::DailyClosure, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        Object o;
        o.printer_state = 9;  // the cash receipt under way
        follow_settlement(Settlement{.carried_out = c.effect}, o.fields(), o.hooks());
        EXPECT_EQ(o.printer_state, c.printer_state);
        EXPECT_EQ(o.day_opened, c.day_opened);
    }
    Object sale;
    sale.printer_state = 2;
    follow_settlement(Settlement{.carried_out = Effect::Sale}, sale.fields(), sale.hooks());
    EXPECT_EQ(sale.printer_state, 2) << "the receipt tells a sale, not a count";
}

}  // namespace
}  // namespace korvel::opos
