// Whole receipts of the Harvin class through a damaged line: what the till was told against what
// the printer booked, receipt by receipt.
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "automation/CS_BGR_Harvin_KL.h"
#include "automation/class_factories.h"
#include "model_fixture.h"
#include "opos/status_interface/printer_status_interface.h"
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

    explicit HarvinRelayTest(uint64_t start_value = 11) : relay_(start_value) {}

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
        // A cancel that fails is tried again, up to three times: the receipt must not stay open
        // for the next one.
        const testing::TillStep cancel = member("cancel", Books::Cancelling, 0, u"CMD_60_0_0", {}, 0);
        plan.after_failure = {{cancel.name, cancel.books, 0, [call = cancel.call] {
                                   int result = call();
                                   for (int again = 0; result != 0 && again < 2; ++again) result = call();
                                   return result;
                               }}};
        return plan;
    }

    size_t requests_of(uint8_t cmd) const {
        size_t n = 0;
        for (const testing::Request& request : simulator_.requests()) n += request.cmd == cmd ? 1 : 0;
        return n;
    }
    // The six status outputs of CMD_74_0_1.
    std::vector<VARIANT> status_outputs() {
        std::vector<VARIANT> args;
        for (BSTR& text : status_texts_) args.push_back(VARIANT::by_ref(&text));
        return args;
    }

    fs::path dir_;
    std::array<BSTR, 6> status_texts_;
    testing::PrinterSimulator simulator_{"harvin"};
    testing::LineFaultRelay relay_;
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

// What the printer does with the payment's two attempts, and what the till is then told: the
// class makes the caller's attempts and no more, so a payment whose last answer was lost fails,
// though the printer may have carried it out; what it booked, it booked once.
struct PaymentAttempts {
    const char* name;
    std::vector<testing::Reply> replies;   // to the payment's first attempts; the model answers after
    bool booked;
};

class PaymentOnADamagedLine : public HarvinRelayTest, public ::testing::WithParamInterface<PaymentAttempts> {};

TEST_P(PaymentOnADamagedLine, MakesTheTwoAttemptsAndIsBookedOnceAtMost) {
    for (const testing::Reply& reply : GetParam().replies) simulator_.push_for(53, reply);
    const testing::ReceiptRun& run = receipts_.run(receipt());
    EXPECT_THAT(run.unsettled_mismatches(), ::testing::IsEmpty()) << receipts_.report();
    const auto paid = std::find_if(run.told.begin(), run.told.end(), [](const auto& t) { return t.step == "cash 5.00"; });
    ASSERT_NE(paid, run.told.end());
    EXPECT_NE(paid->result, 0) << "no good answer on either attempt";
    ASSERT_EQ(run.booked.size(), 1u);
    EXPECT_EQ(run.booked[0].payments.size(), GetParam().booked ? 1u : 0u);
    EXPECT_EQ(run.booked[0].end, testing::BookedReceipt::End::Cancelled) << "the till cancels after the failure";
    EXPECT_EQ(requests_of(53), 2u);
    std::vector<std::vector<uint8_t>> frames;
    for (const testing::Request& request : simulator_.requests())
        if (request.cmd == 53) frames.push_back(request.raw);
    for (const auto& frame : frames) EXPECT_EQ(frame, frames.front()) << "one frame, repeated";
}

