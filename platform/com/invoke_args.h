#pragma once
// Binding a caller's arguments to a member's parameters, shared by the objects of this process
// and the proxies of objects in other processes.
#include <span>
#include <vector>

#include "platform/com/typeinfo.h"
#include "platform/com/variant.h"

namespace korvel::com {

// The callee's view: one VARIANT per parameter, retval included, each of the declared type. In
// and in-out parameters carry the caller's value, out and retval parameters start empty. A
// by-reference argument of an in-out or out parameter must point at storage of the declared
// type or at a VARIANT.
HRESULT bind_arguments(const MemberInfo& member, std::span<VARIANT> args, std::vector<VARIANT>& values);

// Moves the in-out and out values back through the caller's by-reference arguments (by-value
// ones get nothing back) and the retval into result; values is spent.
HRESULT return_arguments(const MemberInfo& member, std::span<VARIANT> args, std::vector<VARIANT>& values,
                         VARIANT* result);

// An empty value of a type: "" for VT_BSTR, 0 for numbers, false for VT_BOOL.
VARIANT empty_of(VARTYPE vt);

}  // namespace korvel::com
