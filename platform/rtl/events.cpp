#include "platform/rtl/events.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

namespace korvel::rtl {
namespace {

struct Pump {
    std::mutex lock;
    std::function<void()> run;
};

Pump& message_pump() {
    static Pump pump;
    return pump;
}

// The thread of the pump: written under the pump's lock, also read without it. Kept apart from
// the pump, so that the check on every other thread costs one load.
std::atomic<std::thread::id> pump_owner;

}  // namespace

void process_messages() {
    // Any other thread than the pump's returns at once: the printer waits call this for each byte.
    if (pump_owner.load(std::memory_order_relaxed) != std::this_thread::get_id()) return;
    Pump& pump = message_pump();
    std::function<void()> run;
    {
        std::lock_guard guard(pump.lock);
        if (!pump.run || pump_owner.load() != std::this_thread::get_id()) return;
        run = pump.run;
    }
    run();
}

void set_message_pump(std::function<void()> pump) {
    Pump& p = message_pump();
    std::lock_guard guard(p.lock);
    p.run = std::move(pump);
    pump_owner = std::this_thread::get_id();
}

}  // namespace korvel::rtl
