#pragma once
// Clocks for tests of a driver against the simulator whose printer falls silent: while the
// printer is to answer, a wait sleeps a little in real time and lets no time pass, so a loaded
// machine never turns a late answer into a time-out; once it is silent every wait passes at once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/rtl/clock.h"

namespace korvel::testing {

// The clock of such tests: while silent() is false a wait sleeps a little in real time and lets
// no time pass; once it is true every wait passes at once. Each test says when its printer is
// silent.
class HoldingClock : public rtl::Clock {
public:
    uint64_t now_ms() override { return now_.load(); }
    void sleep_ms(uint32_t ms) override {
        if (silent()) {
            now_ += ms;
            held_us_ = 0;
            return;
        }
        // Only a broken test waits here for ever: it then times out like a silent printer.
        constexpr uint64_t kHangGuardUs = 60'000'000;
        std::this_thread::sleep_for(std::chrono::microseconds(kHoldUs));
        if ((held_us_ += kHoldUs) > kHangGuardUs) now_ += ms;
    }

protected:
    virtual bool silent() const = 0;
    void pass_time(uint64_t ms) { now_ += ms; }

private:
    static constexpr uint64_t kHoldUs = 200;
    std::atomic<uint64_t> now_{1000};
    uint64_t held_us_ = 0;
};

// Silent for good once a handler of the simulator chooses silence.
class SilenceClock : public HoldingClock {
public:
    // From a handler that answers with silence: the printer answers nothing from here on.
    void silence_from_here() { silent_ = true; }

protected:
    bool silent() const override { return silent_.load(); }

private:
    std::atomic<bool> silent_{false};
};

}  // namespace korvel::testing
