// Settling a lost answer with reads of the printer's receipt: a read books nothing, so it is made
// again while the printer answers (damaged) and once only when it is silent; a booking that needs
// a read first sends nothing when that read fails.
#include "opos/lost_answer.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/rtl/clock.h"

namespace korvel::opos {
namespace {

constexpr int32_t kRefusal = 214;  // a failure the printer answered

// A printer adapter whose receipt reads follow a script; after the script every read is good.
class ScriptedPrinter : public ReceiptPrinter {
public:
    enum class Read { Good, Damaged, Silent, Refused };

    std::deque<Read> reads;
    PrinterReceipt receipt;  // what a good read gives
    uint32_t read_ms = 10;   // the time one read takes
    int made = 0;
    std::vector<Effect> carried_after_loss;

    int32_t readPrinterReceipt(PrinterReceipt& now) override {
        ++made;
        rtl::clock().sleep_ms(read_ms);
        const Read read = reads.empty() ? Read::Good : reads.front();
        if (!reads.empty()) reads.pop_front();
        lost_ = read == Read::Damaged || read == Read::Silent;
        heard_ = read != Read::Silent;
        if (read == Read::Good) now = receipt;
        return read == Read::Good ? 0 : read == Read::Refused ? kRefusal : -1;
    }
    // The printer's count of a counted effect: the next of `counts` on each good read.
    std::deque<int64_t> counts;
    int32_t readCount(Effect, int64_t& count) override {
        const int32_t result = readPrinterReceipt(scratch_);
        if (result == 0 && !counts.empty()) {
            count = counts.front();
            counts.pop_front();
        }
        return result;
    }
    bool answerLost() override { return lost_; }
    bool answerHeard() override { return heard_; }
    void carriedOutAfterLoss(Effect effect) override { carried_after_loss.push_back(effect); }

    // A booking whose answer is lost on every attempt, the printer silent.
    void lose_answer() { lost_ = true, heard_ = false; }

private:
    bool lost_ = false;
    bool heard_ = false;
    PrinterReceipt scratch_;
};

using Read = ScriptedPrinter::Read;

class LostAnswerTest : public ::testing::Test {
protected:
    // A sale on an open receipt of one line whose answer is lost; the printer booked it.
    int32_t lost_sale() {
        printer.receipt = PrinterReceipt{.fiscal_open = true, .sales = 1, .amount = 12000};
        answers.learned(printer.receipt);
        printer.receipt.sales = 2;
        return book_sale(/*answer_lost=*/true);
    }
    int32_t book_sale(bool answer_lost) {
        return answers.book(printer, Effect::Sale, "PrintRecItem|Milk", "PrintRecItem", "Dev", settlement, [&] {
            ++sent;
            if (answer_lost) printer.lose_answer();
            return answer_lost ? -1 : 0;
        });
    }

