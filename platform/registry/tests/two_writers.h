#pragma once
// Writes made by another process: `write` in a forked process, and at the same time in this one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace korvel::reg::test {

// `write` in a forked process, waited for.
inline ::testing::AssertionResult wrote_in_another_process(const std::function<bool()>& write) {
    const pid_t child = fork();
    if (child < 0) return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) _exit(write() ? 0 : 1);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "the child was lost";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "a write of the child failed";
    return ::testing::AssertionSuccess();
}

// `write` as "child" in a forked process and as "parent" in this one, at once.
inline ::testing::AssertionResult both_wrote(const std::function<bool(const char* prefix)>& write) {
    const pid_t child = fork();
    if (child < 0) return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) _exit(write("child") ? 0 : 1);
    const bool parent_ok = write("parent");
    int status = 0;
    if (waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "the child was lost";
    if (!parent_ok) return ::testing::AssertionFailure() << "a write of the parent failed";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "a write of the child failed";
    return ::testing::AssertionSuccess();
}

}  // namespace korvel::reg::test
