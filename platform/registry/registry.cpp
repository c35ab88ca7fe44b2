/*
 * Carries out the registry calls on the two store files. A read gathers the nodes that hold the
 * key into a KeyView, the user's before the machine's under HKCR, and takes the first match or
 * merges the names. A single write runs through transact_key on its key's part of the file, a
 * group of writes through transact; both hand the change a Hive. HKCR has no file of its own: its
 * paths get the classes prefix and its writes go to the user's file, except that deletions go on
 * to the machine's.
 */
#include "platform/registry/registry.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "platform/registry/group_access.h"
#include "platform/registry/key_tree.h"
#include "platform/registry/store_locations.h"

namespace korvel::reg {

namespace {

// Ends in a backslash so that a key can be appended as it is. An empty key or one with a leading
// backslash only adds an empty segment, which path splitting skips.
constexpr std::string_view kClasses = "Software\\Classes\\";

StoreFile& machine_store() { return store_at(machine_location()); }
StoreFile& user_store() { return store_at(user_location()); }

// The file a root writes to (HKCR writes land in the user's Software\Classes).
StoreFile& write_store(Root root) { return root == Root::LocalMachine ? machine_store() : user_store(); }

std::string classes_path(std::string_view key) { return std::string(kClasses) + std::string(key); }

// The hive of one file as a transaction sees it; under HKCR every path gets the classes prefix.
class TreeHive : public Hive {
public:
    // Keeps a reference to the tree, so it must not outlive it; the prefix is copied.
    TreeHive(KeyNode& root, std::string_view prefix) : root_(root), prefix_(prefix) {}

    bool create_key(std::string_view key) override {
        make_key(root_, path(key));
        return true;
    }
    bool delete_key(std::string_view key) override { return erase_key(root_, path(key)); }
    bool write_value(std::string_view key, std::string_view name, const Value& v) override {
        // Comes before make_key, so that a value it throws on does not leave a new, empty key in
        // the tree.
        check_storable(name, v);
        make_key(root_, path(key)).set_value(name, v);
        return true;
    }
    bool delete_value(std::string_view key, std::string_view name) override {
        // Looks the key up without making it. A missing key or value gives false, which as the
        // result of a change discards the transaction.
        KeyNode* node = find_key(root_, path(key));
        return node && node->remove_value(name);
    }
    std::optional<Value> read_value(std::string_view key, std::string_view name) const override {
        const KeyNode* node = find_key(root_, path(key));
        const Value* v = node ? node->value(name) : nullptr;
        // Hands out a copy, which later changes to the tree cannot touch.
        return v ? std::optional<Value>(*v) : std::nullopt;
    }
    bool key_exists(std::string_view key) const override { return find_key(root_, path(key)) != nullptr; }
    std::vector<std::string> subkeys(std::string_view key) const override {
        std::vector<std::string> names;
        if (const KeyNode* node = find_key(root_, path(key)))
            for (const auto& [folded, child] : node->children()) names.push_back(child->name());
        return names;
    }
    std::vector<std::string> value_names(std::string_view key) const override {
        std::vector<std::string> names;
        if (const KeyNode* node = find_key(root_, path(key)))
            for (const auto& [folded, value] : node->values()) names.push_back(value.name);
        return names;
    }

private:
    std::string path(std::string_view key) const { return prefix_ + std::string(key); }

    KeyNode& root_;
    std::string prefix_;
};

// The nodes that make up one key of a root, in the order they take precedence (for HKCR the
// user's key before the machine's), with the snapshots that keep them alive.
struct KeyView {
    // Owns the trees that nodes points into, so the pointers are good only as long as this view
    // lives.
    std::vector<std::shared_ptr<const KeyNode>> snapshots;
    std::vector<const KeyNode*> nodes;

