#include "platform/rtl/events.h"

#include <utility>

namespace korvel::rtl {
namespace {

std::function<void()>& message_pump() {
    static std::function<void()> pump;
    return pump;
}

}  // namespace

void process_messages() {
    if (auto& pump = message_pump()) pump();
}

void set_message_pump(std::function<void()> pump) { message_pump() = std::move(pump); }

}  // namespace korvel::rtl
