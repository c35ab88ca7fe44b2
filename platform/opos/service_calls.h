#pragma once
// The calls of one service object, whichever threads make them. Methods run one at a time. A
// method that ends the device (Close) and comes while another waits for the printer first raises
// the stop flag of the running one, so that its printer waits and pauses end at once, and runs
// after it: a claim that waits for ever, or a method behind a silent printer, cannot keep the
// program from closing the device and freeing its port. A property read that needs no printer
// runs while a method waits for one (its waits let go of the object's fields while they block).
//
// A property read answers whether it was served in ResultCode, which the control object reads
// next; another thread's method may end in between. So the read of ResultCode that follows a
// thread's own read of another property gives the code that read left, once; any other call of
// that thread forgets it. A thread thus never sees another thread's result as its read's.
#include <cstdint>
#include <mutex>
#include <span>
#include <string_view>

#include "platform/com/variant.h"
#include "platform/opos/property_indexes.h"
#include "platform/rtl/stop.h"

namespace korvel::opos {

// The property reads that ask the printer (the live sensors); every other read answers from what
// the service object keeps.
inline bool read_asks_the_printer(int32_t property_index) {
    return property_index == PIDXFptr_CoverOpen || property_index == PIDXFptr_RecEmpty ||
           property_index == PIDXFptr_RecNearEnd;
}

class ServiceCalls final : rtl::WaitHook {
public:
    enum class Kind { Method, EndsWaits, LocalRead };

    // The kind of a call of a Fiscal Printer interface member with these arguments.
    static Kind kind_of(std::string_view member, std::span<const com::VARIANT> args) {
        if (member == "Close" || member == "CloseService") return Kind::EndsWaits;
        if ((member == "GetPropertyNumber" || member == "GetPropertyString") && !args.empty() &&
            args[0].vt() == com::VT_I4 && !read_asks_the_printer(args[0].i4()))
            return Kind::LocalRead;
        return Kind::Method;
    }

    // A member call: a local read with `args` (index first, the value last) and `result_code`,
    // which gives the object's ResultCode after the read.
    template <class Body, class ResultCode>
    void run(Kind kind, std::span<com::VARIANT> args, Body&& body, ResultCode&& result_code) {
        if (kind != Kind::LocalRead) {
            forget_read();
            run(kind, body);
            return;
        }
        std::lock_guard fields(fields_);
        const int32_t index = args[0].i4();
        if (index == PIDX_ResultCode) {
            if (last_read_.calls == this) {
                args.back() = com::VARIANT(last_read_.result_code);
                forget_read();
                return;
            }
            body();
            return;
        }
        body();
        if (index != PIDX_ResultCodeExtended) last_read_ = LastRead{this, result_code()};
    }

    template <class Body>
    void run(Kind kind, Body&& body) {
        if (kind == Kind::LocalRead) {
            std::lock_guard fields(fields_);
            body();
            return;
        }
        if (kind == Kind::EndsWaits) stop_.request();
        std::lock_guard method(methods_);
        stop_.reset();
        std::lock_guard fields(fields_);
        const Installed installed(*this);
        body();
    }

private:
    // The method's stop flag and this hook on the calling thread while it runs.
    struct Installed {
        explicit Installed(ServiceCalls& calls)
            : flag(rtl::thread_stop_flag()), hook(rtl::thread_wait_hook()) {
            rtl::set_thread_stop_flag(&calls.stop_);
            rtl::set_thread_wait_hook(&calls);
        }
        ~Installed() {
            rtl::set_thread_stop_flag(flag);
            rtl::set_thread_wait_hook(hook);
        }
        const rtl::StopFlag* flag;
        rtl::WaitHook* hook;
    };

    void forget_read() {
        if (last_read_.calls == this) last_read_ = LastRead{nullptr, 0};
    }

    // The last property read of the calling thread, by object (zero before the first).
    struct LastRead {
        const ServiceCalls* calls;
        int32_t result_code;
    };
    static inline thread_local LastRead last_read_{nullptr, 0};

    void blocking() override { fields_.unlock(); }
    void resumed() override { fields_.lock(); }

    std::mutex methods_;  // held by a method from its start to its end
    std::mutex fields_;   // held by a method, but not while it blocks, and by a read
    rtl::StopFlag stop_;
};

}  // namespace korvel::opos
