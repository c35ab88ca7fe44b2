/*
 * Runs COM member calls on the service object and settles what each one returns. The handler runs
 * inside a catch-all; unless the call is a local read, a server found lost or hung afterwards can
 * then replace its answer.
 */
#include "marlune/fiscal_printers_object.h"

#include "marlune/fiscal_printers_members.h"
#include "platform/opos/result_codes.h"

namespace korvel::marlune {

using namespace opos::result_codes;

void FiscalPrintersObject::invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) {
    run_member(member, args, [&](MemberHandler run, opos::ServiceCalls::Kind kind) {
        invoke_guarded(run, member, args);
        // A read that needs no printer may run while a method waits in the adapter: it leaves
        // the adapter alone.
        if (kind == opos::ServiceCalls::Kind::LocalRead) return;
        // Reached after a caught exception too, so the 108 set there can still become 103 when the
        // claim went with the server.
        if (const std::optional<int32_t> instead = so_.noteLostServer()) answer_code(member, args, *instead);
    });
}

void FiscalPrintersObject::answer_code(const com::MemberInfo& member, std::span<com::VARIANT> args, int32_t code) {
    const com::ParamInfo* result = member.retval();
    // A property getter keeps the value it read; its caller finds the code in ResultCode.
    if (result && result->name == "pRC") args.back() = com::VARIANT(code);
}

void FiscalPrintersObject::invoke_guarded(MemberHandler run, const com::MemberInfo& member,
                                          std::span<com::VARIANT> args) {
    try {
        run(so_, args);
    } catch (...) {
        so_.ResultCode = OPOS_E_OFFLINE;
        so_.ResultCodeExtended = 0;
        const com::ParamInfo* result = member.retval();
        if (!result) return;
        // The fallback must fit the declared type. A number getter that throws answers 0, which
        // only ResultCode 108 tells from a real 0.
        if (result->type == com::VT_BSTR)
            args.back() = com::VARIANT(u"[Error]");
        else
            args.back() = com::VARIANT(result->name == "pRC" ? OPOS_E_OFFLINE : 0);
    }
}

}  // namespace korvel::marlune
