#pragma once
// The clock of tests that run a driver through the line fault relay: time passes only while the
// line is settled, every byte the driver sent having reached the simulator and been answered, and
// every byte of the answers having reached the driver or been lost on the way. A driver that then
// still waits waits for bytes that never come, and its time-outs pass at once; while anything is
// under way on the line no time passes, so a loaded machine never turns a late answer into a
// time-out.
#include "testing/line_fault_relay.h"
#include "testing/printer_simulator.h"
#include "testing/silence_clock.h"

namespace korvel::testing {

class RelayClock : public HoldingClock {
public:
    RelayClock(const LineFaultRelay& relay, const PrinterSimulator& simulator) : relay_(relay), simulator_(simulator) {}

protected:
    // Asked from the driver's thread while it waits, so it sends nothing meanwhile. Each count is
    // read after the one it is compared with has stopped moving.
    bool silent() const override {
        if (!relay_.settled()) return false;
        const uint64_t requested = relay_.bytes_delivered(Direction::ToPrinter);
        const PrinterSimulator::LineCounts printer = simulator_.line_counts();
        if (printer.received != requested || printer.mid_frame) return false;
        return relay_.bytes_taken(Direction::ToDriver) == printer.sent && relay_.settled();
    }

private:
    const LineFaultRelay& relay_;
    const PrinterSimulator& simulator_;
};

}  // namespace korvel::testing
