/*
 * Runs each COM member call through its bound handler on the wrapped service object, with one
 * extra step after OpenService.
 */
#include "kestova/uKestova_object.h"

#include "kestova/uKestova_members.h"

namespace korvel::kestova {

namespace {
constexpr int kOpenServicePosition = 9;
}

void KENOmbrelSO::invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) {
    run_member(member, args, [&](MemberHandler run, opos::ServiceCalls::Kind) {
        run(so_, args);
        // Tested after the run, since OpenService itself sets bOpen; args[2] is its third
        // argument.
        if (member.position == kOpenServicePosition && so_.bOpen)
            myCODispatch = com::ComPtr<com::IDispatch>(args[2].dispatch());
    });
}

}  // namespace korvel::kestova
