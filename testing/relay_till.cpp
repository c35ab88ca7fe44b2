/*
 * Builds the till's test receipt as a ReceiptPlan, and sets and reports the faults of the line it
 * crosses. receipt_plan() holds the one list of steps, and the two public plans differ only in how
 * they wrap each call: one repeats it while it answers 108, the other also makes a chosen step
 * meet a paused printer. The wrapped calls run later, when RelayReceipts::run() plays the plan.
 */
#include "testing/relay_till.h"

#include <utility>

#include "testing/wait_for_event.h"

namespace korvel::testing {

using Books = TillStep::Books;
using Kind = RelayEvent::Kind;

std::function<int()> again_while_offline(std::function<int()> call, int times) {
    return [call = std::move(call), times] {
        int result = call();
        // The first call is made whatever `times` is, so 8 allows one call and seven more.
        for (int n = 1; n < times && result == kOffline; ++n) result = call();
        return result;
    };
}

namespace {

// The receipt's steps, each call as `wrap` makes it of the till's (the step's name given).
using Wrap = std::function<std::function<int()>(const std::string& step, const std::function<int()>& call)>;

ReceiptPlan receipt_plan(const OposTill& till, const Wrap& wrap) {
    const auto step = [&wrap](std::string name, Books books, int64_t cents, const std::function<int()>& call) {
        // The wrapping needs the name, so it comes before the return moves it away.
        std::function<int()> made = wrap(name, call);
        return TillStep{std::move(name), books, cents, std::move(made)};
    };
    // Exactly one of two steps carries the -27, so the sum is 120 + 207 - 27 = 300 either way.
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

}  // namespace

ReceiptPlan opos_receipt_plan(const OposTill& till) {
    return receipt_plan(till, [](const std::string&, const std::function<int()>& call) { return again_while_offline(call); });
}

ReceiptPlan paused_receipt_plan(const OposTill& till, LineFaultRelay& relay, const PausedBooking& booking) {
    return receipt_plan(till, [&](const std::string& step, const std::function<int()>& call) -> std::function<int()> {
        // Compared by text: a booking whose step matches no name in receipt_plan() leaves the plan
        // without a pause.
        if (step != booking.step) return again_while_offline(call);
        // The relay is held by reference and must outlive the plan; the other captures are copies.
        return [&relay, booking, call, read = till.read] {
            relay.pause_at(Direction::ToPrinter, booking.cmd);
            const int first = call();
            // Comes before any return, so that no outcome leaves the printer paused for the
            // following steps.
            relay.wake();
            // Nothing may be held either way before the till goes on, or the call could be
            // repeated while its first request still waits.
            const bool woken = wait_for_event(
                [&relay] { return relay.held(Direction::ToPrinter) == 0 && relay.held(Direction::ToDriver) == 0; });
            // A 0 here means the pause did not hold back the answer, so it is turned into a
            // failure that the run records.
            if (first != kOffline) return first == 0 ? kAnsweredWhilePaused : first;
            if (!woken) return kOffline;
            if (const int r = read(); r != 0) return r;
            return call();
        };
    });
}

void set_line_rate(LineFaultRelay& relay, const LineRate& rate) {
    // Requests can be damaged but are not lost; only answers meet both faults.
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
