#pragma once
// KENOmbrelSO: the COM object of the class, IKENOmbrelSO over a TKENOmbrelSO. An exception
// raised inside a member fails the call with the exception's message as COM error information.
// A Close or CloseService from another thread ends the printer waits of the call that runs
// (opos::ServiceCalls).
#include <span>

#include "kestova/uKestova.h"
#include "platform/com/auto_object.h"
#include "platform/opos/service_calls.h"

namespace korvel::kestova {

class KENOmbrelSO final : public com::AutoObject {
public:
    KENOmbrelSO(const com::ClassInfo& cls, com::IUnknown* outer);
    KENOmbrelSO(const com::ClassInfo& cls, com::IUnknown* outer, AdapterFactory factory);

    TKENOmbrelSO& service() { return so_; }

protected:
    void invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) override;

private:
    TKENOmbrelSO so_;
    opos::ServiceCalls calls_;
    // The control object's dispatch given to OpenService: kept, never called.
    com::ComPtr<com::IDispatch> myCODispatch;
};

}  // namespace korvel::kestova
