/*
 * Keeps the claim of a device as an flock on a file per device name, and words what a waiting
 * claim tells the person at the till. ClaimLock takes, tests and drops the lock, and finds its
 * holder through /proc/locks. ClaimNotes is fed the outcome of each attempt, keeps the latest
 * cause for reason() and writes a line when there is something new to tell.
 */
#include "opos/claim_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/registry/registry.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/paths.h"

namespace korvel::opos {

namespace {

std::string lock_folder() {
    // An empty XDG_RUNTIME_DIR counts as unset. Programs that resolve different folders lock
    // different files and so do not exclude each other.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return std::string(runtime) + "/korvel/";
    return rtl::state_dir();
}

int open_lock_file(const std::string& device_name) {
    const std::string folder = lock_folder();
    if (!rtl::force_directories(folder)) return -1;
    int fd;
    do {
        // O_CLOEXEC matters to the claim: a program started by exec would otherwise inherit the
        // descriptor and keep the lock after this process had closed its own.
        fd = ::open(ClaimLock::lock_file(device_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool try_lock(int fd) {
    int rc;
    do {
        // LOCK_NB makes a lock held elsewhere fail at once; only an interrupted call is repeated.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// The process of the FLOCK entry of /proc/locks on that file ("1: FLOCK  ADVISORY  WRITE 4242
// 08:02:131 0 EOF": the device as major:minor in hexadecimal, then the inode).
std::optional<pid_t> flock_holder(const struct stat& file) {
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, id;
        long pid = 0;
        if (!(fields >> number >> kind)) continue;
        if (kind == "->") continue;   // a process waiting for the lock, not holding it
        if (kind != "FLOCK" || !(fields >> advisory >> mode >> pid >> id)) continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        // "08:02:131" gives major 8, minor 2 and inode 131. The device has to match as well, since
        // inode numbers repeat across file systems.
        if (std::sscanf(id.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3) continue;
        if (inode == file.st_ino && makedev(major, minor) == file.st_dev && pid > 0) return static_cast<pid_t>(pid);
    }
    return std::nullopt;
}

// " (a file of 120 MiB, read through for the one key)": why reading one key took long; nothing
// when the file cannot be seen.
std::string store_size(const std::string& store) {
    struct stat st {};
    if (::stat(store.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const auto bytes = static_cast<uint64_t>(st.st_size);
    // Whole MiB are rounded down: 1,500,000 bytes read "1 MiB", while 1,000,000 stay in bytes.
    const std::string size =
        bytes >= (uint64_t{1} << 20) ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
    return " (a file of " + size + ", read through for the one key)";
}

// Empty when the process has ended or its entry cannot be read; holder() then falls back to the
// owner of the lock file.
std::string process_name(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

}  // namespace

std::string ClaimLock::holder(const std::string& device_name) {
    struct stat file{};
    if (::stat(lock_file(device_name).c_str(), &file) != 0) return "another account";
    if (const std::optional<pid_t> pid = flock_holder(file)) {
        const std::string name = process_name(*pid);
        if (!name.empty()) return "process " + std::to_string(*pid) + " (" + name + ")";
    }
    // The kernel's table may not show the holder (it let go a moment ago, or it is in another
    // process namespace); the lock file lives in this account's own folder, so its owner tells.
    return file.st_uid == ::geteuid() ? "another program of this account" : "another account";
}

std::string ClaimLock::lock_file(const std::string& device_name) {
    return lock_folder() + "fiscal-printer-" + device_name + ".claim";
}

bool ClaimLock::acquire(const std::string& device_name) {
    // The name is not compared here: an object carries one claim at a time, so release() comes
    // before a claim of another device.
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

// Tries the lock on a descriptor of its own and gives it up on closing. An flock belongs to the
// open file, so a claim of this same process conflicts too. A lock file that cannot be opened
// counts as not held.
bool ClaimLock::held_by_anyone(const std::string& device_name) {
    const int fd = open_lock_file(device_name);
    if (fd < 0) return false;
    const bool free = try_lock(fd);
    ::close(fd);
    return !free;
}

std::string claim_timeout_refusal(const std::string& device_name, int32_t timeout) {
    return device_name + ": ClaimDevice was given the time-out " + std::to_string(timeout) +
           "; give it the milliseconds to wait for the printer (more than 0), or -1 to wait until it answers";
}

ClaimNotes::ClaimNotes(std::string device_name, bool waits_for_ever, Writer write)
    : device_(std::move(device_name)), waits_for_ever_(waits_for_ever), write_(std::move(write)) {}

void ClaimNotes::tell(const std::string& text) {
    std::string line = device_ + ": " + text;
    // The remark about the missing time-out goes with the first line only.
    if (waits_for_ever_ && !told_waiting_) {
        line += "; the claim has no time-out (-1) and waits until this is mended";
        told_waiting_ = true;
    }
    write_(line);
}

void ClaimNotes::held_elsewhere() {
    // The latest attempt did not get as far as the printer, so timed_out() must not report an
    // earlier silence.
    silent_.reset();
    if (holder_.empty()) holder_ = ClaimLock::holder(device_);
    reason_ = device_ + ": claimed by " + holder_;
    if (told_held_) return;
    told_held_ = true;
    told_waiting_ = true;   // the line says how long the claim waits
    tell("claimed by " + holder_ + "; this claim waits for it to be released" +
         (waits_for_ever_ ? " (it has no time-out)" : " until its time-out"));
}

void ClaimNotes::port_refused(const std::string& reason) {
    silent_.reset();
    reason_ = device_ + ": " + reason;
    // A reason repeated by the next attempts is written once; no_answer() clears last_reason_, so
    // a refusal that comes back after a silent printer is told again.
    if (reason == last_reason_) return;
    last_reason_ = reason;
    tell(reason);
}

void ClaimNotes::no_answer(const std::string& line) {
    reason_ = device_ + ": " + line;
    last_reason_.clear();
    // With a time-out the line is only kept, for timed_out() to tell if no later attempt replaces
    // it; without one, it is told now, once until the cause changes.
    if (!waits_for_ever_) {
        silent_ = line;
        return;
    }
    if (silent_ == line) return;
    silent_ = line;
    tell(line);
}

void ClaimNotes::timed_out() {
    if (silent_) tell(*silent_);
}

bool ClaimNotes::settings_read_too_late(uint64_t started_ms, const std::optional<uint64_t>& deadline) {
    const uint64_t now = rtl::clock().now_ms();
    // Reaching the deadline exactly counts as too late.
    if (!deadline || now < *deadline) return false;
    // An earlier attempt's cause spent the time-out; the read only came after it.
    if (!reason_.empty()) return true;
    silent_.reset();
    const std::string store = reg::store_file(reg::Root::LocalMachine);
    reason_ = device_ + ": reading the device settings from the registry store " + store + " took " +
              std::to_string(now - started_ms) + " ms and used up the claim's time-out" + store_size(store) +
              "; the printer was not tried. Give the claim a longer time-out, or keep the store to the keys its "
              "programs use";
    // tell() puts the device name in front again, so the name and the ": " after it are cut off:
    // 18 characters for a name of 16.
    tell(reason_.substr(device_.size() + 2));
    return true;
}

}  // namespace korvel::opos
