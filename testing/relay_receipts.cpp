/*
 * Plays a planned receipt call by call, then compares what each call answered with the receipts
 * the simulator holds. RelayReceipts::run() notes what was booked beforehand, makes the calls and
 * stores the outcome as a ReceiptRun. ReceiptRun::mismatches() takes a failed call as one that
 * booked nothing, while unsettled_mismatches() also accepts that it was carried out. Both put the
 * carried calls before the run's own, because a receipt left open by one run can go on in the
 * next. The RelayReceipts versions collect these findings over all runs and number them.
 */
#include "testing/relay_receipts.h"

#include <algorithm>
#include <optional>

namespace korvel::testing {
namespace {

using Books = TillStep::Books;

// Amounts stay in cents, so 1.20 and 2.07 read "[120 207]" and an empty list reads "[]".
std::string cents_list(const std::vector<int64_t>& cents) {
    std::string text = "[";
    for (size_t i = 0; i < cents.size(); ++i) text += (i ? " " : "") + std::to_string(cents[i]);
    return text + "]";
}

std::string end_name(BookedReceipt::End end) {
    switch (end) {
    case BookedReceipt::End::Open: return "open";
    case BookedReceipt::End::Closed: return "closed";
    case BookedReceipt::End::Cancelled: return "cancelled";
    }
    return "?";
}

// The amounts of the calls of one kind that answered 0.
std::vector<int64_t> told_cents(const std::vector<ReceiptRun::Told>& told, Books books) {
    // Order and repeats are kept, since the result is compared entry by entry with the booked
    // amounts: two sales of 120 must give two entries.
    std::vector<int64_t> cents;
    for (const ReceiptRun::Told& t : told)
        if (t.books == books && t.result == 0) cents.push_back(t.cents);
    return cents;
}

// Whether the booked amounts are the calls' in order, each call told a success booked, each one
// told a failure booked or not.
bool booked_as_possible(const std::vector<ReceiptRun::Told>& calls, size_t call, const std::vector<int64_t>& booked,
                        size_t at) {
    // Once the calls run out, every booked amount must have been used; one left over was booked
    // twice or by no call.
    if (call == calls.size()) return at == booked.size();
    const ReceiptRun::Told& t = calls[call];
    const bool next_is_it = at < booked.size() && booked[at] == t.cents;
    // Taking the amount is tried first and undone if the rest then fails. With a failed 120, a
    // successful 120 and a single booked 120, the failed call takes the amount, the success finds
    // none, and the search returns to skip the failed call and give the amount to the success.
    if (next_is_it && booked_as_possible(calls, call + 1, booked, at + 1)) return true;
    // Only a failed call may be skipped; a success without its booking makes this path fail.
    return t.result != 0 && booked_as_possible(calls, call + 1, booked, at);
}

// Unlike told_cents() this keeps the failed calls with their results, because booked_as_possible()
// must know which calls may be absent from the booking.
std::vector<ReceiptRun::Told> calls_of(const std::vector<ReceiptRun::Told>& told, Books books) {
    std::vector<ReceiptRun::Told> calls;
    for (const ReceiptRun::Told& t : told)
        if (t.books == books) calls.push_back(t);
    return calls;
}

// With `succeeded` false it looks for a call that failed, so a false answer then means that no
// such call failed, not that one succeeded.
bool any_call(const std::vector<ReceiptRun::Told>& told, Books books, bool succeeded) {
    return std::any_of(told.begin(), told.end(),
                       [&](const ReceiptRun::Told& t) { return t.books == books && (t.result == 0) == succeeded; });
}

}  // namespace

// Checks the opening, lines, payments and end against what the answers leave possible. The sum is
// not compared, as a failed call leaves it open whether its cents count.
std::vector<std::string> ReceiptRun::unsettled_mismatches() const {
    // Carried calls go first because their lines were booked first and the matching goes by order.
    // The local name hides the member, hence this->told below.
    std::vector<Told> told = carried;
    told.insert(told.end(), this->told.begin(), this->told.end());
    std::vector<std::string> found;
    if (booked.size() > 1) found.push_back(std::to_string(booked.size()) + " receipts booked for one");
    const bool opened = any_call(told, Books::Opening, true);
    if (booked.empty()) {
        if (opened) found.push_back("told opened, but nothing was booked");
        return found;
    }
    // With several receipts only the last is compared further; their number has been reported
    // above.
    const BookedReceipt& receipt = booked.back();
    // A failed opening is enough to explain a booked receipt here.
    if (!opened && !any_call(told, Books::Opening, false))
        found.push_back("no call opened it, but the printer opened receipt " + std::to_string(receipt.number));
    std::vector<int64_t> lines;
    for (const BookedLine& line : receipt.lines) lines.push_back(line.cents);
    if (!booked_as_possible(calls_of(told, Books::Line), 0, lines, 0))
        found.push_back("lines told " + cents_list(told_cents(told, Books::Line)) + ", booked " + cents_list(lines));
    std::vector<int64_t> payments;
    for (const BookedPayment& payment : receipt.payments) payments.push_back(payment.cents);
    if (!booked_as_possible(calls_of(told, Books::Payment), 0, payments, 0))
        found.push_back("payments told " + cents_list(told_cents(told, Books::Payment)) + ", booked " +
                        cents_list(payments));
    // The end told, or one that a call told a failure may have brought.
    const bool closed = any_call(told, Books::Closing, true);
    const bool cancelled = any_call(told, Books::Cancelling, true);
    const bool may_close = closed || any_call(told, Books::Closing, false);
    const bool may_cancel = cancelled || any_call(told, Books::Cancelling, false);
    // Together the two ask whether such a call was made at all, whatever it answered.
    const bool may_end = any_call(told, Books::Ending, true) || any_call(told, Books::Ending, false);
    switch (receipt.end) {
    case BookedReceipt::End::Open:
        // A failed closing or cancelling may have done nothing, so only an end told as a success
        // rules out an open receipt.
        if (closed || cancelled || any_call(told, Books::Ending, true)) found.push_back("told ended, booked open");
        break;
    case BookedReceipt::End::Closed:
        if (!may_close && !may_end) found.push_back("no call closed it, booked closed");
        break;
    case BookedReceipt::End::Cancelled:
        if (!may_cancel && !may_end) found.push_back("no call cancelled it, booked cancelled");
        break;
    }
    return found;
}

std::vector<std::string> ReceiptRun::mismatches() const {
    std::vector<Told> told = carried;
    told.insert(told.end(), this->told.begin(), this->told.end());
    std::vector<std::string> found;
    bool opened = false;
    bool ended = false;   // a reset that answered 0: cancelled or, paid, closed
    // Stays empty while no closing or cancelling has answered 0; if several have, the last one
    // counts.
    std::optional<BookedReceipt::End> end;
    int64_t sum = 0;
    for (const Told& t : told) {
        if (t.result != 0) continue;
        if (t.books == Books::Opening) opened = true;
        // Payments stay out of the sum: lines of 120 and 207 with an adjustment of -27 give 300,
        // whatever was paid.
        if (t.books == Books::Line || t.books == Books::Adjustment) sum += t.cents;
        if (t.books == Books::Closing) end = BookedReceipt::End::Closed;
        if (t.books == Books::Cancelling) end = BookedReceipt::End::Cancelled;
        if (t.books == Books::Ending) ended = true;
    }
    if (booked.size() > 1) found.push_back(std::to_string(booked.size()) + " receipts booked for one");
    if (booked.empty()) {
        if (opened) found.push_back("told opened, but nothing was booked");
        return found;
    }
    const BookedReceipt& receipt = booked.back();
    if (!opened) found.push_back("told not opened, but the printer opened receipt " + std::to_string(receipt.number));
    std::vector<int64_t> lines;
    for (const BookedLine& line : receipt.lines) lines.push_back(line.cents);
    // A call made again and booked twice shows up here, as told [120 207] against booked [120 120
    // 207].
    if (lines != told_cents(told, Books::Line))
        found.push_back("lines told " + cents_list(told_cents(told, Books::Line)) + ", booked " + cents_list(lines));
    std::vector<int64_t> payments;
    for (const BookedPayment& payment : receipt.payments) payments.push_back(payment.cents);
    if (payments != told_cents(told, Books::Payment))
        found.push_back("payments told " + cents_list(told_cents(told, Books::Payment)) + ", booked " +
                        cents_list(payments));
    // A cancelled receipt is excused from the sum only; its lines and payments are still compared
    // above.
    if (receipt.end != BookedReceipt::End::Cancelled && receipt.total_cents != sum)
        found.push_back("sum told " + std::to_string(sum) + ", booked " + std::to_string(receipt.total_cents));
    // A successful reset alone does not say which end it brought, so closed and cancelled both
    // pass. If a closing or cancelling also answered 0, the exact comparison below applies
    // instead.
    if (ended && !end) {
        if (receipt.end == BookedReceipt::End::Open) found.push_back("told ended by the reset, booked open");
        return found;
    }
    // With no end told, the receipt is expected to be still open.
    const BookedReceipt::End told_end = end.value_or(BookedReceipt::End::Open);
    if (receipt.end != told_end) found.push_back("told " + end_name(told_end) + ", booked " + end_name(receipt.end));
    return found;
}

// Lists this run's own calls without the carried ones, so a continued receipt can show more lines
// than the calls listed before it.
std::string ReceiptRun::summary() const {
    std::string text;
    for (const Told& t : told) text += (text.empty() ? "" : ", ") + t.step + " " + std::to_string(t.result);
    text += " | booked:";
    if (booked.empty()) return text + " nothing";
    for (const BookedReceipt& receipt : booked)
        text += " receipt " + std::to_string(receipt.number) + " " + std::to_string(receipt.lines.size()) + " lines " +
                std::to_string(receipt.payments.size()) + " payments " + end_name(receipt.end);
    return text;
}

// The returned reference points into runs_, so it holds only until the next run() adds an entry.
const ReceiptRun& RelayReceipts::run(const ReceiptPlan& plan) {
    // Must be read before the first call: it separates old receipts from new ones and shows
    // whether the last was still open.
    const std::vector<BookedReceipt> before = simulator_.booked();
    const size_t booked_before = before.size();
    const bool open_before = !before.empty() && before.back().end == BookedReceipt::End::Open;
    ReceiptRun run;
    const auto call = [&run](const TillStep& step) {
        const int result = step.call();
        run.told.push_back({step.name, step.books, step.cents, result});
        return result;
    };
    for (const TillStep& step : plan.steps) {
        if (call(step) == 0) continue;
        for (const TillStep& recovery : plan.after_failure) call(recovery);
        break;
    }
    // A receipt left open before goes on in this one: its lines count here too.
    const std::vector<BookedReceipt> booked = simulator_.booked();
    // With 3 receipts before and the last one open, `first` goes from 3 to 2 and the open one is
    // taken again; had it ended, `first` would stay 3. The min keeps the range valid if the
    // simulator now holds fewer receipts than before.
    size_t first = std::min(booked_before, booked.size());
    if (first > 0 && open_before) --first;
    run.booked.assign(booked.begin() + static_cast<std::ptrdiff_t>(first), booked.end());
    // The earlier calls belong here only if the first receipt taken is the one left open, which
    // its number shows. The previous run's carried calls come along too, so a receipt spread over
    // three runs keeps the calls of all three, oldest first.
    if (open_before && !runs_.empty() && !run.booked.empty() && run.booked.front().number == before.back().number) {
        run.carried = runs_.back().carried;
        run.carried.insert(run.carried.end(), runs_.back().told.begin(), runs_.back().told.end());
    }
    runs_.push_back(std::move(run));
    return runs_.back();
}

std::vector<std::string> RelayReceipts::mismatches() const {
    std::vector<std::string> all;
    for (size_t n = 0; n < runs_.size(); ++n)
        for (const std::string& m : runs_[n].mismatches()) all.push_back("receipt " + std::to_string(n + 1) + ": " + m);
    return all;
}

std::vector<std::string> RelayReceipts::unsettled_mismatches() const {
    std::vector<std::string> all;
    for (size_t n = 0; n < runs_.size(); ++n)
        for (const std::string& m : runs_[n].unsettled_mismatches())
            all.push_back("receipt " + std::to_string(n + 1) + ": " + m);
    return all;
}

std::string RelayReceipts::report() const {
    std::string text;
    for (size_t n = 0; n < runs_.size(); ++n) text += "receipt " + std::to_string(n + 1) + ": " + runs_[n].summary() + "\n";
    return text;
}

}  // namespace korvel::testing
