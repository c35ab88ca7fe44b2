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
    std::atomic<std::thread::id> owner;  // written under the lock, also read without it
};

Pump& message_pump() {
    static Pump pump;
    return pump;
}

}  // namespace

void process_messages() {
    Pump& pump = message_pump();
    // Any other thread than the pump's returns at once: the printer waits call this for each byte.
    if (pump.owner.load() != std::this_thread::get_id()) return;
    std::function<void()> run;
    {
        std::lock_guard guard(pump.lock);
        if (!pump.run || pump.owner != std::this_thread::get_id()) return;
        run = pump.run;
    }
    run();
}

void set_message_pump(std::function<void()> pump) {
    Pump& p = message_pump();
    std::lock_guard guard(p.lock);
    p.run = std::move(pump);
    p.owner = std::this_thread::get_id();
}

}  // namespace korvel::rtl
