// The retry loop of ClaimDevice that both service objects run, with attempts scripted here and
// the virtual clock: what each attempt is given, and what the claim answers and says when it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "opos/claim_loop.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/stop.h"

namespace korvel::opos {
namespace {

class ClaimLoop : public ::testing::Test {
protected:
    ~ClaimLoop() override { ::unlink(ClaimLock::lock_file(device).c_str()); }

    // Runs the claim; each attempt records its limit, then does `step` with the attempt's number.
    ClaimAnswer claim(int32_t timeout, const std::function<ClaimAttempt(int, int32_t&)>& step) {
        ClaimNotes notes(device, timeout == kClaimWaitsForEver, [this](const std::string& line) { told.push_back(line); });
        notes_ = &notes;
        return run_claim(device, timeout, notes, [&](const rtl::WaitLimit& limit, int32_t& refusal) {
            limits.push_back(limit);
            return step(static_cast<int>(limits.size()), refusal);
        });
    }
    // The attempt reached a printer that did not answer, and took `ms` of the clock.
    ClaimAttempt silent_for(uint64_t ms) {
        notes_->no_answer("COM9 does not answer");
        clock->advance(ms);
        return ClaimAttempt::Retry;
    }

    const std::string device = "ClaimLoopTest" + std::to_string(::getpid());
    rtl::ScopedVirtualClock clock;
    std::vector<rtl::WaitLimit> limits;
    std::vector<std::string> told;
    ClaimNotes* notes_ = nullptr;
};

TEST_F(ClaimLoop, EachAttemptEndsAtTheTimeOutAndAClaimWithoutOneBoundsOnlyItsFirst) {
    const uint64_t start = clock->now_ms();
    EXPECT_EQ(claim(500, [&](int n, int32_t&) { return n < 3 ? silent_for(100) : ClaimAttempt::Connected; }).code, 0);
    ASSERT_EQ(limits.size(), 3u);
    for (const rtl::WaitLimit& limit : limits) EXPECT_EQ(limit, std::optional<uint64_t>(start + 500));

    limits.clear();
    const uint64_t now = clock->now_ms();
    EXPECT_EQ(claim(kClaimWaitsForEver, [&](int n, int32_t&) { return n < 3 ? silent_for(100) : ClaimAttempt::Connected; })
                  .code,
              0);
    ASSERT_EQ(limits.size(), 3u);
    EXPECT_EQ(limits[0], std::optional<uint64_t>(now + kFirstAttemptOfAClaimWithoutTimeOutMs));
    EXPECT_EQ(limits[1], std::nullopt);
    EXPECT_EQ(limits[2], std::nullopt);
}

TEST_F(ClaimLoop, TheTimeOutAnswers112WithTheLastCause) {
    const ClaimAnswer silent = claim(300, [&](int, int32_t&) { return silent_for(100); });
    EXPECT_EQ(silent.code, 112);
    EXPECT_EQ(silent.why, device + ": COM9 does not answer");
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), device + ": COM9 does not answer") << "told once, when the claim gives up";

    const ClaimAnswer nothing = claim(300, [&](int, int32_t&) {
        clock->advance(100);
        return ClaimAttempt::Retry;
    });
    EXPECT_EQ(nothing.code, 112);
    EXPECT_EQ(nothing.why, device + ": no connection within 300 ms");
}

TEST_F(ClaimLoop, ARefusedAttemptAnswersItsRefusalAtOnce) {
    const ClaimAnswer answer = claim(kClaimWaitsForEver, [&](int, int32_t& refusal) {
        notes_->port_refused("COM9 (/dev/ttyS8): permission denied");
        refusal = 106;
        return ClaimAttempt::Refused;
    });
    EXPECT_EQ(answer.code, 106);
    EXPECT_EQ(answer.why, device + ": COM9 (/dev/ttyS8): permission denied");
    EXPECT_EQ(limits.size(), 1u);
}

TEST_F(ClaimLoop, ACloseEndsTheClaimWithWhatItWaitedFor) {
    rtl::StopFlag stop;
    const rtl::ScopedStopFlag installed(stop);
    const ClaimAnswer answer = claim(kClaimWaitsForEver, [&](int, int32_t&) {
        stop.request();
        return silent_for(100);
    });
    EXPECT_EQ(answer.code, 112);
    EXPECT_EQ(answer.why, device + ": the device was closed while the claim waited (" + device + ": COM9 does not answer)");
    EXPECT_EQ(limits.size(), 1u);
}

// Another program takes the claim while this claim's last attempt meets a silent printer: the
// claim that lost names that program, not the printer.
TEST_F(ClaimLoop, AClaimLostToAnotherProgramNamesIt) {
    ClaimLock other;
    const ClaimAnswer answer = claim(300, [&](int n, int32_t&) {
        if (n == 2) {
            EXPECT_TRUE(other.acquire(device));
        }
        return silent_for(200);
    });
    EXPECT_EQ(answer.code, 112);
    EXPECT_EQ(answer.why.rfind(device + ": claimed by process " + std::to_string(::getpid()), 0), 0u) << answer.why;
}

}  // namespace
}  // namespace korvel::opos
