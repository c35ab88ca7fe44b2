#pragma once
// The COM object of a service object's class: its published interface over one service object SO,
// each member run by the handler that SO's member table (Members()) binds to it. A Close from another thread
// ends the printer waits of the call that runs (ServiceCalls).
#include <span>
#include <utility>

#include "opos/member_binding.h"
#include "platform/com/auto_object.h"
#include "platform/opos/service_calls.h"

namespace korvel::opos {

template <class SO, const ServiceMembers<SO>& (*Members)()>
class ServiceComObject : public com::AutoObject {
public:
    // The service object made of `service_args` (none: its own adapters; else those of a test).
    template <class... Args>
    ServiceComObject(const com::ClassInfo& cls, com::IUnknown* outer, Args&&... service_args) :
        AutoObject(cls, outer), so_(std::forward<Args>(service_args)...) {}

    SO& service() { return so_; }

protected:

    // Runs a call of `member`: body(handler, kind) with the member's handler, in turn with the
    // object's other calls. DISP_E_MEMBERNOTFOUND for a position the table does not hold.
    template <class Body>
    void run_member(const com::MemberInfo& member, std::span<com::VARIANT> args, Body&& body) {
        const MemberHandler<SO> run = Members().handler(member.position);
        if (!run) throw com::ComError(com::DISP_E_MEMBERNOTFOUND, "No such member");
        const ServiceCalls::Kind kind = ServiceCalls::kind_of(member.name, args);
        calls_.run(
            kind, args,
            [&] {
                // ErrorString tells why the last method failed: a method starts without a reason.
                if (member.name != "GetPropertyNumber" && member.name != "GetPropertyString") so_.ErrorString.clear();
                body(run, kind);
            },
            [&] { return so_.ResultCode; });
    }

    SO so_;

private:
    ServiceCalls calls_;
};

}  // namespace korvel::opos
