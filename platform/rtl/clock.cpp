/*
 * Routes tick reads and sleeps through one atomic pointer, which starts at the steady-clock
 * implementation and can be swapped at run time; only the address is kept, so an installed clock
 * must outlive its use.
 */
#include "platform/rtl/clock.h"

#include <chrono>
#include <thread>

namespace korvel::rtl {
namespace {

class SystemClock : public Clock {
public:
    uint64_t now_ms() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    void sleep_ms(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

SystemClock system_clock;
std::atomic<Clock*> current_clock{&system_clock};

}  // namespace

Clock& clock() { return *current_clock.load(); }

void set_clock(Clock* c) { current_clock.store(c ? c : &system_clock); }

bool system_clock_in_use() { return current_clock.load() == &system_clock; }

// Keeps the low 32 bits, so a span across the wrap comes out right only when ticks are subtracted
// as uint32_t.
uint32_t GetTickCount() { return static_cast<uint32_t>(clock().now_ms()); }

void Sleep(uint32_t ms) { clock().sleep_ms(ms); }

}  // namespace korvel::rtl
