/*
 * Implements waits that can be cut short by splitting them into slices. wait_fd() polls a
 * descriptor in real time, and between polls it checks the stop flag, its own time-out and the
 * caller's limit on the clock in use; sleep_unless_stopped() does the same for plain sleeps with
 * the stop flag. Both hand a lent thread's loop on before they block for long.
 */
#include "platform/rtl/wait.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/rtl/clock.h"
#include "platform/rtl/hand_off.h"
#include "platform/rtl/stop.h"

namespace korvel::rtl {
namespace {

constexpr int64_t kSliceUs = int64_t{kStopPollMs} * 1000;

int64_t now_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Microseconds until the limit on the clock in use (0 once passed), or a whole slice without one.
int64_t until_limit_us(const WaitLimit& limit) {
    if (!limit) return kSliceUs;
    const uint64_t now = clock().now_ms();
    // Capped at one slice, because a virtual clock can be moved at any moment and has to be looked
    // at again soon.
    return now >= *limit ? 0 : static_cast<int64_t>(std::min<uint64_t>(*limit - now, kStopPollMs)) * 1000;
}

}  // namespace

WaitLimit limit_after(uint32_t ms) { return clock().now_ms() + ms; }

bool limit_passed(const WaitLimit& limit) { return limit && clock().now_ms() >= *limit; }

WaitEnd wait_fd(int fd, short events, int64_t timeout_us, const WaitLimit& limit, short& revents) {
    revents = 0;
    const int64_t start = now_us();
    for (;;) {
        if (timeout_us != 0 && stop_requested()) return WaitEnd::Stopped;
        int64_t slice_us = std::min(kSliceUs, until_limit_us(limit));
        if (timeout_us >= 0) slice_us = std::min(slice_us, std::max<int64_t>(start + timeout_us - now_us(), 0));
        const bool lent_wait = slice_us > 0 && lent();
        // A lent thread first polls briefly, so that data about to arrive costs no hand-off.
        if (lent_wait) slice_us = std::min(slice_us, kLentWaitUs);
        // Rounded up, so that a time-out of n ms never ends before n ms.
        pollfd p{fd, events, 0};
        int ready;
        {
            Blocking blocking;
            // 1 us becomes (1 + 999) / 1000 = 1 ms, while 0 stays 0 and remains a mere look.
            ready = poll(&p, 1, static_cast<int>((slice_us + 999) / 1000));
        }
        // Tested ahead of the time-out and the limit, so that data wins even when both have run
        // out.
        if (ready > 0) {
            revents = p.revents;
            return WaitEnd::Ready;
        }
        // An interrupted poll is no failure: it goes on to the time checks and then round again.
        if (ready < 0 && errno != EINTR) return WaitEnd::Failed;
        if (timeout_us >= 0 && now_us() - start >= timeout_us) return WaitEnd::TimedOut;
        if (limit_passed(limit)) return WaitEnd::TimedOut;
        // Reached when the short poll found nothing; the wait then goes on with slices of normal
        // length.
        if (lent_wait) hand_off_before_blocking();
    }
}

bool sleep_unless_stopped(uint32_t ms) {
    for (;;) {
        // Checked before the length, so a stop raised during the last slice still gives false.
        if (stop_requested()) return false;
        if (ms == 0) return true;
        hand_off_before_blocking();
        const uint32_t slice = std::min(ms, kStopPollMs);
        {
            Blocking blocking;
            Sleep(slice);
        }
        ms -= slice;
    }
}

}  // namespace korvel::rtl
