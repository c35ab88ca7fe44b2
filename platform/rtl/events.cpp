#include "platform/rtl/events.h"

#include <mutex>
#include <thread>
#include <utility>

namespace korvel::rtl {
namespace {

struct Pump {
    std::mutex lock;
    std::function<void()> run;
    std::thread::id owner;
};

Pump& message_pump() {
    static Pump pump;
    return pump;
}

}  // namespace

void process_messages() {
    Pump& pump = message_pump();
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
