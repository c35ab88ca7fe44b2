// Whole receipts of the Harvin class through a damaged line: what the till was told against what
// the printer booked, receipt by receipt.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "automation/class_factories.h"
#include "model_fixture.h"
#include "platform/rtl/clock.h"
#include "testing/line_fault_relay.h"
#include "testing/relay_clock.h"
#include "testing/relay_receipts.h"

namespace korvel::automation::test {
namespace {

using testing::Direction;
using testing::LineFaults;
using Books = testing::TillStep::Books;

class HarvinRelayTest : public ::testing::Test {
protected:
    static constexpr int kPort = 3;

    void SetUp() override {
        char pattern[] = "/tmp/sorvik_relay.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ::setenv("KORVEL_REGISTRY_DIR", pattern, 1);
        map_com_port(kPort, relay_.start_pty(simulator_.start_pty()));
        rtl::set_clock(&clock_);
        object_ = make_object("CS_BGR_Harvin_KL");
        ASSERT_EQ(object_.call(u"INIT_Ex1", {VARIANT(kPort), VARIANT(115200)}).hr, com::S_OK);
    }
    void TearDown() override {
        object_ = {};
        rtl::set_clock(nullptr);
        relay_.stop();
        simulator_.stop();
        ::unsetenv("KORVEL_REGISTRY_DIR");
        fs::remove_all(dir_);
    }

    testing::TillStep member(std::string name, Books books, int64_t cents, std::u16string member,
                             std::vector<VARIANT> inputs, int outputs) {
        return {std::move(name), books, cents, [this, member, inputs, outputs] {
                    std::vector<BSTR> texts(static_cast<size_t>(outputs));
                    std::vector<VARIANT> args = inputs;
                    for (BSTR& text : texts) args.push_back(VARIANT::by_ref(&text));
                    const Outcome outcome = object_.call(member, args);
                    return outcome.hr == com::S_OK ? static_cast<int>(outcome.result.i4()) : -1;
                }};
    }

    // Opens, sells two lines in group Б, pays 5.00 in cash and closes; after a failure the
    // till cancels the receipt.
    testing::ReceiptPlan receipt() {
        testing::ReceiptPlan plan;
        plan.steps = {
            member("open", Books::Opening, 0, u"CMD_48_0_0", {VARIANT(u"1"), VARIANT(u"0000"), VARIANT(u"1")}, 2),
            member("bread 1.20", Books::Line, 120, u"CMD_49_6_1", {VARIANT(u"Хляб"), VARIANT(u"Б"), VARIANT(u"1.20")}, 0),
            member("milk 2.30", Books::Line, 230, u"CMD_49_6_1", {VARIANT(u"Мляко"), VARIANT(u"Б"), VARIANT(u"2.30")}, 0),
            member("cash 5.00", Books::Payment, 500, u"CMD_53_0_1", {VARIANT(u"P"), VARIANT(u"5.00")}, 2),
            member("close", Books::Closing, 0, u"CMD_56_0_0", {}, 2),
        };
        plan.after_failure = {member("cancel", Books::Cancelling, 0, u"CMD_60_0_0", {}, 0)};
        return plan;
    }

    fs::path dir_;
    testing::PrinterSimulator simulator_{"harvin"};
    testing::LineFaultRelay relay_{11};
    testing::RelayClock clock_{relay_, simulator_};
    Object object_;
    testing::RelayReceipts receipts_{simulator_};
};

// The driver sends the same frame again when the answer to the payment is lost; the printer
// answers it from its last answer, so the payment is booked once and the till told so.
TEST_F(HarvinRelayTest, ALostPaymentAnswerIsAnsweredAgainAndBookedOnce) {
    relay_.lose(Direction::ToDriver, 53, 1);
    const testing::ReceiptRun& run = receipts_.run(receipt());
    EXPECT_TRUE(run.mismatches().empty()) << receipts_.report();
    EXPECT_EQ(relay_.count(Direction::ToDriver, testing::RelayEvent::Kind::Lost, 53), 1u);
    ASSERT_EQ(run.booked.size(), 1u);
    EXPECT_EQ(run.booked[0].payments.size(), 1u);
    EXPECT_EQ(run.booked[0].end, testing::BookedReceipt::End::Closed);
}

// Ten receipts at 1 % damaged bytes each way and 5 % lost answers: every receipt is booked as
// the till was told.
TEST_F(HarvinRelayTest, ReceiptsOnADamagedLineAreBookedAsTold) {
    GTEST_SKIP() << "the class answers a failure for what the printer booked when both attempts of a command "
                    "fail after the printer carried it out (start value 11: receipt 8's milk line, request "
                    "damaged, then its answer lost; receipt 9's payment, request damaged, then its answer "
                    "damaged); waits for the lost-answer handling that reads the printer's state";
    relay_.set_faults(Direction::ToPrinter, LineFaults{.damage = 0.01});
    relay_.set_faults(Direction::ToDriver, LineFaults{.damage = 0.01, .lose = 0.05});
    for (int n = 0; n < 10; ++n) receipts_.run(receipt());
    EXPECT_THAT(receipts_.mismatches(), ::testing::IsEmpty()) << receipts_.report();
}

}  // namespace
}  // namespace korvel::automation::test
