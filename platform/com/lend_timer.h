#pragma once
// The clock of a call that runs in place on the thread that leads a server's loop. Such a call
// hands the loop on at its first wait that blocks (rtl/hand_off.h); one that never blocks (a
// printer that streams bytes without end, a long computation) is caught by this timer: once the
// call has run for kLentRunLimitUs, the timer's own thread hands the loop on, whatever the call
// is doing. Exactly one hand-off runs per call, from whichever side claims it first.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

namespace korvel::com {

// How long a call may hold the loop's thread before another thread takes the loop over.
constexpr int64_t kLentRunLimitUs = 1000;

class LendTimer {
public:
    // `hand_off` runs on the timer's thread when a call has run too long. Throws std::system_error
    // naming the call that failed when the timer cannot be set up (out of descriptors, threads).
    explicit LendTimer(std::function<void()> hand_off);
    ~LendTimer();
    LendTimer(const LendTimer&) = delete;
    LendTimer& operator=(const LendTimer&) = delete;

    // A call's clock, told apart from those of later calls: once the loop has gone on on another
    // thread, that thread may begin a call of its own before this one has claimed its end.
    using Call = int64_t;
    // On the loop's thread, before it runs a call in place.
    Call begin();
    // On the same thread: claims the hand-off for the call's own thread (its wait is about to
    // block, or the call is done). False when the timer has claimed it already.
    bool claim(Call call);

private:
    void run();
    void arm(int64_t at_ns);

    std::function<void()> hand_off_;
    std::atomic<int64_t> since_ns_{0};  // when the running call began; 0: none, or claimed
    std::atomic<int64_t> last_begin_ns_{0};
    int timer_fd_ = -1;
    int stop_fd_ = -1;
    std::thread thread_;
};

}  // namespace korvel::com
