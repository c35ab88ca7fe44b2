#include "platform/registry/store_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/registry/regedit_text.h"

namespace korvel::reg {

namespace {

std::string error_text(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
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

class FileLock {
public:
    explicit FileLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0) {
            while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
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

bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string StoreFile::read_text() const {
    const int fd = ::open(path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};
        throw StoreError(error_text("cannot read registry file", path()));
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

std::shared_ptr<const KeyNode> StoreFile::parsed(std::string text) {
    if (!cached_tree_ || text != cached_text_) {
        cached_tree_ = parse_regedit(text, path(), location_.root_name);
        cached_text_ = std::move(text);
    }
    return cached_tree_;
}

std::shared_ptr<const KeyNode> StoreFile::snapshot() {
    std::string text = read_text();
    std::lock_guard guard(mutex_);
    return parsed(std::move(text));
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

void StoreFile::replace_file(const std::string& text) const {
    struct stat st {};
    const mode_t mode = stat(path().c_str(), &st) == 0 ? (st.st_mode & 07777) : location_.file_mode;
    std::string temp = path() + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) throw StoreError(error_text("cannot create a temporary file for", path()));
    int err = 0;
    if (fchmod(fd, mode) != 0 || !write_all(fd, text) || fsync(fd) != 0) err = errno ? errno : EIO;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && rename(temp.c_str(), path().c_str()) != 0) err = errno;
    if (err) {
        unlink(temp.c_str());
        errno = err;
        throw StoreError(error_text("cannot write registry file", path()));
    }
    const int dir_fd = ::open(parent_dir(path()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        fsync(dir_fd);
        ::close(dir_fd);
    }
}

bool StoreFile::update(const std::function<bool(KeyNode&)>& change) {
    if (!may_write()) return false;
    if (!make_dirs(parent_dir(path()), location_.dir_mode)) {
        if (refused(errno)) return false;
        throw StoreError(error_text("cannot create the folder of", path()));
    }
    FileLock lock(path() + ".lock");
    if (!lock.held()) {
        if (refused(errno)) return false;
        throw StoreError(error_text("cannot lock registry file", path()));
    }
    const std::string text = read_text();
    auto tree = parse_regedit(text, path(), location_.root_name);
    if (!change(*tree)) return false;
    std::string new_text = format_regedit(*tree, location_.root_name);
    if (new_text != text) replace_file(new_text);
    std::lock_guard guard(mutex_);
    cached_text_ = std::move(new_text);
    cached_tree_ = std::move(tree);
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
