#pragma once
// The calls of one service object, one at a time whichever thread makes them. A call that ends
// the device (Close) and comes while another call waits for the printer first raises the stop
// flag of the running call, so that its printer waits and pauses end at once, and runs after it:
// a claim that waits for ever, or a method behind a silent printer, cannot keep the program
// from closing the device and freeing its port.
#include <mutex>

#include "platform/rtl/stop.h"

namespace korvel::opos {

class ServiceCalls {
public:
    template <class Body>
    void run(bool ends_waits, Body&& body) {
        if (ends_waits) stop_.request();
        std::lock_guard guard(lock_);
        stop_.reset();
        const rtl::StopFlag* outer = rtl::thread_stop_flag();
        rtl::set_thread_stop_flag(&stop_);
        struct Restore {
            const rtl::StopFlag* outer;
            ~Restore() { rtl::set_thread_stop_flag(outer); }
        } restore{outer};
        body();
    }

private:
    std::mutex lock_;
    rtl::StopFlag stop_;
};

}  // namespace korvel::opos
