#pragma once
// A method call on a bus connection whose wait for the answer a stop request of the calling
// thread (platform/rtl/stop.h) ends at once: an in-process service object's call that a Close
// from another thread ends must not sit out the server's answer.
#include <systemd/sd-bus.h>

#include <cstdint>

namespace korvel::com {

// As sd_bus_call: the answer into *reply, or a negative errno with the error in *error; a stop
// request ends the wait with -ECANCELED (the late answer is dropped). Without a stop flag on
// the calling thread it is sd_bus_call itself.
int call_unless_stopped(sd_bus* bus, sd_bus_message* call, uint64_t wait_usec, sd_bus_error* error,
                        sd_bus_message** reply);

}  // namespace korvel::com
