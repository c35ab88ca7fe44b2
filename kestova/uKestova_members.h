#pragma once
// IKENOmbrelSO: the Kenya form of the shared Fiscal Printer interface table, and the handlers of
// TKENOmbrelSO bound to it. One VARIANT per parameter, the Result last, each of the declared type
// (the COM layer binds them).
#include "kestova/uKestova.h"
#include "opos/member_binding.h"

namespace korvel::kestova {

using MemberHandler = opos::MemberHandler<TKENOmbrelSO>;

// The 88 members in interface order, bound to TKENOmbrelSO.
const opos::ServiceMembers<TKENOmbrelSO>& kenombrel_members();

}  // namespace korvel::kestova
