/*
 * Keeps one pump function with the thread that installed it; run_on_owner confirms both under the
 * lock, then calls a copy after releasing it.
 */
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

}  // namespace

std::atomic<std::thread::id> pump_detail::owner;

void pump_detail::run_on_owner() {
    Pump& pump = message_pump();
    std::function<void()> run;
    {
        std::lock_guard guard(pump.lock);
        if (!pump.run || pump_detail::owner.load() != std::this_thread::get_id()) return;
        run = pump.run;
    }
    // Runs unlocked, so a pump that calls set_message_pump or process_messages itself does not
    // deadlock on the same mutex.
    run();
}

void set_message_pump(std::function<void()> pump) {
    Pump& p = message_pump();
    std::lock_guard guard(p.lock);
    p.run = std::move(pump);
    pump_detail::owner = std::this_thread::get_id();
}

}  // namespace korvel::rtl
