#pragma once
// The member table of IKENOmbrelSO as data: each member's name, DISPID and parameters, and the
// function that runs it on the service object. One VARIANT per parameter, the Result last, each
// of the declared type (the COM layer binds them).
#include <span>
#include <vector>

#include "kestova/uKestova.h"
#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"

namespace korvel::kestova {

using MemberHandler = void (*)(TKENOmbrelSO& so, std::span<com::VARIANT> args);

// The 88 members in interface order.
std::vector<com::MemberInfo> kenombrel_members();
// The handler of the member at an interface position (1 = the first); null outside the table.
MemberHandler member_handler(int position);
// The five events of IKENOmbrelSOEvents.
std::vector<com::MemberInfo> kenombrel_events();

}  // namespace korvel::kestova
