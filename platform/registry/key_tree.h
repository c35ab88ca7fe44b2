#pragma once
// The in-memory tree of one store file: keys with their values, names compared without letter
// case and kept in the case first written.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace korvel::reg {

// The comparison form of a key or value name (ASCII letters folded).
std::string fold_name(std::string_view name);
// The names of a backslash-separated key path; empty segments are skipped.
std::vector<std::string_view> split_key_path(std::string_view path);

struct NamedValue {
    std::string name;
    Value value;
};

class KeyNode {
public:
    explicit KeyNode(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    const KeyNode* child(std::string_view name) const;
    KeyNode* child(std::string_view name);
    KeyNode& add_child(std::string_view name);        // the existing child or a new one
    bool remove_child(std::string_view name);

    const Value* value(std::string_view name) const;
    void set_value(std::string_view name, const Value& v);
    bool remove_value(std::string_view name);

    // Both keyed by the folded name, so iteration is in name order.
    const std::map<std::string, std::unique_ptr<KeyNode>>& children() const { return children_; }
    const std::map<std::string, NamedValue>& values() const { return values_; }

private:
    std::string name_;
    std::map<std::string, std::unique_ptr<KeyNode>> children_;
    std::map<std::string, NamedValue> values_;
};

const KeyNode* find_key(const KeyNode& root, std::string_view path);
KeyNode* find_key(KeyNode& root, std::string_view path);
// Creates the missing keys of a path. Throws std::invalid_argument for a name a store line
// cannot hold (line breaks).
KeyNode& make_key(KeyNode& root, std::string_view path);
// Throws std::invalid_argument for a key name that a store line cannot hold (line breaks).
void check_key_name(std::string_view name);
// Throws std::invalid_argument for a value that a store line cannot hold: a type other than
// REG_SZ, REG_DWORD and REG_BINARY, or a name with a line break.
void check_storable(std::string_view name, const Value& v);
// Removes a key with its subtree; false when it is missing or is the root itself.
bool erase_key(KeyNode& root, std::string_view path);

}  // namespace korvel::reg
