#pragma once
// A limit the calling thread puts on its calls of objects served by other processes. While a
// CallDeadline is in scope, every call to a server (a member, creating an object and starting
// its server, releasing it) that has no answer by then fails with RPC_E_TIMEOUT (the server's
// late answer is dropped); without one a member call waits for its answer as long as the server
// takes while it shows it is alive (bus_call.h). Deadlines nest: the earlier one holds.
#include <chrono>
#include <optional>

namespace korvel::com {

class CallDeadline {
public:
    using Clock = std::chrono::steady_clock;  // CLOCK_MONOTONIC, as the bus library's time-outs

    explicit CallDeadline(std::chrono::milliseconds from_now);
    ~CallDeadline();
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;

    // The deadline in force on the calling thread, if any.
    static std::optional<Clock::time_point> current();

private:
    std::optional<Clock::time_point> outer_;
};

}  // namespace korvel::com
