/*
 * Claims a device by holding an exclusive flock on an open descriptor for as long as fd_ is not
 * negative. acquire keeps the descriptor it locked and release closes it. held_by_anyone makes the
 * same attempt on a descriptor of its own and closes it at once.
 */
#include "platform/opos/claim_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/rtl/paths.h"

namespace korvel::opos {

namespace {

std::string lock_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/korvel/";
    return rtl::state_dir();
}

int open_lock_file(const std::string& device_name) {
    const std::string folder = lock_folder();
    if (!rtl::force_directories(folder)) return -1;
    int fd;
    do {
        // The lock belongs to the open file, so a child program that inherited the descriptor
        // would keep it alive; O_CLOEXEC prevents that. O_NOFOLLOW makes the open fail on a
        // symbolic link.
        fd = ::open(ClaimLock::lock_file(device_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool try_lock(int fd) {
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

}  // namespace

std::string ClaimLock::lock_file(const std::string& device_name) {
    return lock_folder() + "fiscal-printer-" + device_name + ".claim";
}

bool ClaimLock::acquire(const std::string& device_name) {
    if (held()) return true;
    const int fd = open_lock_file(device_name);
    if (fd < 0) return false;
    if (!try_lock(fd)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void ClaimLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the descriptor drops the lock
    fd_ = -1;
}

bool ClaimLock::held_by_anyone(const std::string& device_name) {
    const int fd = open_lock_file(device_name);
    if (fd < 0) return false;
    // A second open of the file conflicts even with a lock of this process, because flock ties
    // locks to each open.
    const bool free = try_lock(fd);
    ::close(fd);
    return !free;
}

}  // namespace korvel::opos
