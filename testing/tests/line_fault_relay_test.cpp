// The line fault relay between a plain client and the simulator: what it passes, loses and
// damages, and that the same start value meets the same faults.
#include "testing/line_fault_relay.h"

#include <gtest/gtest.h>

#include <bit>
#include <optional>

#include "plain_client.h"
#include "testing/frame_codec.h"
#include "testing/printer_simulator.h"

namespace korvel::testing {
namespace {

using Kind = RelayEvent::Kind;

const Status kIdle{0x80, 0x80, 0x80, 0x80, 0x86, 0x9A};
const Status kReceiptOpen{0x80, 0x80, 0x88, 0x80, 0x86, 0x9A};   // 2.3: a fiscal receipt is open
constexpr uint8_t kStatus = 0x4A;
constexpr uint8_t kOpen = 48, kSale = 49;
constexpr uint8_t kFeed = 0x2C;   // paper feed: status bytes and no data
constexpr size_t kAnswerBytes = 17;

enum class Transport { Pty, Tcp };

class RelayTest : public ::testing::TestWithParam<Transport> {
protected:
    explicit RelayTest(uint64_t start_value = 1) : relay_(start_value) {}

    void SetUp() override {
        if (GetParam() == Transport::Pty) client_.emplace(PlainClient::open_pty(relay_.start_pty(sim_.start_pty())));
        else client_.emplace(PlainClient::connect_tcp(relay_.start_tcp(sim_.start_tcp())));
    }

    // Sends a request and waits until the relay has dealt with `answers` answers in all.
    void send(uint8_t seq, uint8_t cmd, size_t answers) {
        client_->send(request_frame(seq, cmd, ""));
        ASSERT_TRUE(relay_.wait_for(Direction::ToDriver, std::nullopt, std::nullopt, answers));
    }

    PrinterSimulator sim_;
    LineFaultRelay relay_;
    std::optional<PlainClient> client_;
};

std::string transport_name(const ::testing::TestParamInfo<Transport>& info) {
    return info.param == Transport::Pty ? "Pty" : "Tcp";
}

INSTANTIATE_TEST_SUITE_P(Transports, RelayTest, ::testing::Values(Transport::Pty, Transport::Tcp), transport_name);

TEST_P(RelayTest, WithoutFaultsEveryByteArrivesAsSent) {
    send(0x20, kStatus, 1);
    EXPECT_EQ(client_->read(kAnswerBytes), answer_frame(0x20, kStatus, "", kIdle));
    EXPECT_EQ(relay_.count(Direction::ToPrinter, Kind::Passed, kStatus), 1u);
    EXPECT_EQ(relay_.count(Direction::ToDriver, Kind::Passed, kStatus), 1u);
    const auto events = relay_.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].seq, 0x20);
}

TEST_P(RelayTest, EveryAnswerToAStoppedCommandIsLostAndTheRestPass) {
    relay_.lose(Direction::ToDriver, kFeed);
    send(0x20, kFeed, 1);
    send(0x21, kFeed, 2);
    send(0x22, kStatus, 3);
    EXPECT_EQ(client_->read(kAnswerBytes), answer_frame(0x22, kStatus, "", kIdle)) << "nothing of the lost answers came";
    EXPECT_EQ(relay_.count(Direction::ToDriver, Kind::Lost, kFeed), 2u);
    EXPECT_EQ(sim_.requests().size(), 3u) << "the printer had the requests";
}

TEST_P(RelayTest, AStoppedRequestNeverReachesThePrinter) {
    relay_.lose(Direction::ToPrinter, kStatus, 1);
    client_->send(request_frame(0x20, kStatus, ""));
    ASSERT_TRUE(relay_.wait_for(Direction::ToPrinter, Kind::Lost, kStatus, 1));
    send(0x21, kStatus, 1);
    EXPECT_EQ(client_->read(kAnswerBytes), answer_frame(0x21, kStatus, "", kIdle));
    ASSERT_EQ(sim_.requests().size(), 1u);
    EXPECT_EQ(sim_.requests()[0].seq, 0x21);
}

TEST_P(RelayTest, DamageTurnsOneBitOfEachStruckByte) {
    relay_.set_faults(Direction::ToDriver, {.damage = 1});
    send(0x20, kStatus, 1);
    const auto sent = answer_frame(0x20, kStatus, "", kIdle);
    const auto got = client_->read(kAnswerBytes);
    ASSERT_EQ(got.size(), sent.size());
    for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(std::popcount(static_cast<unsigned>(got[i] ^ sent[i])), 1) << i;
    EXPECT_EQ(relay_.count(Direction::ToDriver, Kind::Damaged), 1u);
}

