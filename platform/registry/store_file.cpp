#include "platform/registry/store_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/registry/atomic_file.h"
#include "platform/registry/file_lines.h"
#include "platform/registry/group_access.h"
#include "platform/registry/indexed_hive.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/read_deadline.h"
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
// A read cut at its deadline is its caller's to tell, with the time-out it had.
void report_once(const StoreError& error) {
    if (dynamic_cast<const StoreReadCut*>(&error)) return;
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

// The sections of a key of a tree and of its subkeys as the file writes them, and how many keys
// of its path the tree holds. Given the depth the tree held before a change, the keys of the
// path that the change added come first, each as a section without values, as a whole file
// would show them.
struct KeyText {
    std::string text;
    size_t depth = 0;
};

KeyText key_text(const KeyNode& root, std::string_view key, const std::string& root_name,
                 std::optional<size_t> held_before = std::nullopt) {
    KeyText out;
    std::string path = root_name;
    const KeyNode* node = &root;
    const std::vector<std::string_view> names = split_key_path(key);
    for (size_t i = 0; i < names.size(); ++i) {
        node = node->child(names[i]);
        if (!node) return out;
        path += '\\' + node->name();
        out.depth = i + 1;
        if (held_before && i >= *held_before && i + 1 < names.size()) out.text += '[' + path + "]\n\n";
    }
    out.text += format_regedit_key(*node, path);
    return out;
}

// The file in with the byte ranges of one key's sections taken out and that key's text put in
// place of the first (at the end, after a blank line, when there is none).
bool splice(int in, const std::vector<ByteRange>& sections, std::string_view key_text, int out) {
    uint64_t at = 0;
    std::string last;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (!copy_bytes(in, at, sections[i].begin, out, last)) return false;
        if (i == 0 && !write_all(out, key_text)) return false;
        at = sections[i].end;
    }
    if (!copy_bytes(in, at, std::nullopt, out, last)) return false;
    if (!sections.empty() || key_text.empty()) return true;
    const std::string_view gap = last.ends_with("\n\n") ? "" : last.ends_with('\n') ? "\n" : "\n\n";
    return write_all(out, gap) && write_all(out, key_text);
}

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
        FileLines lines(file.fd(), path(), read_deadline(), rtl::thread_stop_flag());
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

bool StoreFile::update(std::string_view prefix, const std::function<bool(Hive&)>& change) {
    return reporting([&] { return locked([&] { return rewrite(prefix, change); }); });
}

bool StoreFile::update_key(std::string_view key, const std::function<bool(KeyNode&)>& change) {
    if (split_key_path(key).empty()) throw std::logic_error("a change of the registry root's values is update()");
    return reporting([&] { return locked([&] { return rewrite_key(key, change); }); });
}

bool StoreFile::locked(const std::function<bool()>& change) {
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
    return change();
}

bool StoreFile::rewrite(std::string_view prefix, const std::function<bool(Hive&)>& change) {
    const OpenFile file(::open(path().c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd() < 0 && errno != ENOENT && errno != ENOTDIR)
        throw StoreError(refusal_text("cannot read registry file", path()));
    SectionIndex index;
    if (file.fd() >= 0) {
        FileLines lines(file.fd(), path());
        index = index_regedit(lines, path(), location_.root_name);
    }
    IndexedHive hive(file.fd(), path(), location_.root_name, std::move(index), std::string(prefix));
    if (!change(hive)) return false;
    if (hive.changed() &&
        !write_atomically(path(), [&](int out) { return hive.write(out); }, location_.file_mode))
        throw StoreWriteError(error_text("cannot write registry file", path()), errno);
    return true;
}

bool StoreFile::rewrite_key(std::string_view key, const std::function<bool(KeyNode&)>& change) {
    const OpenFile file(::open(path().c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd() < 0 && errno != ENOENT && errno != ENOTDIR)
        throw StoreError(refusal_text("cannot read registry file", path()));
    KeySubtree old;
    if (file.fd() >= 0) {
        FileLines lines(file.fd(), path());
        old = parse_regedit_subtree(lines, path(), location_.root_name, key);
    } else {
        old.tree = std::make_unique<KeyNode>();
    }
    const KeyText before = key_text(*old.tree, key, location_.root_name);
    if (!change(*old.tree)) return false;
    bool written;
    if (!old.has_header) {
        written = write_atomically(path(), format_regedit(*old.tree, location_.root_name), location_.file_mode);
    } else {
        const std::string after = key_text(*old.tree, key, location_.root_name, before.depth).text;
        if (after == before.text) return true;
        written = write_atomically(
            path(), [&](int out) { return splice(file.fd(), old.sections, after, out); }, location_.file_mode);
    }
    if (!written) throw StoreWriteError(error_text("cannot write registry file", path()), errno);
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
