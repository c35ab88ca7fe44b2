#pragma once
// The clock of tests that measure how long a driver's call takes on a printer that never answers
// well (silent, noisy, damaged, streaming without end): no time passes until the simulator has
// served the first request of the call, so a loaded machine never turns the first answer into a
// time-out; from then on every sleep passes at once and every look at the clock moves it by a
// step, so that a driver reading a stream without end still sees its waits run out.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "testing/silence_clock.h"

namespace korvel::testing {

class ServedClock : public HoldingClock {
public:
    // `served` counts the requests the simulator has served (recorded, and its reply written).
    ServedClock(std::function<size_t()> served, uint64_t step_ms) : served_(std::move(served)), step_ms_(step_ms) {}

    // From here time is held until one more request has been served.
    void arm() {
        from_ = served_();
        armed_ = true;
    }

    uint64_t now_ms() override {
        if (silent()) pass_time(step_ms_);
        return HoldingClock::now_ms();
    }
    // For a printer that streams without end: a sleep of the driver waits a little in real time
    // for the next bytes, which come, and passes no time, so that a driver never spins through
    // minutes of its waits while the printer's thread is not run; only looks move the clock.
    void streaming(bool on) { streaming_ = on; }

    void sleep_ms(uint32_t ms) override {
        if (silent() && streaming_) {
            std::this_thread::sleep_for(std::chrono::microseconds(kRealSleepUs));
            return;
        }
        HoldingClock::sleep_ms(ms);
    }

protected:
    bool silent() const override { return armed_ && served_() > from_; }

private:
    static constexpr int64_t kRealSleepUs = 1000;
    std::function<size_t()> served_;
    const uint64_t step_ms_;
    std::atomic<size_t> from_{0};
    std::atomic<bool> armed_{false};
    std::atomic<bool> streaming_{false};
};

}  // namespace korvel::testing
