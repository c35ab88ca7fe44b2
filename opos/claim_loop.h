#pragma once
// The retry loop of ClaimDevice, the same on every device: an attempt every 50 ms until one
// connects, one meets a cause that waiting cannot mend, the time-out passes, or a Close from
// another thread raises the calling thread's stop flag (platform/rtl/stop.h, through
// opos::ServiceCalls), which ends the attempt's waits and the pause at once. Each service object
// brings its attempt; its failure's reason comes from the claim's notes.
#include <cstdint>
#include <functional>
#include <string>

#include "opos/claim_lock.h"
#include "platform/rtl/wait.h"

namespace korvel::opos {

inline constexpr int32_t kClaimWaitsForEver = -1;
inline constexpr uint32_t kClaimRetryMs = 50;

// A time-out that ClaimDevice refuses (0, or below -1): claim_timeout_refusal() says why.
constexpr bool claim_timeout_refused(int32_t timeout) { return timeout == 0 || timeout < kClaimWaitsForEver; }

enum class ClaimAttempt {
    Connected,
    Refused,  // a cause that waiting cannot mend: the claim answers the attempt's refusal now
    Retry,
};

// One attempt, whose printer and server waits end at `limit` (none: they do not end). On Refused
// it sets `refusal` to the claim's answer; it is 112 unless set.
using ClaimAttemptFn = std::function<ClaimAttempt(const rtl::WaitLimit& limit, int32_t& refusal)>;

struct ClaimAnswer {
    int32_t code = 0;
    std::string why;  // the failure's reason, for ErrorString; empty on success
};

// ClaimDevice(timeout) of `device`, whose time-out claim_timeout_refused() has let through. A
// claim without a time-out bounds its first attempt by kFirstAttemptOfAClaimWithoutTimeOutMs.
// When the claim fails while another program holds the device's claim, its reason names that
// program, whatever the last attempt met.
ClaimAnswer run_claim(const std::string& device, int32_t timeout, ClaimNotes& notes, const ClaimAttemptFn& attempt);

}  // namespace korvel::opos
