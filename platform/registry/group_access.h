#pragma once
// A store that this process may not open because of the group that owns it: the account is not
// in that group, or joined it after this session began (its process's groups are those of its
// login, so the membership counts only after a new login).
#include <optional>
#include <string>

namespace korvel::reg {

// For a store file whose own group or whose folder's group grants access that others lack and
// that this process does not have: which path, which group, and the fix (platform/rtl/accounts.h
// words it); nothing for any other cause.
std::optional<std::string> group_advice(const std::string& store_path);

}  // namespace korvel::reg
