/*
 * Holds each thread's stop flag and wait hook in thread-local pointers, so that installing one
 * affects only the calling thread; without a flag, no stop is requested.
 */
#include "platform/rtl/stop.h"

namespace korvel::rtl {
namespace {

thread_local const StopFlag* current_flag = nullptr;
thread_local WaitHook* current_hook = nullptr;

}  // namespace

void set_thread_stop_flag(const StopFlag* flag) { current_flag = flag; }

const StopFlag* thread_stop_flag() { return current_flag; }

bool stop_requested() { return current_flag && current_flag->requested(); }

void set_thread_wait_hook(WaitHook* hook) { current_hook = hook; }

WaitHook* thread_wait_hook() { return current_hook; }

}  // namespace korvel::rtl
