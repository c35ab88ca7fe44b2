#pragma once
// A damaged line between a driver's port and the printer simulator. It serves the driver a
// pseudo-terminal or a TCP port of its own and passes every byte on to the simulator's terminal or
// port, and back; on the way it drops, damages or doubles bytes and loses whole frames at given
// rates, and can stop passing the frames of one command. It can pause the printer, the requests
// waiting in its buffer until it wakes, and on TCP close the driver's connection in the middle of
// a call, keeping the printer's line as a serial device server does. Its decisions come from a
// generator with a fixed start value, one per direction, so that the same exchange meets the same
// faults every time. It reports what became of every frame, so that tests wait for events, not for
// time.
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
    // Serves TCP on 127.0.0.1:port (0: any free port), one driver connection at a time, and passes
    // it on over one connection to the simulator's port, made with the first driver connection and
    // kept while the simulator keeps it (when the simulator closes it, the driver's connection is
    // closed too, and the next one connects anew); returns the relay's port.
    int start_tcp(int printer_port, int port = 0);
    void stop();

    void set_faults(Direction direction, const LineFaults& faults);
    // Stops passing the frames of one command in one direction: the next `count` of them, or
    // every one (kEvery). "Lose every answer to command 53" is lose(Direction::ToDriver, 53).
    void lose(Direction direction, uint8_t cmd, int count = kEvery);
    // Passes everything untouched again: no faults, no stopped command, no pause or closed
    // connection still to come (a pause under way lasts until wake()).
    void pass_all();

    // Pauses the printer at the next frame of `cmd` in that direction: that request (ToPrinter),
    // or that answer (ToDriver: the printer carried the command out and its answer waits), and
    // everything after it either way are held: the relay takes the driver's requests and passes
    // nothing on, as requests waiting in a printer's buffer, and nothing is answered. The faults
    // and stopped commands strike the held frames when they go on.
    void pause_at(Direction direction, uint8_t cmd);
    // Ends the pause (and a pause still to come): the held bytes go on, each direction's in the
    // order they came, answers first, so the printer carries out the first held request and
    // answers each as it would (a repeat of the same frame answered, not carried out again).
    // Returns at once; the frames' events tell when they went on.
    void wake();
    bool paused() const;
    // Whole frames held in that direction, by a pause or, on TCP, waiting for the driver's next
    // connection; and a wait (real time, bounded) until at least n are ("paused with n requests
    // held" is wait_for_held(Direction::ToPrinter, n)).
    size_t held(Direction direction) const;
    bool wait_for_held(Direction direction, size_t n, int timeout_ms = 10000) const;

    // TCP: at the next request of `cmd`, once it has gone on to the printer, closes the driver's
    // connection. The printer's line stays: its answer, and all it sends until the driver connects
    // again, is held and goes on over the driver's next connection, so a late answer arrives on
    // the new connection. A terminal has no connection to close: there the request only goes on.
    void drop_connection_at(uint8_t cmd);
    // TCP: the driver connections accepted, and those closed by drop_connection_at, so far; and a
    // wait (real time, bounded) until at least n were closed.
    int connections() const;
    int dropped_connections() const;
    bool wait_for_dropped(int n, int timeout_ms = 10000) const;

    // Bytes read from one direction's sender so far (counted once they are passed on or held),
    // bytes written to its receiver, and whether part of a frame is held back.
    uint64_t bytes_taken(Direction direction) const;
    uint64_t bytes_delivered(Direction direction) const;
    // Nothing the driver sent waits in the relay: not yet read, being passed on, or part of a
    // frame held back; the same for the answers, and on a terminal the driver has read every
    // byte passed on to it. Frames held by a pause, or for the driver's next connection, do not
    // count: they wait at the printer, and a driver's time runs meanwhile.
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
