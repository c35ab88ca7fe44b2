#include "platform/rtl/stop.h"

namespace korvel::rtl {
namespace {

thread_local const StopFlag* current_flag = nullptr;

}  // namespace

void set_thread_stop_flag(const StopFlag* flag) { current_flag = flag; }

const StopFlag* thread_stop_flag() { return current_flag; }

bool stop_requested() { return current_flag && current_flag->requested(); }

}  // namespace korvel::rtl
