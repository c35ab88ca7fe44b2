#pragma once
// The COM object of the coclass FiscalPrinters: IFiscalPrinters over a CFiscalPrinters. Every
// member answers S_OK; the OPOS result travels in the result argument. Nothing a member meets
// (an adapter that throws, a server that failed) leaves it as a failing HRESULT: the
// application gets the offline result instead.
#include "marlune/fiscal_printers.h"
#include "marlune/fiscal_printers_members.h"
#include "opos/service_com_object.h"

namespace korvel::marlune {

class FiscalPrintersObject final : public opos::ServiceComObject<CFiscalPrinters, &fiscal_printers_members> {
public:
    using ServiceComObject::ServiceComObject;

protected:
    void invoke_member(const com::MemberInfo& member, std::span<com::VARIANT> args) override;

private:
    void invoke_guarded(MemberHandler run, const com::MemberInfo& member, std::span<com::VARIANT> args);
    // The member's result code becomes `code` (a member without one keeps its answer).
    static void answer_code(const com::MemberInfo& member, std::span<com::VARIANT> args, int32_t code);
};

}  // namespace korvel::marlune
