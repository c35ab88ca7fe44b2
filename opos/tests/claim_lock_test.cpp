// Who holds a device's claim, in words a person can act on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "opos/claim_lock.h"

namespace korvel::opos {
namespace {

std::string this_program() {
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

TEST(ClaimLock, TheHolderIsNamedByProcessOrElseByAccount) {
    const std::string device = "ClaimLockTest" + std::to_string(::getpid());
    {
        ClaimLock lock;
        ASSERT_TRUE(lock.acquire(device));
        EXPECT_EQ(ClaimLock::holder(device), "process " + std::to_string(::getpid()) + " (" + this_program() + ")");
    }
    // The kernel no longer shows a holder (one that let go a moment ago): the lock file is this
    // account's, so the holder was a program of this account.
    EXPECT_EQ(ClaimLock::holder(device), "another program of this account");
    ::unlink(ClaimLock::lock_file(device).c_str());
}

}  // namespace
}  // namespace korvel::opos
