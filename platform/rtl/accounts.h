#pragma once
// The account this process runs as and its groups, for the advice a program gives when a file or
// device is refused because of a group. Lookups are reentrant (the _r forms), so two threads that
// fail at once never share a static buffer.
//
// "Joined after this login" compares the account's groups as a new login would get them
// (getgrouplist, which asks every group source of the name service: /etc/group, LDAP, sssd) with
// the groups this process has: a group in the first and not in the second counts after the next
// login only.
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace korvel::rtl {

// The name of the effective user: its account entry, else $USER, else "USER".
std::string account_name();
// The name of a user or group, or its number when it has no entry.
std::string user_name(uid_t uid);
std::string group_name(gid_t gid);
// The number of a group name; nothing for a name without an entry.
std::optional<gid_t> group_id(const std::string& name);

// Whether the process has the group now: its effective group or one of its supplementary groups.
bool process_has_group(gid_t gid);
// Whether a new login of the effective user would get the group.
bool account_has_group(gid_t gid);

enum class GroupStanding { Active, JoinedAfterLogin, NotJoined };
GroupStanding group_standing(gid_t gid);

// What to do about `subject` ("the device", a path) that belongs to group `gid`, in one wording
// for every program:
//   "<subject> belongs to group G: add this account to it (sudo usermod -aG G alice) and log in again"
//   "<subject> belongs to group G, which this account joined after this session began: log in
//    again (or run `newgrp G`)"
// Nothing when the process has the group already (joining will not help), for root's group and
// for a group number without an entry (nobody can join it).
std::optional<std::string> group_advice(std::string_view subject, gid_t gid);

}  // namespace korvel::rtl
