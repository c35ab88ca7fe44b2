#pragma once
// One registry file on disk: cached reads and locked read-modify-write with atomic replace.
#include <sys/types.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/registry/key_tree.h"

namespace korvel::reg {

struct StoreLocation {
    std::string path;
    std::string root_name;     // "HKEY_LOCAL_MACHINE" or "HKEY_CURRENT_USER"
    mode_t file_mode;          // for a new file; a replaced file keeps its mode
    mode_t dir_mode;           // for missing folders
};

class StoreFile {
public:
    explicit StoreFile(StoreLocation location) : location_(std::move(location)) {}

    const std::string& path() const { return location_.path; }

    // One key as the file holds it now: the key with its values, the keys on its path and the
    // names of its subkeys (a missing file is an empty tree). The file is read line by line and
    // only that key is kept, so a store full of other devices' values costs time, not memory;
    // the tree is kept until the file changes. Throws StoreError.
    // Each distinct StoreError of a process is also written once to standard error, with the
    // file and the cause, since most callers take a broken store for a missing value.
    std::shared_ptr<const KeyNode> snapshot(std::string_view key);

    struct Identity {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = -1;
        time_t mtime = 0;
        long mtime_ns = 0;
        time_t ctime = 0;
        long ctime_ns = 0;
        bool operator==(const Identity&) const = default;
    };

    // Whether this process may replace the file: the file (if any) and its folder are writable,
    // and the file has some write permission bit (a file with none is read-only for everyone,
    // root included).
    bool may_write() const;

    // Under the file lock: re-reads the file, lets change() modify its keys through a hive (paths
    // given to it get `prefix` in front) and, when it returns true and the text differs, writes a
    // temporary file, syncs it and renames it over the file: the sections of the keys it left
    // alone as they stand, so that memory stays with the keys it touched (IndexedHive). The first
    // update of the process first removes the temporaries that dead writers left. False when
    // change() declines or the process may not write here. Throws StoreError for a malformed
    // file (left as it is), a lock file that is a symlink, or a failed write.
    bool update(std::string_view prefix, const std::function<bool(Hive&)>& change);

    // The same for a change of one key (not the root) and its subkeys alone: the tree that
    // change() gets holds that key with its whole subtree and the keys on its path, nothing else
    // of the file. When the key's text differs, the file is written anew with every other section
    // copied as it stands and the key's sections in place of its first one (at the end for a new
    // key).
    bool update_key(std::string_view key, const std::function<bool(KeyNode&)>& change);

private:
    // Takes the file lock for a change (the folders made, the dead writers' temporaries gone)
    // and runs it; false when the process may not write here.
    bool locked(const std::function<bool()>& change);
    bool rewrite(std::string_view prefix, const std::function<bool(Hive&)>& change);
    bool rewrite_key(std::string_view key, const std::function<bool(KeyNode&)>& change);
    std::string lock_path() const;
    // Every writer holds the lock while its temporary exists, so under the lock the temporaries
    // in the folder are those of writers that died.
    void remove_stale_temporaries();
    // The first read of the process sweeps too, when it can take the lock without waiting.
    void sweep_at_open();

    StoreLocation location_;
    std::atomic<bool> swept_{false};
    std::atomic<bool> tried_sweep_at_open_{false};
    std::mutex mutex_;          // guards the cache only, so change() may read the registry
    Identity cached_identity_;
    std::map<std::string, std::shared_ptr<const KeyNode>> cached_keys_;   // by folded key path
};

// The store file of a location; one object per path for the life of the process.
StoreFile& store_at(const StoreLocation& location);

}  // namespace korvel::reg
