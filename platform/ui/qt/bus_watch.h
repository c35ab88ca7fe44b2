#pragma once
// An automation server's bus in the Qt main loop. Only the main loop dispatches calls: while a
// dispatch runs (a driver that waits pumps events inside it) and while the event pump runs, the
// descriptor is not watched and the time-out does not count, so the pump never delivers an
// incoming automation call.
#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

namespace korvel::ui {

// The bus as an event loop sees it (com::BusServer has these members).
struct BusSource {
    struct Descriptor {
        int fd = -1;
        std::function<void()> ready;  // when fd is readable
    };
    int fd = -1;
    std::function<int()> events;             // poll events the bus waits for (POLLIN, POLLOUT)
    std::function<uint64_t()> timeout_usec;  // absolute CLOCK_MONOTONIC time, UINT64_MAX for none
    std::function<bool()> process;           // dispatches what is pending; false once the server ended
    Descriptor end_signal{};                 // the server's end signals: watched all along, pumps too
    std::function<void()> on_exception{};    // runs when process() throws (the loop goes on)
};

class BusWatch {
public:
    explicit BusWatch(BusSource source);

    // Runs pending Qt events and timers with the bus unwatched (the event pump of the drivers).
    void pump_events();
    // Dispatches what is pending on the bus, then watches for what it waits for next; the Qt
    // loop ends once the server has ended.
    void dispatch();

private:
    void watch();
    void unwatch();

    BusSource source_;
    std::unique_ptr<QSocketNotifier> readable_;
    std::unique_ptr<QSocketNotifier> writable_;
    std::unique_ptr<QSocketNotifier> end_signal_;
    QTimer timeout_;
    int suspended_ = 0;  // dispatches and pumps in progress
};

}  // namespace korvel::ui
