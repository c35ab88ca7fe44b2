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
    bool answerLost() override { return lost_; }
    bool answerHeard() override { return heard_; }
    void carriedOutAfterLoss(Effect effect) override { carried_after_loss.push_back(effect); }

    // A booking whose answer is lost on every attempt, the printer silent.
    void lose_answer() { lost_ = true, heard_ = false; }

private:
    bool lost_ = false;
    bool heard_ = false;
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

}  // namespace
}  // namespace korvel::opos