TEST_P(RelayTest, DoubledBytesArriveTwiceAndDroppedOnesNotAtAll) {
    relay_.set_faults(Direction::ToDriver, {.twice = 1});
    send(0x20, kStatus, 1);
    std::vector<uint8_t> doubled;
    for (uint8_t b : answer_frame(0x20, kStatus, "", kIdle)) doubled.insert(doubled.end(), {b, b});
    EXPECT_EQ(client_->read(doubled.size()), doubled);

    relay_.set_faults(Direction::ToDriver, {.drop = 1});
    send(0x21, kStatus, 2);
    relay_.pass_all();
    send(0x22, kStatus, 3);
    EXPECT_EQ(client_->read(kAnswerBytes), answer_frame(0x22, kStatus, "", kIdle));
    EXPECT_EQ(relay_.count(Direction::ToDriver, Kind::Damaged), 2u);
}

// A paused printer holds the requests, the driver's repeats among them, and answers nothing; woken,
// it carries out the first and answers the repeats from its last answer.
TEST_P(RelayTest, APausedPrinterHoldsTheRequestsAndCarriesOutTheFirstWhenWoken) {
    const auto opened = answer_frame(0x20, kOpen, "345,12", kReceiptOpen);
    client_->send(request_frame(0x20, kOpen, "1,0000,1"));
    EXPECT_EQ(client_->read(opened.size()), opened);
    relay_.pause_at(Direction::ToPrinter, kSale);
    const auto sale = request_frame(0x21, kSale, "\tA1.20");
    for (int attempt = 0; attempt < 3; ++attempt) client_->send(sale);
    ASSERT_TRUE(relay_.wait_for_held(Direction::ToPrinter, 3));
    EXPECT_TRUE(relay_.paused());
    EXPECT_EQ(sim_.requests().size(), 1u) << "nothing of the sale reached the printer";
    EXPECT_EQ(relay_.count(Direction::ToPrinter, std::nullopt, kSale), 0u);

    relay_.wake();
    std::vector<uint8_t> answers;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto sold = answer_frame(0x21, kSale, "P", kReceiptOpen);
        answers.insert(answers.end(), sold.begin(), sold.end());
    }
    EXPECT_EQ(client_->read(answers.size()), answers);
    EXPECT_FALSE(relay_.paused());
    EXPECT_EQ(relay_.held(Direction::ToPrinter), 0u);
    EXPECT_EQ(relay_.count(Direction::ToPrinter, Kind::Passed, kSale), 3u);
    ASSERT_EQ(sim_.booked().size(), 1u);
    EXPECT_EQ(sim_.booked()[0].lines.size(), 1u) << "the repeats were not carried out";
    send(0x22, kStatus, 5);
    EXPECT_EQ(client_->read(kAnswerBytes), answer_frame(0x22, kStatus, "", kReceiptOpen)) << "no longer paused";
}

// Paused at an answer: the printer carried the command out and its answer waits with the
// driver's repeat behind it; woken, both are answered and the receipt opened once.
TEST_P(RelayTest, APauseAtAnAnswerHoldsItAndTheRequestsAfterIt) {
    relay_.pause_at(Direction::ToDriver, kOpen);
    const auto open = request_frame(0x20, kOpen, "1,0000,1");
    client_->send(open);
    ASSERT_TRUE(relay_.wait_for_held(Direction::ToDriver, 1));
    EXPECT_EQ(sim_.booked().size(), 1u) << "carried out";
    client_->send(open);
    ASSERT_TRUE(relay_.wait_for_held(Direction::ToPrinter, 1));
    EXPECT_EQ(sim_.requests().size(), 1u);

    relay_.wake();
    auto answers = answer_frame(0x20, kOpen, "345,12", kReceiptOpen);
    answers.insert(answers.end(), answers.begin(), answers.end());
    EXPECT_EQ(client_->read(answers.size()), answers);
    EXPECT_EQ(sim_.requests().size(), 2u);
    EXPECT_EQ(sim_.booked().size(), 1u);
}

