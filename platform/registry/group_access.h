#pragma once
// A store that this process may not open because the group that owns it is one the account
// joined after the process began: /etc/group lists the account, but the process's groups are
// those of its login, so the membership counts only after a new login.
#include <optional>
#include <string>

namespace korvel::reg {

// For a store file whose own group or whose folder's group is such a group (and grants access
// that others lack): which group, of which path, and the fix; nothing for any other cause.
std::optional<std::string> inactive_group_advice(const std::string& store_path);

}  // namespace korvel::reg
