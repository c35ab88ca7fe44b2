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
    : ServiceComObject(cls, outer, kenombrel_members(), std::move(factory)) {}

void KENOmbrelSO::invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) {
    run_member(member, args, [&](MemberHandler run, opos::ServiceCalls::Kind) {
        run(so_, args);
        if (member.position == kOpenServicePosition && so_.bOpen)
            myCODispatch = com::ComPtr<com::IDispatch>(args[2].dispatch());
    });
}

}  // namespace korvel::kestova
