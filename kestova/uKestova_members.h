#pragma once
// IKENOmbrelSO: the Kenya form of the shared Fiscal Printer interface table, and the handlers of
// TKENOmbrelSO bound to it. One VARIANT per parameter, the Result last, each of the declared type
// (the COM layer binds them).
#include <span>
#include <vector>

#include "kestova/uKestova.h"
#include "opos/member_binding.h"
#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"

namespace korvel::kestova {

using MemberHandler = opos::MemberHandler<TKENOmbrelSO>;

// The 88 members in interface order.
std::vector<com::MemberInfo> kenombrel_members();
// The handler of the member at an interface position (1 = the first); null outside the table.
MemberHandler member_handler(int position);
// The five events of IKENOmbrelSOEvents.
std::vector<com::MemberInfo> kenombrel_events();

}  // namespace korvel::kestova
