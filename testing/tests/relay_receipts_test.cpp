// The receipt harness on a plain client of the simulator: a receipt booked as told passes, and
// each way of booking otherwise than told is named.
#include "testing/relay_receipts.h"

#include <gtest/gtest.h>

#include "plain_client.h"
#include "testing/amounts.h"
#include "testing/frame_codec.h"

namespace korvel::testing {
namespace {

using Books = TillStep::Books;
constexpr int kOffline = 108;
constexpr uint8_t kNoError = 0x80;

class RelayReceiptsTest : public ::testing::Test {
protected:
    RelayReceiptsTest() : client_(PlainClient::open_pty(sim_.start_pty())) {}

    // A till call that sends one command in a new frame; 0 when the answer has no error bit.
    TillStep step(std::string name, Books books, int64_t cents, uint8_t cmd, std::string data) {
        return {std::move(name), books, cents, [this, cmd, data] {
                    client_.send(request_frame(seq_, cmd, data));
                    seq_ = seq_ == kLastSeq ? kFirstSeq : static_cast<uint8_t>(seq_ + 1);
                    auto answer = client_.read(2);   // 01 LEN, then the rest of the frame
                    if (answer.size() < 2 || answer[1] < kAnswerLenOffset) return kOffline;
                    const auto rest = client_.read(answer[1] - kAnswerLenOffset + 15u);
                    answer.insert(answer.end(), rest.begin(), rest.end());
                    return answer.size() >= 17 && answer[answer.size() - 12] == kNoError ? 0 : kOffline;
                }};
    }
    // The same call, answered to the till as a failure although the printer carried it out.
    TillStep told_failed(TillStep s) {
        return {s.name, s.books, s.cents, [call = s.call] {
                    call();
                    return kOffline;
                }};
    }
    ReceiptPlan receipt(std::vector<TillStep> middle) {
        ReceiptPlan plan;
        plan.steps.push_back(step("open", Books::Opening, 0, 48, "1,0000,1"));
        plan.steps.insert(plan.steps.end(), middle.begin(), middle.end());
        plan.steps.push_back(step("close", Books::Closing, 0, 56, ""));
        plan.after_failure.push_back(step("cancel", Books::Cancelling, 0, 60, ""));
        return plan;
    }
    TillStep sale(int64_t cents) {
        return step("sale", Books::Line, cents, 49, "\tA" + format_cents(cents));
    }
    TillStep pay(int64_t cents) {
        return step("pay", Books::Payment, cents, 53, "\tP+" + format_cents(cents));
    }

    PrinterSimulator sim_;
    PlainClient client_;
    uint8_t seq_ = kFirstSeq;
    RelayReceipts receipts_{sim_};
};

TEST_F(RelayReceiptsTest, AReceiptBookedAsToldHasNoMismatch) {
    const ReceiptRun& run = receipts_.run(receipt({sale(120), sale(250), pay(500)}));
    EXPECT_TRUE(run.mismatches().empty()) << receipts_.report();
    ASSERT_EQ(run.told.size(), 5u);
    ASSERT_EQ(run.booked.size(), 1u);
    EXPECT_EQ(run.booked[0].end, BookedReceipt::End::Closed);
    EXPECT_EQ(run.booked[0].paid_cents(), 500);
}

TEST_F(RelayReceiptsTest, ALineBookedButAnsweredAsFailureIsNamed) {
    receipts_.run(receipt({told_failed(sale(120))}));
    const auto found = receipts_.mismatches();
    ASSERT_EQ(found.size(), 1u) << receipts_.report();
    EXPECT_EQ(found[0], "receipt 1: lines told [], booked [120]");
    EXPECT_EQ(receipts_.runs()[0].booked[0].end, BookedReceipt::End::Cancelled) << "the till cancelled after the failure";
}

TEST_F(RelayReceiptsTest, APaymentBookedTwiceAndAClosingToldFailedAreNamed) {
    receipts_.run(receipt({sale(300), pay(100), pay(100), pay(100)}));
    receipts_.run(receipt({sale(100), pay(100)}));
    EXPECT_TRUE(receipts_.mismatches().empty()) << receipts_.report();
    ReceiptPlan twice = receipt({sale(300), pay(300)});
    twice.steps[2].cents = 200;   // the till meant 2.00 once; the line carried 3.00
    twice.steps.back() = told_failed(twice.steps.back());
    receipts_.run(twice);
    const auto found = receipts_.mismatches();
    ASSERT_EQ(found.size(), 2u) << receipts_.report();
    EXPECT_EQ(found[0], "receipt 3: payments told [200], booked [300]");
    EXPECT_EQ(found[1], "receipt 3: told cancelled, booked closed");
}

// A subtotal's discount the printer applied although the till was told it failed shows in the
// receipt's sum; a reset that answered 0 may cancel, but not leave the receipt open.
TEST_F(RelayReceiptsTest, ADiscountToldFailedAndAResetLeftOpenAreNamed) {
    const TillStep discount = step("0.20 off", Books::Adjustment, -20, 51, "11;-0.20");
    receipts_.run(receipt({sale(120), discount, pay(100)}));
    EXPECT_TRUE(receipts_.mismatches().empty()) << receipts_.report();
    ReceiptPlan left_open = receipt({sale(120), told_failed(discount)});
    left_open.after_failure.clear();
    receipts_.run(left_open);
    receipts_.run(receipt({}));   // the open receipt cancelled, for the next one
    ReceiptPlan kept_open = receipt({told_failed(sale(50))});
    kept_open.after_failure = {{"reset", Books::Ending, 0, [] { return 0; }}};
    receipts_.run(kept_open);
    const auto found = receipts_.mismatches();
    ASSERT_GE(found.size(), 4u) << receipts_.report();
    EXPECT_EQ(found[0], "receipt 2: sum told 120, booked 100");
    const std::vector<std::string> reset(found.end() - 3, found.end());
    EXPECT_EQ(reset, (std::vector<std::string>{"receipt 4: lines told [], booked [50]", "receipt 4: sum told 0, booked 50",
                                               "receipt 4: told ended by the reset, booked open"}));
}

}  // namespace
}  // namespace korvel::testing
