#pragma once
// IFiscalPrinters: the published Fiscal Printer interface of the shared table, and the handlers
// of CFiscalPrinters bound to it. One VARIANT per parameter, retval last, each of the declared
// type (the COM layer binds them).
#include "marlune/fiscal_printers.h"
#include "opos/member_binding.h"

namespace korvel::marlune {

using MemberHandler = opos::MemberHandler<CFiscalPrinters>;

// The 85 members in method-table order, bound to CFiscalPrinters.
const opos::ServiceMembers<CFiscalPrinters>& fiscal_printers_members();

}  // namespace korvel::marlune
