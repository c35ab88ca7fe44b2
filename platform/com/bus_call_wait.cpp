/*
 * Makes a bus call that the thread's stop flag can end: the call goes out asynchronously, and the
 * loop drives the connection until on_answer has filled the Pending on its stack.
 */
#include "platform/com/bus_call_wait.h"

#include <cerrno>

#include "platform/rtl/stop.h"

namespace korvel::com {
namespace {

struct Pending {
    bool answered = false;
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
};

int on_answer(sd_bus_message* m, void* userdata, sd_bus_error*) {
    auto& pending = *static_cast<Pending*>(userdata);
    pending.answered = true;
    if (sd_bus_message_is_method_error(m, nullptr))
        sd_bus_error_copy(&pending.error, sd_bus_message_get_error(m));
    else
        pending.reply = sd_bus_message_ref(m);
    return 0;
}

}  // namespace

int call_unless_stopped(sd_bus* bus, sd_bus_message* call, uint64_t wait_usec, sd_bus_error* error,
                        sd_bus_message** reply) {
    if (!rtl::thread_stop_flag()) return sd_bus_call(bus, call, wait_usec, error, reply);
    Pending pending;
    sd_bus_slot* slot = nullptr;
    int r = sd_bus_call_async(bus, &slot, call, on_answer, &pending, wait_usec);
    while (r >= 0 && !pending.answered) {
        if (rtl::stop_requested()) {
            r = -ECANCELED;
            break;
        }
        r = sd_bus_process(bus, nullptr);
        // Progress may mean more messages are queued, so the loop processes again before it
        // sleeps; a negative result ends it.
        if (r != 0 || pending.answered) continue;
        {
            rtl::Blocking blocking;
            // Capped at kStopPollMs, so the flag is looked at again even while the socket stays
            // silent.
            r = sd_bus_wait(bus, uint64_t{rtl::kStopPollMs} * 1000);
        }
        if (r == -EINTR) r = 0;
    }
    // Must come before pending goes out of scope, because on_answer writes through its address.
    sd_bus_slot_unref(slot);
    if (r >= 0 && pending.reply) {
        *reply = pending.reply;
        return 1;
    }
    if (r >= 0) {
        r = -sd_bus_error_get_errno(&pending.error);
        // Keeps a failure negative even when the error yields no errno.
        if (r == 0) r = -EIO;
        sd_bus_error_move(error, &pending.error);
    }
    sd_bus_error_free(&pending.error);
    return r;
}

}  // namespace korvel::com
