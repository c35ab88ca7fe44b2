/*
 * Keeps the thread's deadline in one variable that nested scopes save and restore, so scopes must
 * end in reverse order.
 */
#include "platform/com/call_deadline.h"

namespace korvel::com {

namespace {
thread_local std::optional<CallDeadline::Clock::time_point> in_force;
}

CallDeadline::CallDeadline(std::chrono::milliseconds from_now) : outer_(in_force) {
    const Clock::time_point at = Clock::now() + from_now;
    // With 2 s left outside, an inner 5 s stays at 2 s.
    in_force = outer_ && *outer_ < at ? *outer_ : at;
}

CallDeadline::~CallDeadline() { in_force = outer_; }

std::optional<CallDeadline::Clock::time_point> CallDeadline::current() { return in_force; }

}  // namespace korvel::com
