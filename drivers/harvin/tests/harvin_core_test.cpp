// The Harvin driver core beside the family's cases: the status command before the first command,
// a call refused by its checks, the outputs of a failed exchange, the result texts of the profile
// and the call by name.
#include "drivers/engine/model_profile.h"
#include "harvin_fixture.h"

namespace korvel::harvin::test {
namespace {

using engine::cp1251;

// Exercises behaviour that belongs to the driver rather than to one command, with the simulator
// recording each request. Command 74 goes out ahead of the first command that is really sent and
// is not repeated, so two calls leave three requests here. The later tests cover refused calls,
// outputs after a printer error, result texts and lookup by method name.
TEST_F(HarvinTest, StatusCommandGoesOnceBeforeTheFirstCommandOfADriver) {
    EXPECT_EQ(driver->CMD_45_0_0(), 0);
    EXPECT_EQ(driver->CMD_33_0_0(), 0);
    const auto sent = sim.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].cmd, 74);
    EXPECT_EQ(sent[0].data, "");
    EXPECT_EQ(sent[1].cmd, 45);
    EXPECT_EQ(sent[2].cmd, 33);
}

// The input check runs before anything is sent, so the refused call does not use up the status
// command: the accepted call that follows still produces two requests, 74 first.
TEST_F(HarvinTest, CallRefusedByItsChecksSendsNothingNotEvenTheStatusCommand) {
    link().WITH_INPCHECK = true;
    EXPECT_EQ(driver->CMD_35_0_0(""), -10500);
    EXPECT_TRUE(sim.requests().empty());
    EXPECT_EQ(driver->CMD_35_0_0("Hello"), 0);
    ASSERT_EQ(sim.requests().size(), 2u);
    EXPECT_EQ(sim.requests()[0].cmd, 74);
}

TEST_F(HarvinTest, AlwaysGetOutputSplitsTheAnswerOfAFailedExchangeWithoutChecks) {
    driver->CMD_33_0_0();
    std::string all, err;
    sim.push_for(38, Reply::answer("-1,0", with_bits({{1, 1}})));   // -1 would fail the check
    EXPECT_EQ(driver->CMD_38_0_0(all, err), -5);
    EXPECT_EQ(all, "-1");
    EXPECT_EQ(err, "0");

    // With the switch off the outputs are emptied rather than left alone, so "-1" and "0" from the
    // previous call must not survive, nor may "15" arrive.
    link().ALWAYS_GET_OUTPUT = false;
    sim.push_for(38, Reply::answer("15,0", with_bits({{1, 1}})));
    EXPECT_EQ(driver->CMD_38_0_0(all, err), -5);
    EXPECT_EQ(all, "");
    EXPECT_EQ(err, "");
}

TEST(HarvinProfile, ResultTexts) {
    const auto& p = harvin_profile();
    EXPECT_EQ(p.class_name, "THarvin_BGR_KL");
    EXPECT_EQ(p.result_texts.at(-3).english, "Failed execution of internal initialization.");
    EXPECT_EQ(p.result_texts.at(-10524).bulgarian,
              cp1251("При отговор от устройството - липсва изходящ параметър, описан в документацията."));
    EXPECT_EQ(p.result_texts.at(-10513).english, "Check for exceeding the upper limit.");
    // A code without a text of its own has no entry in the map; the fallback text is held
    // separately in unknown_result.
    EXPECT_EQ(p.result_texts.count(-10501), 0u);
    EXPECT_EQ(p.unknown_result.english, "Unknown error.");
}

TEST_F(HarvinTest, CallByName) {
    // The old element shows that a call by name replaces the vector's contents instead of
    // appending to them.
    std::vector<std::string> outputs{"stale"};
    sim.on(38, [](const Request&) { return Reply::answer("15,0"); });
    EXPECT_EQ(driver->call_method("CMD_38_0_0", {}, outputs), 0);
    EXPECT_EQ(outputs, (std::vector<std::string>{"15", "0"}));
    EXPECT_EQ(driver->call_method("CMD_74_0_0", {"X"}, outputs), 0);
    EXPECT_EQ(outputs.size(), 6u);
    EXPECT_EQ(outputs[0], "128");

    // An unknown name or a wrong input count returns -1 before any exchange, so the request count
    // must stay the same.
    const size_t sent = sim.requests().size();
    EXPECT_EQ(driver->call_method("CMD_999_0_0", {}, outputs), -1);
    EXPECT_EQ(driver->call_method("CMD_35_0_0", {}, outputs), -1);
    EXPECT_EQ(driver->call_method("CMD_74_0_0", {}, outputs), -1);
    EXPECT_EQ(sim.requests().size(), sent);
    EXPECT_EQ(driver->LastErrorCode(), -1);
    EXPECT_EQ(driver->GET_LASTERROR(1), "Failed execution of internal initialization.");
    // Three calls were refused but two messages are expected: the one for CMD_74_0_0 adds none.
    const auto logs = log_texts();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0], "THarvin_BGR_KL.CMD_999_0_0: no such method");
    EXPECT_EQ(logs[1], "THarvin_BGR_KL.CMD_35_0_0: wrong number of inputs");
}

}  // namespace
}  // namespace korvel::harvin::test