INSTANTIATE_TEST_SUITE_P(
    Attempts, PaymentOnADamagedLine,
    ::testing::Values(
        PaymentAttempts{"RefusedThenAnswerLost", {testing::Reply::nak(), testing::Reply::carried_out_silently()}, true},
        PaymentAttempts{"RefusedThenAnswerDamaged", {testing::Reply::nak(), testing::Reply::carried_out_damaged()}, true},
        PaymentAttempts{"RefusedTwice", {testing::Reply::nak(), testing::Reply::nak()}, false},
        PaymentAttempts{"SilentTwice", {testing::Reply::silence(), testing::Reply::silence()}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A caller that bounds the silence of its calls (the OPOS service object) gets the same two
// attempts: it reads the printer's state itself after a lost answer.
TEST_F(HarvinRelayTest, ACallerThatBoundsSilenceGetsTheSameAttempts) {
    com::ComPtr<com::IDispatch> status;
    ASSERT_EQ(com::query_interface(object_.dispatch.get(), ICS_BGR_Harvin_KL_status_info().iid(), status), com::S_OK);
    std::vector<VARIANT> bound = {VARIANT(3200)};
    ASSERT_EQ(status->Invoke(printer_status::kSilentAfterDispid, bound, nullptr, nullptr), com::S_OK);
    simulator_.push_for(53, testing::Reply::nak());
    simulator_.push_for(53, testing::Reply::carried_out_silently());
    const testing::ReceiptRun& run = receipts_.run(receipt());
    EXPECT_EQ(requests_of(53), 2u);
    ASSERT_EQ(run.booked.size(), 1u);
    EXPECT_EQ(run.booked[0].payments.size(), 1u) << "carried out, its answer lost";
}

// The printer's status after a good answer, and an answer that fails its checks or never comes:
// the status bits stay those of the good answer, the call fails and asks to check the link.
TEST_F(HarvinRelayTest, AFailedAnswerKeepsTheStatusOfTheLastGoodOne) {
    simulator_.set_status({0x80, 0x80, 0x81, 0x80, 0x80, 0x80});   // 2.0: no paper
    ASSERT_EQ(object_.call(u"CMD_74_0_1", status_outputs()).result.i4(), 0);
    ASSERT_EQ(object_.call(u"GET_BIT_STATE", {VARIANT(2), VARIANT(0)}).result.boolean(), true);

    simulator_.on(74, [](const testing::Request&) {
        testing::Reply damaged = testing::Reply::answer("", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80});
        damaged.kind = testing::Reply::Kind::BadChecksum;
        return damaged;
    });
    EXPECT_EQ(object_.call(u"CMD_74_0_1", status_outputs()).result.i4(), -4) << "a bad checksum";
    EXPECT_TRUE(object_.call(u"GET_BIT_STATE", {VARIANT(2), VARIANT(0)}).result.boolean());
    simulator_.clear_script();

    relay_.lose(Direction::ToDriver, 42);
    EXPECT_EQ(object_.call(u"CMD_42_0_0", {VARIANT(u"text")}).result.i4(), -4) << "no answer";
    EXPECT_TRUE(object_.call(u"GET_BIT_STATE", {VARIANT(2), VARIANT(0)}).result.boolean());
    const Outcome text = object_.call(u"GET_LASTERROR", {VARIANT(1)});
    EXPECT_EQ(text.result.bstr(), u"Unsuccessful command execution.\r\nPlease check the link with this fiscal!");
}

// Whole receipts on a damaged line, each way, at a rate of damaged bytes and of lost answers:
// every call told a success is booked once, a call told a failure at most once (its answer may
// have been lost after the printer carried it out), nothing twice. The start value fixes the
// faults.
struct LineRate {
    const char* name;
    double damage;     // per byte, each way
    double lose;       // per answer
    uint64_t start_value;
};

class DamagedLine : public HarvinRelayTest, public ::testing::WithParamInterface<LineRate> {
protected:
    DamagedLine() : HarvinRelayTest(GetParam().start_value) {}
};

TEST_P(DamagedLine, ReceiptsAreBookedAsTold) {
    constexpr int kReceipts = 10;
    relay_.set_faults(Direction::ToPrinter, LineFaults{.damage = GetParam().damage});
    relay_.set_faults(Direction::ToDriver, LineFaults{.damage = GetParam().damage, .lose = GetParam().lose});
    for (int n = 0; n < kReceipts; ++n) receipts_.run(receipt());
    EXPECT_THAT(receipts_.unsettled_mismatches(), ::testing::IsEmpty()) << receipts_.report();
    const size_t damaged = relay_.count(Direction::ToPrinter, testing::RelayEvent::Kind::Damaged) +
                           relay_.count(Direction::ToDriver, testing::RelayEvent::Kind::Damaged);
    const size_t lost = relay_.count(Direction::ToDriver, testing::RelayEvent::Kind::Lost);
    EXPECT_GT(damaged + lost, 0u) << "the line met no fault";
    size_t closed = 0;
    for (const testing::BookedReceipt& booked : simulator_.booked())
        closed += booked.end == testing::BookedReceipt::End::Closed ? 1 : 0;
    RecordProperty("receipts", kReceipts);
    RecordProperty("closed", static_cast<int>(closed));
    RecordProperty("damaged_frames", static_cast<int>(damaged));
    RecordProperty("lost_answers", static_cast<int>(lost));
    RecordProperty("mismatches", static_cast<int>(receipts_.unsettled_mismatches().size()));
}

INSTANTIATE_TEST_SUITE_P(Rates, DamagedLine,
                         ::testing::Values(LineRate{"Damage0_1Lose5", 0.001, 0.05, 11},
                                           LineRate{"Damage1Lose5", 0.01, 0.05, 11},
                                           LineRate{"Damage5Lose1", 0.05, 0.01, 11},
                                           LineRate{"Damage5Lose5", 0.05, 0.05, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel::automation::test
