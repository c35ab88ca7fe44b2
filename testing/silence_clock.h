#pragma once
// A clock for tests of a driver against the simulator: its time passes only while the simulator
// keeps silent on purpose, that is while the latest request it received is one a handler chose
// to leave unanswered. While an answer is on its way a wait sleeps a little in real time and
// lets no time pass, so a loaded machine never turns a late answer into a time-out.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/rtl/clock.h"
#include "testing/printer_simulator.h"

namespace korvel::testing {

class SilenceClock : public rtl::Clock {
public:
    // Counts the requests of `simulator` (its trace hook).
    void watch(PrinterSimulator& simulator) {
        simulator.set_trace([this](char direction, const std::vector<uint8_t>&) {
            if (direction == '>') ++arrived_;
        });
    }
    // From a handler that answers with silence: the request it answers stays unanswered.
    void silence_latest() { silenced_ = arrived_.load(); }

    uint64_t now_ms() override { return now_.load(); }
    void sleep_ms(uint32_t ms) override {
        if (silenced_.load() != 0 && silenced_.load() == arrived_.load()) {
            now_ += ms;
            held_us_ = 0;
            return;
        }
        // Only a broken test waits here for ever for one answer: it then times out like a silent
        // printer.
        constexpr uint64_t kHangGuardUs = 60'000'000;
        if (held_for_ != arrived_.load()) held_us_ = 0, held_for_ = arrived_.load();
        std::this_thread::sleep_for(std::chrono::microseconds(kHoldUs));
        if ((held_us_ += kHoldUs) > kHangGuardUs) now_ += ms;
    }

private:
    static constexpr uint64_t kHoldUs = 200;
    std::atomic<uint64_t> now_{1000};
    std::atomic<uint64_t> arrived_{0};
    std::atomic<uint64_t> silenced_{0};
    uint64_t held_us_ = 0;
    uint64_t held_for_ = 0;   // the request the time held so far waited for
};

}  // namespace korvel::testing
