#pragma once
// The member table of a class's interface, built from its descriptor: a built-in member with the
// parameters the family declares for it, a command member with the parameters of the driver row
// of its name (inputs as [in] BSTR, outputs as [in, out] BSTR, the Integer result as the retval)
// under the interface's spellings.
#include <vector>

#include "automation/class_descriptor.h"
#include "platform/com/typeinfo.h"

namespace korvel::automation {

// The entries are the class's runs of the family's order (family_members.h); a property entry is the
// read or the write of a property of the family (builtin_members.h).
// Throws std::logic_error naming every member that is neither a built-in member nor a row of
// the driver table, every property entry of no such property or a write of a read-only one,
// and every spelling that renames nothing.
std::vector<com::MemberInfo> build_members(const ClassDescriptor& descriptor, const engine::CommandTable& table);

// The interface of a class over its driver's table, built once per descriptor.
const com::InterfaceInfo& interface_of(const ClassDescriptor& descriptor);

}  // namespace korvel::automation
