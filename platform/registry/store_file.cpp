#include "platform/registry/store_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "platform/registry/atomic_file.h"
#include "platform/registry/group_access.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/regedit_text.h"

namespace korvel::reg {

namespace {

std::string error_text(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// A refused open, with the fix when it is a group the account has not logged in with yet.
std::string refusal_text(const std::string& what, const std::string& path) {
    std::string text = error_text(what, path);
    if (errno == EACCES)
        if (const auto advice = group_advice(path)) text += "; " + *advice;
    return text;
}

bool refused(int err) { return err == EACCES || err == EPERM || err == EROFS; }

std::string parent_dir(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

bool can_write(const std::string& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// Creates missing folders of a path; false when the process may not.
bool make_dirs(const std::string& dir, mode_t mode) {
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    const std::string parent = parent_dir(dir);
    if (parent != dir && !make_dirs(parent, mode)) return false;
    return mkdir(dir.c_str(), mode) == 0 || errno == EEXIST;
}

// flock on the store's lock file, opened without following a symlink: one planted at its name
// would have the writer create or lock a file elsewhere.
class FileLock {
public:
    enum class Mode { Wait, TryExisting };

    FileLock(const std::string& path, Mode mode)
        : fd_(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | (mode == Mode::Wait ? O_CREAT : 0), 0644)) {
        if (fd_ < 0) return;
        const int operation = mode == Mode::Wait ? LOCK_EX : LOCK_EX | LOCK_NB;
        int result;
        while ((result = flock(fd_, operation)) != 0 && errno == EINTR) {}
        if (result != 0) {
            const int err = errno;
            ::close(fd_);
            fd_ = -1;
            errno = err;
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// Every lookup of a process meets a broken store again; its cause goes to standard error once.
void report_once(const StoreError& error) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard guard(mutex);
    if (reported.insert(error.what()).second)
        std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, error.what());
}

template <typename Access>
auto reporting(Access access) {
    try {
        return access();
    } catch (const StoreError& error) {
        report_once(error);
        throw;
    }
}

}  // namespace

std::string StoreFile::read_text() const {
    const int fd = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        throw StoreError(refusal_text("cannot read registry file", path()));
    }
    std::string text;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string message = error_text("cannot read registry file", path());
            ::close(fd);
            throw StoreError(message);
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

namespace {

// The lines of an open file, read a block at a time, so that a large file never sits in memory.
class FileLines : public LineSource {
public:
    FileLines(int fd, const std::string& path) : fd_(fd), path_(path) {}

    bool next(std::string_view& line) override {
        for (;;) {
            const size_t end = buffer_.find('\n', start_);
            if (end != std::string::npos) {
                line = std::string_view(buffer_).substr(start_, end - start_);
                start_ = end + 1;
                return true;
            }
            if (at_end_) {
                if (start_ >= buffer_.size()) return false;
                line = std::string_view(buffer_).substr(start_);
                start_ = buffer_.size();
                return true;
            }
            buffer_.erase(0, start_);
            start_ = 0;
            fill();
        }
    }

private:
    void fill() {
        char block[65536];
        ssize_t n;
        do n = ::read(fd_, block, sizeof block);
        while (n < 0 && errno == EINTR);
        if (n < 0) throw StoreError(error_text("cannot read registry file", path_));
        if (n == 0) at_end_ = true;
        else buffer_.append(block, static_cast<size_t>(n));
    }

    int fd_;
    const std::string& path_;
    std::string buffer_;
    size_t start_ = 0;
    bool at_end_ = false;
};

// What tells one state of the file from the next: a replace is a new file, an edit in place
// changes its size or its times.
StoreFile::Identity identity_of(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec,
            st.st_ctim.tv_nsec};
}

class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::shared_ptr<const KeyNode> StoreFile::snapshot(std::string_view key) {
    return reporting([&]() -> std::shared_ptr<const KeyNode> {
        sweep_at_open();
        const OpenFile file(::open(path().c_str(), O_RDONLY | O_CLOEXEC));
        if (file.fd() < 0) {
            if (errno == ENOENT || errno == ENOTDIR) return std::make_shared<const KeyNode>();
            throw StoreError(refusal_text("cannot read registry file", path()));
        }
        struct stat st {};
        if (fstat(file.fd(), &st) != 0) throw StoreError(error_text("cannot read registry file", path()));
        std::string folded;
        for (std::string_view name : split_key_path(key)) folded += fold_name(name) + '\\';
        const Identity now = identity_of(st);
        {
            std::lock_guard guard(mutex_);
            if (cached_identity_ != now) {
                cached_keys_.clear();
                cached_identity_ = now;
            }
            if (const auto it = cached_keys_.find(folded); it != cached_keys_.end()) return it->second;
        }
        FileLines lines(file.fd(), path());
        std::shared_ptr<const KeyNode> tree = parse_regedit_key(lines, path(), location_.root_name, key);
        std::lock_guard guard(mutex_);
        if (cached_identity_ == now) cached_keys_.emplace(folded, tree);
        return tree;
    });
}

bool StoreFile::may_write() const {
    struct stat st {};
    if (stat(path().c_str(), &st) == 0) {
        if ((st.st_mode & 0222) == 0 || !can_write(path())) return false;
    }
    // The nearest existing folder must take the temporary file (or the folders still missing).
    std::string dir = parent_dir(path());
    while (stat(dir.c_str(), &st) != 0 && dir != "/" && dir != ".") dir = parent_dir(dir);
    return can_write(dir);
}

std::string StoreFile::lock_path() const { return path() + ".lock"; }

void StoreFile::remove_stale_temporaries() {
    remove_temporaries(path());
    swept_ = true;
}

void StoreFile::sweep_at_open() {
    if (swept_ || tried_sweep_at_open_.exchange(true) || !may_write()) return;
    // A writer holding the lock now is alive; the first update sweeps under its own lock then.
    FileLock lock(lock_path(), FileLock::Mode::TryExisting);
    if (lock.held()) remove_stale_temporaries();
}

bool StoreFile::update(const std::function<bool(KeyNode&)>& change) {
    return reporting([&] { return locked_update(change); });
}

bool StoreFile::locked_update(const std::function<bool(KeyNode&)>& change) {
    if (!may_write()) return false;
    if (!make_dirs(parent_dir(path()), location_.dir_mode)) {
        if (refused(errno)) return false;
        throw StoreWriteError(error_text("cannot create the folder of", path()), errno);
    }
    FileLock lock(lock_path(), FileLock::Mode::Wait);
    if (!lock.held()) {
        if (refused(errno)) return false;
        throw StoreWriteError(error_text("cannot lock registry file", path()), errno);
    }
    if (!swept_) remove_stale_temporaries();
    const std::string text = read_text();
    auto tree = parse_regedit(text, path(), location_.root_name);
    if (!change(*tree)) return false;
    std::string new_text = format_regedit(*tree, location_.root_name);
    if (new_text != text && !write_atomically(path(), new_text, location_.file_mode))
        throw StoreWriteError(error_text("cannot write registry file", path()), errno);
    return true;
}

StoreFile& store_at(const StoreLocation& location) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<StoreFile>> stores;
    std::lock_guard guard(mutex);
    auto& store = stores[location.path];
    if (!store) store = std::make_unique<StoreFile>(location);
    return *store;
}

}  // namespace korvel::reg
