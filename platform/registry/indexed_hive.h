#pragma once
// The keys of one store file as a transaction changes them, without the file's tree in memory:
// the sections of the file are indexed by key, a key's values are read from its own sections when
// the change first touches it, and the new file copies the sections of every key left alone as
// they stand. Memory stays with the index (a path and a byte range per section) and the keys
// touched, however large the values of the others.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/key_tree.h"
#include "platform/registry/regedit_text.h"

namespace korvel::reg {

class IndexedHive : public Hive {
public:
    // `fd` is the file (-1: there is none) and `index` its sections; `prefix` comes before every
    // path the change gives ("Software\Classes\" under HKCR). The fd must stay open while the hive
    // is used. Throws StoreError when a touched key's sections cannot be read.
    IndexedHive(int fd, const std::string& file, const std::string& root_name, SectionIndex index,
                std::string prefix);

    bool create_key(std::string_view key) override;
    bool delete_key(std::string_view key) override;
    bool write_value(std::string_view key, std::string_view name, const Value& v) override;
    bool delete_value(std::string_view key, std::string_view name) override;
    std::optional<Value> read_value(std::string_view key, std::string_view name) const override;
    bool key_exists(std::string_view key) const override;
    std::vector<std::string> subkeys(std::string_view key) const override;
    std::vector<std::string> value_names(std::string_view key) const override;

    // Whether the change made the file's text differ.
    bool changed() const { return changed_; }
    // Writes the new text of the file to out: the sections of the keys left alone as they stand,
    // a changed key's section in place of its first one, new keys at the end. False with errno set
    // when a read or a write fails.
    bool write(int out) const;

private:
    // '\' orders before every other byte, so that a key's subtree follows it and a tree's keys come
    // in the order a whole file is written in.
    struct PathOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    struct Key {
        std::string path;                    // as first written, without the root's name
        std::vector<size_t> sections;        // its own, in file order
        mutable std::unique_ptr<KeyNode> values;   // read when first touched
        bool changed = false;
    };
    using Keys = std::map<std::string, Key, PathOrder>;   // by folded path

    std::string folded(std::string_view key) const;
    const Key* find(std::string_view key) const;
    Key* find(std::string_view key);
    // The key of a path with the keys on its way, made where missing.
    Key& make(std::string_view key);
    const KeyNode& values(const Key& key) const;
    std::string text_of(const Key& key) const;

    int fd_;
    const std::string& file_;
    const std::string& root_name_;
    std::string prefix_;
    std::vector<ByteRange> sections_;
    std::vector<Key*> owners_;   // the key of each section; null once deleted
    bool has_header_;
    Keys keys_;
    bool changed_ = false;
};

}  // namespace korvel::reg
