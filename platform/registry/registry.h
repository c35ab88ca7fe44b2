#pragma once
// File-backed registry: HKEY_LOCAL_MACHINE in one machine-wide file, HKEY_CURRENT_USER in one
// file per user, HKEY_CLASSES_ROOT the merged view of HKCU\Software\Classes over
// HKLM\Software\Classes. Files are REGEDIT4 text in UTF-8; names are case-insensitive with the
// case first written kept. Every change is a locked read-modify-write with atomic replace.
//
// Locations: $KORVEL_REGISTRY_DIR/{HKLM.reg,HKCU.reg} when set; otherwise HKLM in
// /var/lib/korvel/registry/HKLM.reg (falls back to read-only when not writable) and HKCU in
// $XDG_CONFIG_HOME/korvel/HKCU.reg.
// A store file without any write permission bit is read-only for every process, root included:
// writes to it return false while reads go on (how an administrator locks the machine file).
// A new machine file gets mode 0640 (it holds operator passwords; its group reads it), a new user
// file 0600; a rewritten file keeps its mode, and its owner and group where the writer may set them.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::reg {

enum class Root { LocalMachine, CurrentUser, ClassesRoot };

enum class ValueType : uint32_t { String = 1, Binary = 3, DWord = 4 };

struct Value {
    ValueType type = ValueType::String;
    std::string text;                 // REG_SZ, UTF-8
    uint32_t dword = 0;               // REG_DWORD
    std::vector<uint8_t> binary;      // REG_BINARY
};

// The same value: the same type and the same data of that type (the other fields do not count).
inline bool same_value(const Value& a, const Value& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
    case ValueType::String: return a.text == b.text;
    case ValueType::DWord: return a.dword == b.dword;
    case ValueType::Binary: return a.binary == b.binary;
    }
    return false;
}

// A store file that cannot be read or parsed; it is never overwritten while in this state.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A store file that could not be written (a full disk, a file-size limit); it is as it was.
// `error` is the system's errno.
class StoreWriteError : public StoreError {
public:
    StoreWriteError(const std::string& what, int error) : StoreError(what), error_(error) {}
    int error() const { return error_; }

private:
    int error_;
};

// Key paths use backslashes and may start with one: "\Software\KORVEL\Registrations\Sorvik".
// Value name "" is the default (unnamed) value.
//
// Read operations return nothing / false when the key or value is missing. Write operations
// return false when the store refuses the write (no right to write the machine-wide file).
// StoreError is thrown for a malformed or unreadable store.
bool key_exists(Root root, std::string_view key);
bool create_key(Root root, std::string_view key);
bool delete_key(Root root, std::string_view key);          // with its whole subtree
std::vector<std::string> subkeys(Root root, std::string_view key);
std::vector<std::string> value_names(Root root, std::string_view key);

std::optional<Value> read_value(Root root, std::string_view key, std::string_view name);
std::optional<std::string> read_string(Root root, std::string_view key, std::string_view name);
std::optional<uint32_t> read_dword(Root root, std::string_view key, std::string_view name);

// Writing a value creates its key.
bool write_value(Root root, std::string_view key, std::string_view name, const Value& v);
bool write_string(Root root, std::string_view key, std::string_view name, std::string_view utf8);
bool write_dword(Root root, std::string_view key, std::string_view name, uint32_t v);
bool delete_value(Root root, std::string_view key, std::string_view name);

// Whether the process may write under this root (HKCR: where a write would land, HKCU).
bool writable(Root root);

// Path of the file that holds a root (HKCR has none of its own: the HKLM file).
std::string store_file(Root root);

// What the user can do about a store file of a root that this process may not read or write,
// when the cause is the group of the file or its folder, which the account is not in or joined
// after logging in: the path, the group and the fix. Nothing for any other cause.
std::optional<std::string> access_advice(Root root);

// One key of the store as the transaction sees it.
class Hive;
// Several changes under one lock and one atomic replace (class registration writes dozens of
// keys). The function gets the keys of the root's file, each read when it first touches it, and
// the rewrite copies the keys it left alone as they stand, so a large file costs the change no
// memory beyond an index of its sections; false from it discards the changes.
// It may read the registry (it sees the file as it was) but must not write it: that would wait
// on the lock the transaction holds. Under HKCR the tree is HKCU\Software\Classes.
bool transact(Root root, const std::function<bool(Hive&)>& change);

class Hive {
public:
    virtual ~Hive() = default;
    virtual bool create_key(std::string_view key) = 0;
    virtual bool delete_key(std::string_view key) = 0;
    virtual bool write_value(std::string_view key, std::string_view name, const Value& v) = 0;
    virtual bool delete_value(std::string_view key, std::string_view name) = 0;
    virtual std::optional<Value> read_value(std::string_view key, std::string_view name) const = 0;
    virtual bool key_exists(std::string_view key) const = 0;
    virtual std::vector<std::string> subkeys(std::string_view key) const = 0;
    virtual std::vector<std::string> value_names(std::string_view key) const = 0;
    // A REG_SZ or REG_DWORD value; nothing for a missing value or one of another type.
    std::optional<std::string> read_string(std::string_view key, std::string_view name) const;
    std::optional<uint32_t> read_dword(std::string_view key, std::string_view name) const;
};

}  // namespace korvel::reg
