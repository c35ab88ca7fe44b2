/*
 * Replaces a file by filling a temporary beside it, syncing it and renaming it into place; sharing
 * the folder keeps the rename on one file system. The text overload of write_atomically passes
 * write_all to the one that takes a writer, which handles mode, errors and clean-up. copy_bytes
 * lets such a writer carry over ranges of an old file. remove_temporaries finds leftovers by the
 * same mark and length that the temporaries are named with.
 */
#include "platform/registry/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace korvel::reg {

namespace {

// "<name>.tmp-XXXXXX": mkstemp fills in the six characters with letters and digits.
constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kRandomChars = 6;

// "a.reg" gives ".", "/a.reg" gives "/" and "/x/a.reg" gives "/x".
std::string folder_of(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

std::string name_of(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// For the target "a.reg" the length must be 5 + 5 + 6 = 16, as in "a.reg.tmp-Ab12Cd". The exact
// length also keeps the substr calls below in range.
bool is_temporary_name(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + kTempMark.size() + kRandomChars) return false;
    if (name.substr(0, target.size()) != target || name.substr(target.size(), kTempMark.size()) != kTempMark)
        return false;
    const std::string_view random = name.substr(target.size() + kTempMark.size());
    return std::all_of(random.begin(), random.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The replaced file's owner and group where the process may set them (root may, an owner may
// keep a group it belongs to): the group of the machine store is how its readers get in.
// A process that may not leaves the temporary its own, as a new file would be.
bool keep_owner(int fd, const struct stat& old) {
    return fchown(fd, old.st_uid, old.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    ::close(fd);
}

}  // namespace

bool write_all(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write that takes nothing sets no errno, and trying again could loop forever.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool copy_bytes(int in, uint64_t from, std::optional<uint64_t> to, int out, std::string& last) {
    char block[65536];
    while (!to || from < *to) {
        const size_t want = to ? static_cast<size_t>(std::min<uint64_t>(sizeof block, *to - from)) : sizeof block;
        const ssize_t n = ::pread(in, block, want, static_cast<off_t>(from));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            if (!to) return true;
            errno = EIO;   // the file is shorter than it was a moment ago
            return false;
        }
        const std::string_view got(block, static_cast<size_t>(n));
        if (!write_all(out, got)) return false;
        // A one-byte block must not lose the byte before it: "a\n" followed by "\n" leaves "\n\n".
        last += got.substr(got.size() > 2 ? got.size() - 2 : 0);
        if (last.size() > 2) last.erase(0, last.size() - 2);
        from += static_cast<uint64_t>(n);
    }
    return true;
}

bool write_atomically(const std::string& path, std::string_view text, mode_t new_mode) {
    return write_atomically(path, [text](int fd) { return write_all(fd, text); }, new_mode);
}

bool write_atomically(const std::string& path, const std::function<bool(int fd)>& write, mode_t new_mode) {
    struct stat old {};
    // lstat does not follow a symlink, so a link fails S_ISREG and its target's mode and owner are
    // not taken over.
    const bool replaces_file = lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    std::string temp = path + std::string(kTempMark) + std::string(kRandomChars, 'X');
    const int fd = mkostemp(temp.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    if (replaces_file) keep_owner(fd, old);
    int err = 0;
    // fchmod comes after keep_owner because a change of owner can clear the set-user-ID and
    // set-group-ID bits. The sync comes before the rename, so that a crash does not leave the name
    // on text that never reached the disk.
    if (fchmod(fd, replaces_file ? (old.st_mode & 07777) : new_mode) != 0 || !write(fd) || fsync(fd) != 0)
        err = errno ? errno : EIO;
    // close can report a write error too; an earlier error wins.
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err) {
        // unlink may overwrite errno, so the first error is put back after it.
        unlink(temp.c_str());
        errno = err;
        return false;
    }
    // Makes the rename itself last through a crash. A failure here is not reported, as the new
    // file is already in place.
    sync_folder(folder_of(path));
    return true;
}

void remove_temporaries(const std::string& path) {
    DIR* dir = opendir(folder_of(path).c_str());
    if (!dir) return;
    const std::string target = name_of(path);
    while (const dirent* entry = readdir(dir))
        if (is_temporary_name(entry->d_name, target)) unlinkat(dirfd(dir), entry->d_name, 0);
    closedir(dir);
}

}  // namespace korvel::reg