    void add(StoreFile& store, std::string_view path) {
        auto tree = store.snapshot(path);
        // A tree without the key is dropped, so an empty nodes means that no file of the root
        // holds the key. Moving the shared pointer leaves the node where it is.
        if (const KeyNode* node = find_key(*tree, path)) {
            nodes.push_back(node);
            snapshots.push_back(std::move(tree));
        }
    }
};

KeyView view(Root root, std::string_view key) {
    KeyView v;
    switch (root) {
    case Root::LocalMachine:
        v.add(machine_store(), key);
        break;
    case Root::CurrentUser:
        v.add(user_store(), key);
        break;
    case Root::ClassesRoot:
        v.add(user_store(), classes_path(key));
        v.add(machine_store(), classes_path(key));
        break;
    }
    return v;
}

// The two overloads let merged_names treat subkeys and values alike; both give the name as
// spelled, not folded.
std::string name_of(const std::unique_ptr<KeyNode>& child) { return child->name(); }
std::string name_of(const NamedValue& value) { return value.name; }

// Names from every node of a view, each once (first spelling wins), in name order.
template <typename Member>
std::vector<std::string> merged_names(const KeyView& v, Member member) {
    // Keyed by the folded name, which both removes repeats and sorts. try_emplace keeps the entry
    // already there: with "Foo" in the user's file and "FOO" in the machine's, HKCR lists "Foo"
    // alone.
    std::map<std::string, std::string> names;
    for (const KeyNode* node : v.nodes)
        for (const auto& [folded, entry] : (node->*member)()) names.try_emplace(folded, name_of(entry));
    std::vector<std::string> out;
    for (auto& [folded, name] : names) out.push_back(std::move(name));
    return out;
}

}  // namespace

std::optional<std::string> Hive::read_string(std::string_view key, std::string_view name) const {
    auto v = read_value(key, name);
    if (!v || v->type != ValueType::String) return std::nullopt;
    // v is this call's own copy, so its text can be moved out.
    return std::move(v->text);
}

std::optional<uint32_t> Hive::read_dword(std::string_view key, std::string_view name) const {
    const auto v = read_value(key, name);
    if (!v || v->type != ValueType::DWord) return std::nullopt;
    return v->dword;
}

bool transact(Root root, const std::function<bool(Hive&)>& change) {
    const std::string_view prefix = root == Root::ClassesRoot ? kClasses : std::string_view();
    return write_store(root).update(prefix, change);
}

namespace {

// A change of one key (and its subtree) alone, which reads and rewrites only that key's part of
// the file: what the single writes below need, so that a large store costs them no memory.
bool transact_key(Root root, std::string_view key, const std::function<bool(Hive&)>& change) {
    const std::string_view prefix = root == Root::ClassesRoot ? kClasses : std::string_view();
    // An empty path, from "" or "\", names the root itself and has no single key to rewrite, so
    // the change runs as a full transaction. Under HKCR the prefix keeps the path from being
    // empty.
    if (split_key_path(std::string(prefix) + std::string(key)).empty()) return transact(root, change);
    // update_key gets the full path, but change must use the key without the prefix, because the
    // TreeHive adds it again.
    return write_store(root).update_key(std::string(prefix) + std::string(key), [&](KeyNode& tree) {
        TreeHive hive(tree, prefix);
        return change(hive);
    });
}

}  // namespace

bool key_exists(Root root, std::string_view key) { return !view(root, key).nodes.empty(); }

bool create_key(Root root, std::string_view key) {
    // An existing key is a success without any write, even in a store that refuses writes. Under
    // HKCR a key found only in the machine's file counts too, and none is made in the user's.
    if (key_exists(root, key)) return true;
    return transact_key(root, key, [&](Hive& h) { return h.create_key(key); });
}

bool delete_key(Root root, std::string_view key) {
    // The root cannot be deleted. Under HKCR this check also guards all of Software\Classes, which
    // is what an empty key would become with the prefix.
    if (split_key_path(key).empty()) return false;
    if (root != Root::ClassesRoot) return transact_key(root, key, [&](Hive& h) { return h.delete_key(key); });
    // The merged key is gone only when neither file holds it any more.
    const bool from_user =
        transact_key(Root::ClassesRoot, key, [&](Hive& h) { return h.delete_key(key); });
    // Asked first so that the machine's file is opened for a change only when it holds the key.
    const bool in_machine = !view(Root::LocalMachine, classes_path(key)).nodes.empty();
    const bool from_machine =
        in_machine &&
        transact_key(Root::LocalMachine, classes_path(key), [&](Hive& h) { return h.delete_key(classes_path(key)); });
    // If the machine's file refuses the change, the key is still visible and the result is false,
    // though the user's copy is already gone; the first deletion is not taken back.
    return (from_user || from_machine) && !key_exists(root, key);
}

std::vector<std::string> subkeys(Root root, std::string_view key) {
    // The view lasts until the end of the statement, and the names returned are copies.
    return merged_names(view(root, key), &KeyNode::children);
}

std::vector<std::string> value_names(Root root, std::string_view key) {
    return merged_names(view(root, key), &KeyNode::values);
}

std::optional<Value> read_value(Root root, std::string_view key, std::string_view name) {
    // The loop keeps the whole temporary KeyView alive, snapshots included, because it binds to a
    // member of it. Precedence goes by value, not by key: a name missing from the user's key is
    // still found in the machine's.
    for (const KeyNode* node : view(root, key).nodes)
        if (const Value* v = node->value(name)) return *v;
    return std::nullopt;
}

std::optional<std::string> read_string(Root root, std::string_view key, std::string_view name) {
    auto v = read_value(root, key, name);
    // Another type gives nothing; a number is not turned into text.
    if (!v || v->type != ValueType::String) return std::nullopt;
    return std::move(v->text);
}

std::optional<uint32_t> read_dword(Root root, std::string_view key, std::string_view name) {
    const auto v = read_value(root, key, name);
    if (!v || v->type != ValueType::DWord) return std::nullopt;
    return v->dword;
}

bool write_value(Root root, std::string_view key, std::string_view name, const Value& v) {
    return transact_key(root, key, [&](Hive& h) { return h.write_value(key, name, v); });
}

bool write_string(Root root, std::string_view key, std::string_view name, std::string_view utf8) {
    Value v;
    v.type = ValueType::String;
    v.text = std::string(utf8);
    return write_value(root, key, name, v);
}

bool write_dword(Root root, std::string_view key, std::string_view name, uint32_t dword) {
    Value v;
    v.type = ValueType::DWord;
    v.dword = dword;
    return write_value(root, key, name, v);
}

bool delete_value(Root root, std::string_view key, std::string_view name) {
    if (root != Root::ClassesRoot) return transact_key(root, key, [&](Hive& h) { return h.delete_value(key, name); });
    const bool from_user = transact_key(Root::ClassesRoot, key, [&](Hive& h) { return h.delete_value(key, name); });
    // Reads the machine's file alone, since the merged view could not tell which file holds the
    // value.
    const bool in_machine = read_value(Root::LocalMachine, classes_path(key), name).has_value();
    const bool from_machine =
        in_machine && transact_key(Root::LocalMachine, classes_path(key),
                                   [&](Hive& h) { return h.delete_value(classes_path(key), name); });
    // Reads the merged value again: true means that something was deleted and that no file still
    // supplies the name.
    return (from_user || from_machine) && !read_value(root, key, name);
}

// Under HKCR this asks the user's file only, so true does not promise that a deletion reaching the
// machine's file will succeed.
bool writable(Root root) { return write_store(root).may_write(); }

std::string store_file(Root root) {
    // HKCR gives the machine's file here, although its writes land in the user's; access_advice,
    // which builds on this path, therefore speaks of the machine's file too.
    return root == Root::CurrentUser ? user_location().path : machine_location().path;
}

std::optional<std::string> access_advice(Root root) { return group_advice(store_file(root)); }

}  // namespace korvel::reg