// What a client sees of twenty status answers on a line that loses and damages them.
std::vector<std::vector<uint8_t>> twenty_answers(Transport transport, uint64_t start_value) {
    PrinterSimulator sim;
    LineFaultRelay relay(start_value);
    relay.set_faults(Direction::ToDriver, {.damage = 0.05, .lose = 0.3});
    PlainClient client = transport == Transport::Pty ? PlainClient::open_pty(relay.start_pty(sim.start_pty()))
                                                     : PlainClient::connect_tcp(relay.start_tcp(sim.start_tcp()));
    std::vector<std::vector<uint8_t>> seen;
    for (uint8_t n = 0; n < 20; ++n) {
        client.send(request_frame(static_cast<uint8_t>(0x20 + n), kStatus, ""));
        if (!relay.wait_for(Direction::ToDriver, std::nullopt, std::nullopt, n + 1u)) return {};
        const bool lost = relay.events().back().kind == Kind::Lost;
        seen.push_back(lost ? std::vector<uint8_t>{} : client.read(kAnswerBytes));
    }
    return seen;
}

TEST_P(RelayTest, TheSameStartValueMeetsTheSameFaults) {
    const auto first = twenty_answers(GetParam(), 7);
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(twenty_answers(GetParam(), 7), first);
    EXPECT_NE(twenty_answers(GetParam(), 8), first);
    const size_t lost = static_cast<size_t>(std::count(first.begin(), first.end(), std::vector<uint8_t>{}));
    EXPECT_GT(lost, 0u);
    EXPECT_LT(lost, 20u);
}

// On TCP the relay closes the driver's connection once the request has gone on, and keeps the
// printer's line as a serial device server: the late answer arrives on the driver's next
// connection, and the repeat sent there is answered and not carried out.
class DroppedConnection : public ::testing::Test {
protected:
    PrinterSimulator sim_;
    LineFaultRelay relay_;
    const int port_ = relay_.start_tcp(sim_.start_tcp());
};

TEST_F(DroppedConnection, TheLateAnswerArrivesOnTheNextConnection) {
    relay_.drop_connection_at(kOpen);
    PlainClient first = PlainClient::connect_tcp(port_);
    const auto open = request_frame(0x20, kOpen, "1,0000,1");
    first.send(open);
    EXPECT_EQ(first.read(1), std::vector<uint8_t>{}) << "closed before any answer";
    EXPECT_TRUE(first.peer_closed());
    ASSERT_TRUE(sim_.wait_for_requests(1));
    EXPECT_EQ(sim_.booked().size(), 1u) << "the printer had the request";

    PlainClient second = PlainClient::connect_tcp(port_);
    const auto opened = answer_frame(0x20, kOpen, "345,12", kReceiptOpen);
    EXPECT_EQ(second.read(opened.size()), opened) << "the late answer";
    second.send(open);
    EXPECT_EQ(second.read(opened.size()), opened) << "the repeat's answer";
    EXPECT_EQ(sim_.booked().size(), 1u);
    EXPECT_EQ(relay_.dropped_connections(), 1);
    EXPECT_EQ(relay_.connections(), 2);
    EXPECT_EQ(sim_.connections(), 1) << "the printer's line stayed";

    second.send(request_frame(0x21, kStatus, ""));
    EXPECT_EQ(second.read(kAnswerBytes), answer_frame(0x21, kStatus, "", kReceiptOpen)) << "dropped once only";
}

// The printer ending its connection ends the driver's, and the next driver connection reaches
// the printer anew.
TEST_F(DroppedConnection, ThePrintersCloseEndsTheDriversConnection) {
    PlainClient first = PlainClient::connect_tcp(port_);
    first.send(request_frame(0x20, kStatus, ""));
    EXPECT_EQ(first.read(kAnswerBytes), answer_frame(0x20, kStatus, "", kIdle));
    ASSERT_TRUE(sim_.drop_connection());
    EXPECT_EQ(first.read(1), std::vector<uint8_t>{});
    EXPECT_TRUE(first.peer_closed());
    PlainClient second = PlainClient::connect_tcp(port_);
    second.send(request_frame(0x21, kStatus, ""));
    EXPECT_EQ(second.read(kAnswerBytes), answer_frame(0x21, kStatus, "", kIdle));
    EXPECT_EQ(sim_.connections(), 2);
}

// A terminal has no connection to close: the request only goes on, and its answer comes.
TEST(DroppedConnectionOnATerminal, TheRequestOnlyGoesOn) {
    PrinterSimulator sim;
    LineFaultRelay relay;
    PlainClient client = PlainClient::open_pty(relay.start_pty(sim.start_pty()));
    relay.drop_connection_at(kStatus);
    client.send(request_frame(0x20, kStatus, ""));
    EXPECT_EQ(client.read(kAnswerBytes), answer_frame(0x20, kStatus, "", kIdle));
    EXPECT_EQ(relay.dropped_connections(), 0);
}

}  // namespace
}  // namespace korvel::testing
