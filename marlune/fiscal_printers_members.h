#pragma once
// IFiscalPrinters: the published Fiscal Printer interface of the shared table, and the handlers
// of CFiscalPrinters bound to it. One VARIANT per parameter, retval last, each of the declared
// type (the COM layer binds them).
#include <span>
#include <vector>

#include "marlune/fiscal_printers.h"
#include "opos/member_binding.h"
#include "platform/com/typeinfo.h"

namespace korvel::marlune {

using MemberHandler = opos::MemberHandler<CFiscalPrinters>;

// The 85 members in method-table order.
std::vector<com::MemberInfo> fiscal_printers_members();
// The handler of the member at a method-table position (1 = the first); null outside the table.
MemberHandler member_handler(int position);

}  // namespace korvel::marlune
