/*
 * Keeps keys and values in maps under their folded names, with the first spelling held beside
 * them, so lookups ignore ASCII case. find_key, make_key and erase_key split a path and go down
 * one child at a time from the given root. make_key runs check_key_name on the names it passes,
 * but add_child and set_value check nothing themselves, so direct callers must use the check
 * functions first.
 */
#include "platform/registry/key_tree.h"

#include <stdexcept>

namespace korvel::reg {

// Bytes outside A to Z stay as they are, so the result does not depend on the locale, and "Ä" and
// "ä" remain different names.
std::string fold_name(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// "\A\\B" gives "A" and "B"; an empty path gives no names, which find_key and make_key take as the
// root. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> split_key_path(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const size_t cut = path.find('\\');
        const std::string_view name = path.substr(0, cut);
        if (!name.empty()) names.push_back(name);
        if (cut == std::string_view::npos) break;
        path.remove_prefix(cut + 1);
    }
    return names;
}

const KeyNode* KeyNode::child(std::string_view name) const {
    const auto it = children_.find(fold_name(name));
    return it == children_.end() ? nullptr : it->second.get();
}

KeyNode* KeyNode::child(std::string_view name) {
    return const_cast<KeyNode*>(static_cast<const KeyNode*>(this)->child(name));
}

KeyNode& KeyNode::add_child(std::string_view name) {
    // operator[] leaves a null pointer under a new name, which tells it from an existing child.
    auto& slot = children_[fold_name(name)];
    if (!slot) slot = std::make_unique<KeyNode>(std::string(name));
    return *slot;
}

bool KeyNode::remove_child(std::string_view name) { return children_.erase(fold_name(name)) > 0; }

const Value* KeyNode::value(std::string_view name) const {
    const auto it = values_.find(fold_name(name));
    return it == values_.end() ? nullptr : &it->second.value;
}

void KeyNode::set_value(std::string_view name, const Value& v) {
    // For a name already there try_emplace changes nothing, so the first spelling stays and just
    // the value is replaced.
    auto [it, added] = values_.try_emplace(fold_name(name), NamedValue{std::string(name), v});
    if (!added) it->second.value = v;
}

bool KeyNode::remove_value(std::string_view name) { return values_.erase(fold_name(name)) > 0; }

const KeyNode* find_key(const KeyNode& root, std::string_view path) {
    const KeyNode* node = &root;
    for (const std::string_view name : split_key_path(path)) {
        node = node->child(name);
        if (!node) return nullptr;
    }
    return node;
}

KeyNode* find_key(KeyNode& root, std::string_view path) {
    return const_cast<KeyNode*>(find_key(static_cast<const KeyNode&>(root), path));
}

KeyNode& make_key(KeyNode& root, std::string_view path) {
    KeyNode* node = &root;
    for (const std::string_view name : split_key_path(path)) {
        check_key_name(name);
        node = &node->add_child(name);
    }
    return *node;
}

void check_key_name(std::string_view name) {
    if (name.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("registry key name with a line break");
}

void check_storable(std::string_view name, const Value& v) {
    if (v.type != ValueType::String && v.type != ValueType::DWord && v.type != ValueType::Binary)
        throw std::invalid_argument("unsupported registry value type " + std::to_string(static_cast<uint32_t>(v.type)));
    if (name.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("registry value name with a line break");
}

bool erase_key(KeyNode& root, std::string_view path) {
    const auto names = split_key_path(path);
    if (names.empty()) return false;
    KeyNode* parent = &root;
    // Stops one name short to reach the parent: for "A\B\C" it goes to A, then B, and C is removed
    // from B.
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        parent = parent->child(names[i]);
        if (!parent) return false;
    }
    return parent->remove_child(names.back());
}

}  // namespace korvel::reg
