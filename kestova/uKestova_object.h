#pragma once
// KENOmbrelSO: the COM object of the class, IKENOmbrelSO over a TKENOmbrelSO. An exception
// raised inside a member fails the call with the exception's message as COM error information.
#include "kestova/uKestova.h"
#include "kestova/uKestova_members.h"
#include "opos/service_com_object.h"

namespace korvel::kestova {

class KENOmbrelSO final : public opos::ServiceComObject<TKENOmbrelSO, &kenombrel_members> {
public:
    using ServiceComObject::ServiceComObject;

protected:
    void invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) override;

private:
    // The control object's dispatch given to OpenService: kept, never called.
    com::ComPtr<com::IDispatch> myCODispatch;
};

}  // namespace korvel::kestova
