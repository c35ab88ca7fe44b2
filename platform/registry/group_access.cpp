#include "platform/registry/group_access.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace korvel::reg {

namespace {

bool process_has_group(gid_t gid) {
    if (gid == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? static_cast<size_t>(count) : 0);
    const int got = ::getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<size_t>(i)] == gid) return true;
    return false;
}

bool account_joined(const struct group& g) {
    const struct passwd* account = ::getpwuid(::geteuid());
    if (!account) return false;
    if (account->pw_gid == g.gr_gid) return true;
    for (char** member = g.gr_mem; member && *member; ++member)
        if (std::strcmp(*member, account->pw_name) == 0) return true;
    return false;
}

std::optional<std::string> advice_for(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    const mode_t group_bits = (st.st_mode >> 3) & 07;
    const mode_t other_bits = st.st_mode & 07;
    if ((group_bits & ~other_bits) == 0 || process_has_group(st.st_gid)) return std::nullopt;
    const struct group* g = ::getgrgid(st.st_gid);
    if (!g || !account_joined(*g)) return std::nullopt;
    const std::string name = g->gr_name;
    return "the group " + name + " of " + path + " is not active in this session (the account joined it after " +
           "logging in): log in again (or run `newgrp " + name + "`)";
}

}  // namespace

std::optional<std::string> inactive_group_advice(const std::string& store_path) {
    if (auto advice = advice_for(store_path)) return advice;
    const size_t cut = store_path.find_last_of('/');
    if (cut == std::string::npos || cut == 0) return std::nullopt;
    return advice_for(store_path.substr(0, cut));
}

}  // namespace korvel::reg
