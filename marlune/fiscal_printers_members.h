#pragma once
// The member table of IFiscalPrinters as data: each member's name, DISPID and parameters, and
// the function that runs it on the service object. One VARIANT per parameter, retval last, each
// of the declared type (the COM layer binds them).
#include <span>
#include <vector>

#include "marlune/fiscal_printers.h"
#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"

namespace korvel::marlune {

using MemberHandler = void (*)(CFiscalPrinters& so, std::span<com::VARIANT> args);

// The 85 members in method-table order.
std::vector<com::MemberInfo> fiscal_printers_members();
// The handler of the member at a method-table position (1 = the first); null outside the table.
MemberHandler member_handler(int position);

}  // namespace korvel::marlune
