/*
 * Turns user and group numbers into names and back, and works out what to tell someone whose
 * access hinges on a group. The entry lookups go through look_up, which does the retrying while
 * its caller owns the buffer, so results are copied out as strings or numbers before that buffer
 * goes. group_advice sits on top: it needs a group entry, then group_standing asks the running
 * process first and the account's own list second. No state is kept here between calls.
 */
#include "platform/rtl/accounts.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace korvel::rtl {

namespace {

// Calls a getXXX_r lookup with a buffer that grows while the entry does not fit; the entry's
// fields point into `buffer`. False when there is no entry or the lookup failed.
template <typename Entry, typename Lookup>
bool look_up(Entry& entry, std::vector<char>& buffer, Lookup lookup) {
    buffer.resize(1024);
    for (;;) {
        Entry* found = nullptr;
        const int error = lookup(&entry, buffer.data(), buffer.size(), &found);
        // Doubles from 1024 up to 1048576 bytes; an entry that does not fit even then ends as a
        // failed lookup instead of growing without bound.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // The _r calls can report a missing entry as error 0 with a null result, so both have to
        // be checked.
        return error == 0 && found != nullptr;
    }
}

struct Account {
    std::string name;
    gid_t primary_group = 0;
};

std::optional<Account> effective_account() {
    passwd entry{};
    std::vector<char> buffer;
    const uid_t uid = ::geteuid();
    if (!look_up(entry, buffer, [&](passwd* e, char* b, size_t n, passwd** r) { return ::getpwuid_r(uid, e, b, n, r); }))
        return std::nullopt;
    // Account copies the name, because entry.pw_name points into buffer, which is gone after the
    // return.
    return Account{entry.pw_name, entry.pw_gid};
}

std::optional<std::string> group_entry_name(gid_t gid) {
    group entry{};
    std::vector<char> buffer;
    if (look_up(entry, buffer, [&](group* e, char* b, size_t n, group** r) { return ::getgrgid_r(gid, e, b, n, r); }))
        return entry.gr_name;
    return std::nullopt;
}

}  // namespace

std::string account_name() {
    if (const auto account = effective_account()) return account->name;
    const char* user = std::getenv("USER");
    return user && *user ? user : "USER";
}

std::string user_name(uid_t uid) {
    passwd entry{};
    std::vector<char> buffer;
    if (look_up(entry, buffer, [&](passwd* e, char* b, size_t n, passwd** r) { return ::getpwuid_r(uid, e, b, n, r); }))
        return entry.pw_name;
    return std::to_string(uid);
}

std::string group_name(gid_t gid) { return group_entry_name(gid).value_or(std::to_string(gid)); }

std::optional<gid_t> group_id(const std::string& name) {
    group entry{};
    std::vector<char> buffer;
    if (look_up(entry, buffer,
                [&](group* e, char* b, size_t n, group** r) { return ::getgrnam_r(name.c_str(), e, b, n, r); }))
        return entry.gr_gid;
    return std::nullopt;
}

bool process_has_group(gid_t gid) {
    // POSIX leaves open whether getgroups includes the effective group, so it is compared on its
    // own.
    if (gid == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    // Goes by the second call's count: the list may have shrunk in between, and if it grew the
    // call fails with -1 and the answer is false.
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

bool account_has_group(gid_t gid) {
    const auto account = effective_account();
    if (!account) return false;
    int count = 64;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    while (::getgrouplist(account->name.c_str(), account->primary_group, groups.data(), &count) < 0) {
        // glibc tells the number needed; grow anyway where it does not.
        if (count <= static_cast<int>(groups.size())) count = static_cast<int>(groups.size()) * 2;
        // Bounds the retries: a list that would need more than 65536 places counts as not having
        // the group.
        if (count > 65536) return false;
        groups.resize(static_cast<size_t>(count));
    }
    // Cuts the unused tail, whose zeros would otherwise pass for group 0.
    groups.resize(static_cast<size_t>(count));
    return std::find(groups.begin(), groups.end(), gid) != groups.end();
}

GroupStanding group_standing(gid_t gid) {
    if (process_has_group(gid)) return GroupStanding::Active;
    return account_has_group(gid) ? GroupStanding::JoinedAfterLogin : GroupStanding::NotJoined;
}

std::optional<std::string> group_advice(std::string_view subject, gid_t gid) {
    const auto entry = group_entry_name(gid);
    if (gid == 0 || !entry) return std::nullopt;
    const std::string& name = *entry;
    const std::string belongs = std::string(subject) + " belongs to group " + name;
    switch (group_standing(gid)) {
    case GroupStanding::Active: return std::nullopt;
    case GroupStanding::JoinedAfterLogin:
        return belongs + ", which this account joined after this session began: log in again (or run `newgrp " +
               name + "`)";
    case GroupStanding::NotJoined: break;
    }
    return belongs + ": add this account to it (sudo usermod -aG " + name + " " + account_name() + ") and log in again";
}

}  // namespace korvel::rtl
