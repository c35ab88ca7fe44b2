// The account helper: names and numbers, the process's groups against the account's, and the
// one wording of the advice.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/rtl/accounts.h"

namespace korvel::rtl {
namespace {

constexpr gid_t kNoEntry = 4322;  // a group number that no group entry has

TEST(Accounts, NamesAndNumbers) {
    ASSERT_FALSE(getgrgid(kNoEntry)) << "the test needs a group number without an entry";
    EXPECT_EQ(user_name(0), "root");
    EXPECT_EQ(group_name(0), "root");
    EXPECT_EQ(group_name(kNoEntry), "4322");
    EXPECT_EQ(group_id("root"), gid_t(0));
    EXPECT_EQ(group_id("no-such-group-korvel"), std::nullopt);
    EXPECT_FALSE(account_name().empty());
}

TEST(Accounts, TheProcesssOwnGroupNeedsNoAdvice) {
    EXPECT_TRUE(process_has_group(getegid()));
    EXPECT_EQ(group_standing(getegid()), GroupStanding::Active);
    EXPECT_EQ(group_advice("the device", getegid()), std::nullopt);
    EXPECT_FALSE(process_has_group(kNoEntry));
    EXPECT_EQ(group_advice("the device", kNoEntry), std::nullopt) << "nobody can join a group without an entry";
}

// What a child process made of root with other groups says: the lines it wrote, one per call.
std::vector<std::string> as_root_with(gid_t egid, std::string (*say)()) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (setgroups(0, nullptr) != 0 || setegid(egid) != 0) _exit(2);
        const std::string text = say();
        _exit(write(fds[1], text.data(), text.size()) == ssize_t(text.size()) ? 0 : 3);
    }
    close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {"child failed"};
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

const char* standing_text(GroupStanding standing) {
    switch (standing) {
    case GroupStanding::Active: return "active";
    case GroupStanding::JoinedAfterLogin: return "joined after login";
    case GroupStanding::NotJoined: return "not joined";
    }
    return "?";
}

// A session that lacks root's group (its primary group, so a new login has it) has joined it after
// its login; a group that root is not in is one to join, with the usermod line.
TEST(Accounts, AGroupTheProcessLacks) {
    const auto nogroup = group_id("nogroup");
    if (geteuid() != 0 || account_name() != "root" || !nogroup) GTEST_SKIP() << "needs root and the group nogroup";
    const std::vector<std::string> said = as_root_with(*nogroup, [] {
        const gid_t nogroup = *group_id("nogroup");
        return std::string(standing_text(group_standing(0))) + "\n" + standing_text(group_standing(nogroup)) + "\n" +
               standing_text(group_standing(kNoEntry)) + "\n" +
               group_advice("the device", nogroup).value_or("none") + "\n" +
               group_advice("the device", 0).value_or("none") + "\n";
    });
    const std::vector<std::string> expected{"joined after login", "active", "not joined", "none", "none"};
    EXPECT_EQ(said, expected);

    const std::vector<std::string> outside = as_root_with(0, [] {
        return group_advice("/var/lib/korvel/registry", *group_id("nogroup")).value_or("none") + "\n";
    });
    EXPECT_EQ(outside, std::vector<std::string>{"/var/lib/korvel/registry belongs to group nogroup: add this account "
                                                "to it (sudo usermod -aG nogroup root) and log in again"});
}

}  // namespace
}  // namespace korvel::rtl
