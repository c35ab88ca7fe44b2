// SetPOSID's rule at the ends of what it takes.
#include "opos/pos_id_rule.h"

#include <gtest/gtest.h>

namespace korvel::opos {
namespace {

// nullopt means the value is taken; a refusal is a text. Each range is tried at both ends and just
// outside them.
TEST(PosIdRule, CashiersOneToSixteenAndTillsOneTo99999AreTakenWhileTheDayIsClosed) {
    EXPECT_EQ(pos_id::day_open(false), std::nullopt);
    EXPECT_NE(pos_id::day_open(true), std::nullopt);
    for (const int32_t cashier : {1, 16}) EXPECT_EQ(pos_id::cashier(cashier), std::nullopt) << cashier;
    for (const int32_t cashier : {0, 17, -1}) EXPECT_NE(pos_id::cashier(cashier), std::nullopt) << cashier;
    for (const int32_t till : {1, 99999}) EXPECT_EQ(pos_id::till(till), std::nullopt) << till;
    for (const int32_t till : {0, 100000, -5}) EXPECT_NE(pos_id::till(till), std::nullopt) << till;
    // With value_or an accepted till would fail the comparison instead of throwing. The text
    // repeats the refused number, here -5.
    EXPECT_EQ(pos_id::till(-5).value_or(""),
              "SetPOSID: POSID -5 names no till; the printer takes tills 1 to 99999; no cashier and no till are "
              "selected now: call SetPOSID again before the next receipt");
}

}  // namespace
}  // namespace korvel::opos
