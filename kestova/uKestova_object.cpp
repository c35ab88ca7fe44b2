#include "kestova/uKestova_object.h"

#include "kestova/uKestova_library.h"
#include "kestova/uKestova_members.h"

namespace korvel::kestova {

namespace {
constexpr int kOpenServicePosition = 9;
}

KENOmbrelSO::KENOmbrelSO(const com::ClassInfo& cls, com::IUnknown* outer)
    : KENOmbrelSO(cls, outer, default_adapter_factory()) {}

KENOmbrelSO::KENOmbrelSO(const com::ClassInfo& cls, com::IUnknown* outer, AdapterFactory factory)
    : AutoObject(cls, outer), so_(std::move(factory)) {}

void KENOmbrelSO::invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) {
    const MemberHandler run = kenombrel_members().handler(member.position);
    if (!run) throw com::ComError(com::DISP_E_MEMBERNOTFOUND, "No such member");
    calls_.run(
        opos::ServiceCalls::kind_of(member.name, args), args,
        [&] {
            // ErrorString tells why the last method failed: a method starts without a reason.
            if (member.name != "GetPropertyNumber" && member.name != "GetPropertyString") so_.ErrorString.clear();
            run(so_, args);
            if (member.position == kOpenServicePosition && so_.bOpen)
                myCODispatch = com::ComPtr<com::IDispatch>(args[2].dispatch());
        },
        [&] { return so_.ResultCode; });
}

}  // namespace korvel::kestova