    rtl::ScopedVirtualClock clock;
    ScriptedPrinter printer;
    LostAnswers answers;
    Settlement settlement;
    int sent = 0;
};

TEST_F(LostAnswerTest, TheSettlingReadIsMadeAgainWhileThePrinterAnswersAndOnceWhenItIsSilent) {
    struct Case {
        const char* name;
        std::deque<Read> reads;
        int reads_made;
        int32_t result;
        bool unsettled;
    };
    const Case cases[] = {
        {"damaged answers, then a good one", {Read::Damaged, Read::Damaged, Read::Damaged, Read::Good}, 4, 0, false},
        {"silence", {Read::Silent}, 1, kLostAnswerResult, true},
        {"damaged, then silence", {Read::Damaged, Read::Damaged, Read::Silent}, 3, kLostAnswerResult, true},
        {"a refusal is answered, not lost", {Read::Refused}, 1, kLostAnswerResult, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printer = ScriptedPrinter{};
        answers = LostAnswers{};
        settlement = Settlement{};
        printer.reads = c.reads;
        EXPECT_EQ(lost_sale(), c.result);
        EXPECT_EQ(printer.made, c.reads_made);
        EXPECT_EQ(answers.unsettled(), c.unsettled);
        EXPECT_EQ(printer.carried_after_loss.size(), c.result == 0 ? 1u : 0u);
    }
}

// A printer whose answers keep arriving damaged is read for 120 s from the first read and 50
// times at most, whichever ends first.
TEST_F(LostAnswerTest, ThePrinterIsReadAgainForTwoMinutesAndFiftyReadsAtMost) {
    struct Case {
        uint32_t read_ms;
        int reads_made;
    };
    for (const Case c : {Case{3000, 40}, Case{10, 50}}) {
        SCOPED_TRACE(c.read_ms);
        printer = ScriptedPrinter{};
        answers = LostAnswers{};
        printer.read_ms = c.read_ms;
        printer.reads.assign(1000, Read::Damaged);
        EXPECT_EQ(lost_sale(), kLostAnswerResult);
        EXPECT_EQ(printer.made, c.reads_made);
        EXPECT_TRUE(answers.unsettled());
    }
}

TEST_F(LostAnswerTest, AnEarlierLossIsSettledThroughDamagedReads) {
    printer.reads = {Read::Silent};
    ASSERT_EQ(lost_sale(), kLostAnswerResult);
    ASSERT_TRUE(answers.unsettled());
    printer.reads = {Read::Damaged, Read::Damaged, Read::Good};
    printer.made = 0;
    Settlement earlier;
    EXPECT_EQ(answers.settle_earlier(printer, "PrintRecItem|Milk", "Dev", earlier), LostAnswers::Earlier::SameCallDone);
    EXPECT_EQ(printer.made, 3);
    EXPECT_FALSE(answers.unsettled());
    EXPECT_EQ(sent, 1) << "the same call found carried out is not made twice";
}

// Before a sale the printer's receipt is read when nothing is known of it; when that read fails
// the sale is not sent: a lost answer could not be told from a sale not booked.
TEST_F(LostAnswerTest, ABookingWhoseReadFirstFailsSendsNothing) {
    struct Case {
        const char* name;
        Read read;
        int32_t result;
        bool with_reason;
    };
    const Case cases[] = {
        {"the printer cannot be reached", Read::Silent, kLostAnswerResult, true},
        {"the printer refuses the read", Read::Refused, kRefusal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers = LostAnswers{};
        settlement = Settlement{};
        sent = 0;
        printer.reads = {c.read};
        EXPECT_EQ(book_sale(/*answer_lost=*/false), c.result);
        EXPECT_EQ(sent, 0);
        EXPECT_FALSE(answers.unsettled()) << "nothing was sent, so nothing waits to be settled";
        EXPECT_EQ(settlement.reason.empty(), !c.with_reason) << settlement.reason;
        // The next sale reads the printer and goes out.
        EXPECT_EQ(book_sale(/*answer_lost=*/false), 0);
        EXPECT_EQ(sent, 1);
    }
}

// The till's read (GetData, GetDate: a call that books nothing) settles the lost sale; the retry
// of that sale afterwards is still answered 0 and not sent again, whatever was forgotten in
// between. Any other call that books ends what was kept: the same line sold later is a new line.
TEST_F(LostAnswerTest, ASettledOutcomeWaitsForTheRetryThroughCallsThatBookNothing) {
    constexpr const char* kSale = "PrintRecItem|Milk";
    struct Case {
        const char* name;
        const char* booking_between;  // nullptr: none
        LostAnswers::Earlier retry;
    };
    const Case cases[] = {
        {"a read, then the retry", nullptr, LostAnswers::Earlier::SameCallDone},
        {"a read, another sale, then the same sale", "PrintRecItem|Bread", LostAnswers::Earlier::GoOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers = LostAnswers{};
        printer.reads = {Read::Silent};
        ASSERT_EQ(lost_sale(), kLostAnswerResult);
        answers.forget();  // a failed call in between forgets the receipt; the loss keeps its own

        Settlement read;
        EXPECT_EQ(answers.settle_earlier(printer, "", "Dev", read), LostAnswers::Earlier::GoOn);
        ASSERT_TRUE(read.printer);
        EXPECT_EQ(read.printer->sales, 2);
        EXPECT_EQ(read.carried_out, Effect::Sale);
        EXPECT_EQ(answers.settle_earlier(printer, "", "Dev", read), LostAnswers::Earlier::GoOn) << "a second read";
        if (c.booking_between) {
            Settlement other;
            EXPECT_EQ(answers.settle_earlier(printer, c.booking_between, "Dev", other), LostAnswers::Earlier::GoOn);
        }
        Settlement retry;
        EXPECT_EQ(answers.settle_earlier(printer, kSale, "Dev", retry), c.retry);
        EXPECT_EQ(answers.settle_earlier(printer, kSale, "Dev", retry), LostAnswers::Earlier::GoOn)
            << "told once: the same call after the retry is a new one";
    }
}

// Cash in or out and the Z report leave no receipt: the printer's count before the call (read
// first) and after it tells whether the printer carried it out, at once or at the next call.
TEST_F(LostAnswerTest, ACountedCallIsSettledByThePrintersCountBeforeAndAfter) {
    struct Case {
        const char* name;
        Effect effect;
        int64_t before, after;
        bool reachable_at_once;
        int32_t result;  // the call's own answer
    };
    const Case cases[] = {
        {"cash in booked", Effect::CashIn, 50000, 150000, true, 0},
        {"cash out not booked", Effect::CashOut, 20000, 20000, true, kLostAnswerResult},
        {"Z report made", Effect::DailyClosure, 7, 8, true, 0},
        {"Z report, printer back at the retry", Effect::DailyClosure, 7, 8, false, kLostAnswerResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers = LostAnswers{};
        settlement = Settlement{};
        sent = 0;
        printer.counts = {c.before, c.after};
        printer.reads = {Read::Good};  // the count before
        if (!c.reachable_at_once) printer.reads.push_back(Read::Silent);
        const int32_t result = answers.book(printer, c.effect, "Call", "Call", "Dev", settlement, [&] {
            ++sent;
            printer.lose_answer();
            return -1;
        });
        EXPECT_EQ(result, c.result) << settlement.reason;
        EXPECT_EQ(sent, 1);
        EXPECT_FALSE(settlement.printer) << "no receipt read";
        if (c.reachable_at_once) {
            EXPECT_FALSE(answers.unsettled());
            continue;
        }
        ASSERT_TRUE(answers.unsettled());
        Settlement retry;
        EXPECT_EQ(answers.settle_earlier(printer, "Call", "Dev", retry), LostAnswers::Earlier::SameCallDone);
        EXPECT_EQ(retry.carried_out, c.effect);
    }
}

TEST(FollowPrinter, PrinterStateFollowsThePrinterButForAReceiptWhoseOpeningIsStillToCome) {
    struct Case {
        const char* name;
        ReceiptStanding now;
        PrinterReceipt printer;
        ReceiptStanding next;
    };
    const PrinterReceipt none{};
    const PrinterReceipt open{.fiscal_open = true, .sales = 1, .amount = 10000};
    const Case cases[] = {
        {"begun lazily, its opening lost: still begun", {2, true, false}, none, {2, true, false}},
        {"begun and opened, found closed", {2, true, true}, none, {1, false, false}},
        {"idle, an opening found carried out", {1, false, false}, open, {2, true, true}},
        {"paid in full, found still open and paid", {3, true, true}, PrinterReceipt{.fiscal_open = true, .sales = 1,
                                                                                     .amount = 10000, .tender = 10000},
         {4, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReceiptStanding next = follow_printer(c.now, c.printer);
        EXPECT_EQ(next.printer_state, c.next.printer_state);
        EXPECT_EQ(next.receipt_begun, c.next.receipt_begun);
        EXPECT_EQ(next.receipt_opened, c.next.receipt_opened);
    }
}

}  // namespace
}  // namespace korvel::opos
