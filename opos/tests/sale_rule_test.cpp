// The sale rule: the line a printer is asked to book from PrintRecItem's arguments, and the
// reasons it gives for what it refuses.
#include "opos/sale_rule.h"

#include <gtest/gtest.h>

namespace korvel::opos {
namespace {

// The name must be that of a model of the given service, spelled exactly, since the result is
// dereferenced.
const DeviceModel& device(std::u16string_view name, ServiceObject service) {
    const DeviceModel* model = find_device_model(name, service, NameMatch::Exact);
    EXPECT_NE(model, nullptr);
    return *model;
}

// Amounts count ten-thousandths and quantities thousandths, so 120000 is 12.00 and 3000 is 3
// pieces.
struct LineCase {
    int64_t price;
    int32_t quantity;
    int64_t unit_price;
    int32_t decimals;
    int64_t unit_sent;  // -1: refused
    int32_t quantity_sent;
};

// Without a unit price, the rule divides the price by the quantity, rounds to the currency's
// decimals and multiplies back; the line is refused unless that returns the price. For 1.00 and
// 2.5 pieces, 0.40 times 2.5 is 1.00 again, so 4000 is sent. For 1.5 pieces, 0.67 gives 1.01 and
// the line is refused. A unit price given, or a quantity of exactly one piece, skips the rounding:
// 12345 and 33333 go out unchanged despite two decimals.
TEST(SaleRule, ALineBooksExactlyThePriceGivenOrIsRefused) {
    const LineCase cases[] = {
        {120000, 3000, 0, 2, 40000, 3000},    // 12.00 for 3 pieces: 4.00 each
        {100000, 3000, 0, 2, -1, 0},          // 10.00 for 3: 3.33 books 9.99
        {12000, 100000, 0, 2, -1, 0},         // 1.20 for 100: 0.00 books nothing
        {10000, 1500, 0, 2, -1, 0},           // 1.00 for 1.5: 0.67 books 1.01
        {10000, 2500, 0, 2, 4000, 2500},      // 1.00 for 2.5: 0.40
        {3000, 500, 0, 2, 6000, 500},         // 0.30 for half a piece: 0.60
        {100000, 3000, 0, 0, -1, 0},          // no decimals: 10 for 3 books 9
        {120000, 3000, 0, 0, 40000, 3000},
        {12000, 0, 0, 2, 12000, 1000},        // quantity 0: one piece at the price
        {12345, 1000, 0, 2, 12345, 1000},     // one piece: the price as given
        {0, 0, 15000, 2, 15000, 1000},        // quantity 0 with a unit price: one piece
        {99, 3000, 33333, 2, 33333, 3000},    // a unit price given is sent as given
    };
    // The outcome must not depend on which of the two models sells the line.
    for (const char16_t* name : {u"KorvelHarvinKL_BGR", u"KorvelHarvin_TZA"}) {
        for (const LineCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.price << " for " << c.quantity << " at " << c.unit_price
                                            << " with " << c.decimals << " decimals");
            const SaleRule with_decimals(device(name, ServiceObject::Marlune), c.decimals);
            // New for each case, so an accepted line cannot pass on values from the case before.
            SaleLine line;
            // A Refusal that holds a value is the reason for refusing; an empty one means the line
            // was filled in.
            const Refusal refused =
                with_decimals.item("PrintRecItem", {u"", c.price, c.quantity, 1, c.unit_price, u""}, line);
            EXPECT_EQ(refused.has_value(), c.unit_sent < 0) << refused.value_or("");
            // After a refusal the line's contents mean nothing and are not looked at.
            if (c.unit_sent < 0) continue;
            EXPECT_EQ(line.unit_price, c.unit_sent);
            EXPECT_EQ(line.quantity, c.quantity_sent);
        }
    }
}

// Compares whole sentences, so a change of wording in the rule has to be made here too. The
// amounts in them show the scaling: 100000 reads 10.00 and a quantity of -1000 reads -1.000.
TEST(SaleRule, RefusalsSayWhatIsWrongAndWhatToDo) {
    const SaleRule kenya(device(u"KorvelOmbrel_KEN", ServiceObject::Kestova), 2);
    SaleLine line;
    EXPECT_EQ(kenya.item("PrintRecItem", {u"", 100000, 3000, 1, 0, u""}, line),
              "PrintRecItem: 10.00 for 3 pieces cannot be printed as a unit price (3.33 a piece books 9.99); "
              "give UnitPrice, or sell the line as one piece");
    EXPECT_EQ(kenya.item("PrintRecItem", {u"", 10000, -1000, 1, 0, u""}, line),
              "PrintRecItem: the quantity -1.000 is negative, which KorvelOmbrel_KEN does not take; a line is "
              "voided with PrintRecItemVoid and its own quantity");
    // A void takes a positive quantity too, although it cancels a sale; here just the refusal is
    // checked, not its text.
    EXPECT_EQ(kenya.voided_item({u"", 10000, -1000, 0, 0, 1}, line).has_value(), true);
    // 10000000000 is one step past the limit in whole units and does not fit 32 bits, so the
    // amount has to stay an int64_t all the way.
    EXPECT_EQ(kenya.adjustment("PrintRecItemAdjustment", 1, 10000000000),
              "PrintRecItemAdjustment: the adjustment 1000000.0000 is above 999999.9900, the most "
              "KorvelOmbrel_KEN takes");
    EXPECT_EQ(kenya.item("PrintRecItem", {u"", 10000, 1000, 7, 0, u""}, line),
              "PrintRecItem: VatInfo 7 names no tax group of KorvelOmbrel_KEN, which books to tax groups 1 to 6");
    // Type 5 is a known adjustment that this model does not offer, so the reason names it; type 9
    // below is unknown and gets a different sentence.
    EXPECT_EQ(kenya.adjustment("PrintRecItemAdjustment", 5, 10000),
              "PrintRecItemAdjustment: AdjustmentType 5 is a coupon discount, which KorvelOmbrel_KEN does not "
              "give; it takes AdjustmentType 1 to 4 (amount discount, amount surcharge, percentage discount, "
              "percentage surcharge)");
    // The amount of -1 goes unmentioned: the type is what the reason reports.
    EXPECT_EQ(kenya.adjustment("PrintRecSubtotalAdjustment", 9, -1),
              "PrintRecSubtotalAdjustment: AdjustmentType 9 names no adjustment; KorvelOmbrel_KEN takes "
              "AdjustmentType 1 to 4 (amount discount, amount surcharge, percentage discount, percentage "
              "surcharge)");
    // Static, so no model is named in the text. Type 3 is a percentage, which is why 100000 reads
    // 10.0000 % and not an amount of money.
    EXPECT_EQ(SaleRule::nothing_to_void("PrintRecItemAdjustmentVoid", 3, 100000),
              "PrintRecItemAdjustmentVoid: no item adjustment of type 3 and 10.0000 % is pending, so there is "
              "none to void; an adjustment is voided before the item it applies to is sold (after that, void "
              "the item with PrintRecItemVoid)");
}

// Looks for key words rather than whole sentences, so the wording may change as long as the way
// out is still named.
TEST(SaleRule, AReceiptThisProgramDidNotBeginTakesNothing) {
    for (const int32_t state : {2, 3, 4}) {
        const Refusal refused = SaleRule::foreign_receipt("PrintRecItem", state, false);
        // Has to stop the test here, because the next lines dereference the reason.
        ASSERT_TRUE(refused);
        EXPECT_NE(refused->find("PrintRecVoid"), std::string::npos) << *refused;
        EXPECT_NE(refused->find("ResetPrinter"), std::string::npos) << *refused;
        // The last argument says whether this program began the receipt; if it did, there is
        // nothing to refuse on that ground.
        EXPECT_EQ(SaleRule::foreign_receipt("PrintRecItem", state, true), std::nullopt);
        // The same flag picks the advice when a new receipt cannot begin: false blames an earlier
        // program, true points to ending one's own receipt.
        EXPECT_NE(SaleRule::cannot_begin(state, false).find("left open by an earlier program"), std::string::npos);
        EXPECT_NE(SaleRule::cannot_begin(state, true).find("EndFiscalReceipt"), std::string::npos);
    }
    // State 1 has no receipt open, so there is none that could be foreign.
    EXPECT_EQ(SaleRule::foreign_receipt("PrintRecItem", 1, false), std::nullopt);
    // State 9 is left by EndNonFiscal, not by the receipt methods named for 2 to 4.
    EXPECT_NE(SaleRule::cannot_begin(9, false).find("EndNonFiscal"), std::string::npos);
}

}  // namespace
}  // namespace korvel::opos
