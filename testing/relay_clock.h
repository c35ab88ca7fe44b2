#pragma once
// The clock of tests that run a driver through the line fault relay: time passes only while the
// line is settled, every byte the driver sent having reached the simulator and been answered, and
// every byte of the answers having reached the driver or been lost on the way. A driver that then
// still waits waits for bytes that never come, and its time-outs pass at once; while anything is
// under way on the line no time passes, so a loaded machine never turns a late answer into a
// time-out.
#include <algorithm>
#include <atomic>

#include "testing/line_fault_relay.h"
#include "testing/printer_simulator.h"
#include "testing/silence_clock.h"

namespace korvel::testing {

class RelayClock : public HoldingClock {
public:
    RelayClock(const LineFaultRelay& relay, const PrinterSimulator& simulator) : relay_(relay), simulator_(simulator) {}

    // A driver also waits in reads of the port, whose own time-outs are real time, and looks at
    // the clock between them: each look at a settled line moves time on, by twice the step of
    // the look before, so that a wait of minutes ends after a few dozen looks. Bytes that moved
    // since the last look start the steps again from a few milliseconds, so that a look racing
    // the kernel handing the last bytes of an answer to the driver moves time a little only.
    // While held no time passes at all, a wait sleeping in real time: for the set-up on a good
    // line (a claim), whose own time-outs must not run out in the looks before its first byte.
    void hold(bool held) { held_ = held; }

    uint64_t now_ms() override {
        const uint64_t moved = relay_.bytes_delivered(Direction::ToPrinter) + relay_.bytes_delivered(Direction::ToDriver);
        if (!silent()) {
            step_ms_ = 0;
        } else {
            const uint64_t before = moved_.exchange(moved) == moved ? step_ms_.load() : 0;
            const uint64_t step = std::clamp<uint64_t>(before * 2, kFirstStepMs, kLongestStepMs);
            step_ms_ = step;
            pass_time(step);
        }
        return HoldingClock::now_ms();
    }

protected:
    // Each count is read after the one it is compared with has stopped moving.
    bool silent() const override {
        if (held_ || !relay_.settled()) return false;
        const uint64_t requested = relay_.bytes_delivered(Direction::ToPrinter);
        const PrinterSimulator::LineCounts printer = simulator_.line_counts();
        if (printer.received != requested || printer.mid_frame) return false;
        return relay_.bytes_taken(Direction::ToDriver) == printer.sent && relay_.settled();
    }

private:
    static constexpr uint64_t kFirstStepMs = 4;
    static constexpr uint64_t kLongestStepMs = 30'000;
    const LineFaultRelay& relay_;
    const PrinterSimulator& simulator_;
    std::atomic<uint64_t> moved_{0};     // bytes delivered both ways at the last look
    std::atomic<uint64_t> step_ms_{0};
    std::atomic<bool> held_{false};
};

}  // namespace korvel::testing
