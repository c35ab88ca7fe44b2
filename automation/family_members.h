#pragma once
// A class's interface entries, expanded from its runs of the family's order.
#include <span>
#include <vector>

#include "automation/class_descriptor.h"

namespace korvel::automation {

// The entries in position order. Throws std::logic_error naming a run's end that is no family
// entry, a run that ends before it starts, the entry of a failure shape that is not in the
// layout, or DISPIDs that do not begin at position 1.
std::vector<MemberRow> family_members(const MemberLayout& layout);

// The entries of a class, expanded once per descriptor.
std::span<const MemberRow> member_rows(const ClassDescriptor& descriptor);

}  // namespace korvel::automation
