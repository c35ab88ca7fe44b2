#pragma once
// Monotonic millisecond tick and sleep. Everything that waits on a printer asks this clock,
// so tests can put a virtual clock in place and run two-minute waits in microseconds.
#include <atomic>
#include <cstdint>

namespace korvel::rtl {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint64_t now_ms() = 0;
    virtual void sleep_ms(uint32_t ms) = 0;
};

// The clock in use: the system's monotonic clock unless a test installed another.
Clock& clock();
// Installs a clock (nullptr restores the system clock). Not owned.
void set_clock(Clock* c);
// No test has installed a clock of its own.
bool system_clock_in_use();

// Win32-style helpers over the clock in use.
uint32_t GetTickCount();            // wraps after 49.7 days, as callers expect
void Sleep(uint32_t ms);

// A clock whose time moves only when someone sleeps on it or calls advance().
class VirtualClock : public Clock {
public:
    uint64_t now_ms() override { return now_.load(); }
    void sleep_ms(uint32_t ms) override { now_ += ms; }
    void advance(uint64_t ms) { now_ += ms; }
private:
    std::atomic<uint64_t> now_{1000};
};

// Installs a virtual clock for the lifetime of the object.
class ScopedVirtualClock {
public:
    ScopedVirtualClock() { set_clock(&clock_); }
    ~ScopedVirtualClock() { set_clock(nullptr); }
    VirtualClock& operator*() { return clock_; }
    VirtualClock* operator->() { return &clock_; }
private:
    VirtualClock clock_;
};

}  // namespace korvel::rtl
