#pragma once
// A damaged line between a driver's port and the printer simulator. It serves the driver a
// pseudo-terminal or a TCP port of its own and passes every byte on to the simulator's terminal or
// port, and back; on the way it drops, damages or doubles bytes and loses whole frames at given
// rates, and can stop passing the frames of one command. Its decisions come from a generator with
// a fixed start value, one per direction, so that the same exchange meets the same faults every
// time. It reports what became of every frame, so that tests wait for events, not for time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel::testing {

enum class Direction : uint8_t {
    ToPrinter,   // requests
    ToDriver,    // answers, NAKs and busy bytes
};

// The faults of one direction, each a probability from 0 to 1.
struct LineFaults {
    double drop = 0;     // per byte: the byte is lost
    double damage = 0;   // per byte: one of its bits is turned over
    double twice = 0;    // per byte: the byte arrives twice
    double lose = 0;     // per frame: the whole frame is lost
};

// What became of one frame (a request, or an answer frame) on its way.
struct RelayEvent {
    enum class Kind : uint8_t {
        Passed,    // every byte arrived as it was sent
        Damaged,   // it arrived with bytes dropped, damaged or doubled
        Lost,      // nothing of it arrived: lost at the rate, or its command's frames are stopped
    };
    Direction direction = Direction::ToPrinter;
    Kind kind = Kind::Passed;
    uint8_t seq = 0;
    uint8_t cmd = 0;
};

class LineFaultRelay {
public:
    static constexpr int kEvery = -1;

    // A relay whose generators start from this value; it passes everything untouched until
    // faults are set.
    explicit LineFaultRelay(uint64_t start_value = 1);
    ~LineFaultRelay();   // stops relaying
    LineFaultRelay(const LineFaultRelay&) = delete;
    LineFaultRelay& operator=(const LineFaultRelay&) = delete;

    // Serves a new pseudo-terminal to the driver and opens the simulator's terminal at
    // `printer_device`; returns the device path of the driver's side.
    std::string start_pty(const std::string& printer_device);
    // Serves TCP on 127.0.0.1:port (0: any free port) and connects each driver connection on to
    // the simulator's port; returns the relay's port.
    int start_tcp(int printer_port, int port = 0);
    void stop();

    void set_faults(Direction direction, const LineFaults& faults);
    // Stops passing the frames of one command in one direction: the next `count` of them, or
    // every one (kEvery). "Lose every answer to command 53" is lose(Direction::ToDriver, 53).
    void lose(Direction direction, uint8_t cmd, int count = kEvery);
    // Passes everything untouched again: no faults, no stopped command.
    void pass_all();

    // Bytes read from one direction's sender so far (counted once they are passed on), bytes
    // written to its receiver, and whether part of a frame is held back.
    uint64_t bytes_taken(Direction direction) const;
    uint64_t bytes_delivered(Direction direction) const;
    // Nothing the driver sent waits in the relay: not yet read, being passed on, or part of a
    // frame held back; the same for the answers, and on a terminal the driver has read every
    // byte passed on to it.
    bool settled() const;

    std::vector<RelayEvent> events() const;
    // The events of that direction so far, of one kind or of all (nullopt), of one command or of
    // all (nullopt).
    size_t count(Direction direction, std::optional<RelayEvent::Kind> kind = std::nullopt,
                 std::optional<uint8_t> cmd = std::nullopt) const;
    // Waits (real time, bounded) until count(direction, kind, cmd) reaches n.
    bool wait_for(Direction direction, std::optional<RelayEvent::Kind> kind, std::optional<uint8_t> cmd, size_t n,
                  int timeout_ms = 10000) const;

    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace korvel::testing
