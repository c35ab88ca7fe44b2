#pragma once
// A clock for tests of a driver against the simulator whose printer falls silent for good: until
// a handler of the simulator chooses silence, a wait sleeps a little in real time and lets no
// time pass, so a loaded machine never turns a late answer into a time-out; from then on every
// wait passes at once.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/rtl/clock.h"

namespace korvel::testing {

class SilenceClock : public rtl::Clock {
public:
    // From a handler that answers with silence: the printer answers nothing from here on.
    void silence_from_here() { silent_ = true; }

    uint64_t now_ms() override { return now_.load(); }
    void sleep_ms(uint32_t ms) override {
        if (silent_.load()) {
            now_ += ms;
            return;
        }
        // Only a broken test waits here for ever: it then times out like a silent printer.
        constexpr uint64_t kHangGuardUs = 60'000'000;
        std::this_thread::sleep_for(std::chrono::microseconds(kHoldUs));
        if ((held_us_ += kHoldUs) > kHangGuardUs) now_ += ms;
    }

private:
    static constexpr uint64_t kHoldUs = 200;
    std::atomic<uint64_t> now_{1000};
    std::atomic<bool> silent_{false};
    uint64_t held_us_ = 0;
};

}  // namespace korvel::testing
