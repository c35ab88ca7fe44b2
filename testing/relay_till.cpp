#include "testing/relay_till.h"

#include <utility>

namespace korvel::testing {

using Books = TillStep::Books;
using Kind = RelayEvent::Kind;

std::function<int()> again_while_offline(std::function<int()> call, int times) {
    return [call = std::move(call), times] {
        int result = call();
        for (int n = 1; n < times && result == kOffline; ++n) result = call();
        return result;
    };
}

ReceiptPlan opos_receipt_plan(const OposTill& till) {
    const auto step = [](std::string name, Books books, int64_t cents, const std::function<int()>& call) {
        return TillStep{std::move(name), books, cents, again_while_offline(call)};
    };
    const bool with_subtotal = till.discount_with_its_subtotal;
    ReceiptPlan plan;
    plan.steps = {
        step("begin", Books::Opening, 0, till.begin),
        step("bread 1.20", Books::Line, 120, till.bread),
        step("10 % off", Books::Nothing, 0, till.item_discount),
        step("milk 2.07", Books::Line, 207, till.milk),
        step("0.27 off", with_subtotal ? Books::Adjustment : Books::Nothing, with_subtotal ? -27 : 0,
             till.subtotal_discount),
        step("subtotal", with_subtotal ? Books::Nothing : Books::Adjustment, with_subtotal ? 0 : -27, till.subtotal),
        step("cash 5.00", Books::Payment, 500, till.cash),
        step("end", Books::Closing, 0, till.end),
    };
    plan.after_failure = {step("reset", Books::Ending, 0, till.reset)};
    return plan;
}

void set_line_rate(LineFaultRelay& relay, const LineRate& rate) {
    relay.set_faults(Direction::ToPrinter, LineFaults{.damage = rate.damaged});
    relay.set_faults(Direction::ToDriver, LineFaults{.damage = rate.damaged, .lose = rate.lost});
}

std::string relay_figures(const LineFaultRelay& relay, const RelayReceipts& receipts) {
    size_t damaged = 0, lost = 0;
    for (const Direction d : {Direction::ToPrinter, Direction::ToDriver}) {
        damaged += relay.count(d, Kind::Damaged);
        lost += relay.count(d, Kind::Lost);
    }
    return "receipts " + std::to_string(receipts.runs().size()) + ", faults met " + std::to_string(damaged + lost) +
           " (" + std::to_string(damaged) + " damaged, " + std::to_string(lost) + " lost frames), mismatches " +
           std::to_string(receipts.mismatches().size());
}

}  // namespace korvel::testing
