/*
 * Repeats a claim attempt until it connects, is refused, runs out of time or is stopped. The
 * caller's `attempt` does the work under a wait limit, and ClaimNotes supplies the cause that the
 * answer carries.
 */
#include "opos/claim_loop.h"

#include <algorithm>

#include "platform/opos/result_codes.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/stop.h"

namespace korvel::opos {

using namespace result_codes;

ClaimAnswer run_claim(const std::string& device, int32_t timeout, ClaimNotes& notes, const ClaimAttemptFn& attempt) {
    rtl::Clock& clock = rtl::clock();
    const bool for_ever = timeout == kClaimWaitsForEver;
    const uint64_t deadline = clock.now_ms() + static_cast<uint64_t>(for_ever ? 0 : timeout);
    // Another program's claim taken between this claim's attempts is the claim's cause.
    const auto failed = [&](int32_t code) {
        if (ClaimLock::held_by_anyone(device)) notes.held_elsewhere();
        return ClaimAnswer{code, notes.reason()};
    };
    const auto closed = [&] {
        return ClaimAnswer{OPOS_E_TIMEOUT, device + ": the device was closed while the claim waited" +
                                               (notes.reason().empty() ? std::string() : " (" + notes.reason() + ")")};
    };
    const auto timed_out = [&] { return !for_ever && clock.now_ms() >= deadline; };
    const auto no_claim = [&] {
        notes.timed_out();
        // The silent printer is told first; failed() may then put another holder of the claim in
        // its place as the cause.
        ClaimAnswer answer = failed(OPOS_E_TIMEOUT);
        if (answer.why.empty()) answer.why = device + ": no connection within " + std::to_string(timeout) + " ms";
        return answer;
    };
    for (bool first = true;; first = false) {
        if (rtl::stop_requested()) return closed();
        rtl::WaitLimit limit = deadline;
        // Without a time-out the first attempt is held to 3000 ms and the later ones have no
        // limit; with one, each attempt is bound by the same deadline.
        if (for_ever) limit = first ? rtl::WaitLimit(clock.now_ms() + kFirstAttemptOfAClaimWithoutTimeOutMs) : std::nullopt;
        int32_t refusal = OPOS_E_TIMEOUT;
        switch (attempt(limit, refusal)) {
        case ClaimAttempt::Connected: return ClaimAnswer{OPOS_SUCCESS, {}};
        case ClaimAttempt::Refused: return ClaimAnswer{refusal, notes.reason()};
        case ClaimAttempt::Retry: break;
        }
        if (timed_out()) return no_claim();
        // The check above must come first: past the deadline this unsigned difference would wrap
        // to a huge wait. The pause is cut to the time left, so it does not overrun the deadline
        // by a full retry interval.
        const uint64_t left = for_ever ? kClaimRetryMs : deadline - clock.now_ms();
        if (!rtl::sleep_unless_stopped(static_cast<uint32_t>(std::min<uint64_t>(kClaimRetryMs, left)))) return closed();
        if (timed_out()) return no_claim();
    }
}

}  // namespace korvel::opos
