// The Jostel class served by sorvik beside Harvin: a receipt from a client in this process through
// D-Bus and sorvik to the Jostel simulator.
#include "model_world.h"

namespace korvel::automation::test {
namespace {

using JostelEndToEnd = ClassWorldTest<kJostel>;

TEST_F(JostelEndToEnd, ClientPrintsAReceiptOnTheJostelPrinter) {
    expect_receipt_session({.item = u"Хляб", .tax_group = u"Б", .price = u"1.20", .serial = u"JS004512"}, u"Хляб");
}

}  // namespace
}  // namespace korvel::automation::test
