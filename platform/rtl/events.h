#pragma once
// The event pump: drivers call process_messages() while they wait for printer bytes, so a
// user interface stays alive. It never delivers an incoming automation call. The pump runs
// only on the thread that installed it (the user interface's thread); on any other thread,
// an object's worker among them, process_messages() does nothing.
#include <functional>

namespace korvel::rtl {

void process_messages();
// Installs the function that runs pending user-interface events and timers (empty: none),
// bound to the calling thread.
void set_message_pump(std::function<void()> pump);

}  // namespace korvel::rtl
