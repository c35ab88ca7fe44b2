#pragma once
// Waits that a stop request of the calling thread (stop.h) ends at once: poll() on a descriptor
// and sleeps on the clock in use, both in slices of at most kStopPollMs. A wait may also carry
// its caller's own limit, a moment on the clock in use, which ends it whatever its own time-out
// says: with the system clock that is real time, with a virtual clock it passes only when the
// clock is moved past it. On a lent thread (hand_off.h) a wait hands the thread's loop on before
// it blocks.
#include <cstdint>
#include <optional>

namespace korvel::rtl {

// The moment (clock().now_ms()) past which a wait does not go; none: only its own time-out bounds it.
using WaitLimit = std::optional<uint64_t>;

// The limit ms milliseconds from now on the clock in use.
WaitLimit limit_after(uint32_t ms);
bool limit_passed(const WaitLimit& limit);

enum class WaitEnd { Ready, TimedOut, Stopped, Failed };

// Waits for `events` on fd for at most timeout_us microseconds of real time (negative: no
// time-out) and not past `limit`: Ready with revents set, TimedOut when either ran out (a
// passed limit still looks once), Stopped when the thread's stop flag is raised before or during
// the wait, Failed when poll fails (errno tells why). A zero time-out looks once and is no wait:
// it never ends as Stopped.
WaitEnd wait_fd(int fd, short events, int64_t timeout_us, const WaitLimit& limit, short& revents);

// Sleeps ms milliseconds on the clock in use; false when a stop request ended the sleep.
bool sleep_unless_stopped(uint32_t ms);

}  // namespace korvel::rtl
