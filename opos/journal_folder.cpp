#include "opos/journal_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/registry/registry.h"

namespace korvel::opos {

namespace {

namespace fs = std::filesystem;

constexpr mode_t kJournalFolderMode = S_ISGID | S_IRWXU | S_IRWXG;

// The group of the machine store's file, or of its folder while the file does not exist yet.
std::optional<gid_t> store_group() {
    const fs::path store = reg::store_file(reg::Root::LocalMachine);
    for (const fs::path& path : {store, store.parent_path()}) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) return st.st_gid;
    }
    return std::nullopt;
}

bool is_folder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// One new folder: the mode is set after mkdir, which the process's umask would narrow. Where the
// folder cannot be given the store's group it stays this user's alone.
bool make_folder(const fs::path& path, std::optional<gid_t> group) {
    if (::mkdir(path.c_str(), S_IRWXU) != 0) return is_folder(path);
    const bool grouped = group && ::chown(path.c_str(), static_cast<uid_t>(-1), *group) == 0;
    return ::chmod(path.c_str(), grouped ? kJournalFolderMode : S_IRWXU) == 0;
}

}  // namespace

bool make_journal_folder(const std::string& path) {
    const fs::path folder = fs::path(path).lexically_normal();
    if (!folder.is_absolute()) return false;
    if (is_folder(folder)) return true;
    const std::optional<gid_t> group = store_group();
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (!is_folder(made) && !make_folder(made, group)) return false;
    }
    return is_folder(folder);
}

}  // namespace korvel::opos
