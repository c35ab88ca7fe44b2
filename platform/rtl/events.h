#pragma once
// The event pump: drivers call process_messages() while they wait for printer bytes, so a
// user interface stays alive. It never delivers an incoming automation call. The pump runs
// only on the thread that installed it (the user interface's thread); on any other thread,
// an object's worker among them, process_messages() does nothing.
#include <atomic>
#include <functional>
#include <thread>

namespace korvel::rtl {

namespace pump_detail {
// The thread of the pump: written under the pump's lock, also read without it, so that the check
// on every other thread is one load, inline (the printer waits and the splitters call
// process_messages for each byte).
extern std::atomic<std::thread::id> owner;
void run_on_owner();
}  // namespace pump_detail

// True on the thread that installed the pump: a loop that calls process_messages() at every step
// may ask once and skip the calls elsewhere (only the pump itself can move the pump to this thread).
inline bool pumps_here() { return pump_detail::owner.load(std::memory_order_relaxed) == std::this_thread::get_id(); }
inline void process_messages() {
    if (pumps_here()) pump_detail::run_on_owner();
}
// Installs the function that runs pending user-interface events and timers (empty: none),
// bound to the calling thread.
void set_message_pump(std::function<void()> pump);

}  // namespace korvel::rtl
