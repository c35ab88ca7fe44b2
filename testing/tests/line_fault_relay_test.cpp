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
constexpr uint8_t kStatus = 0x4A;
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

}  // namespace
}  // namespace korvel::testing
