/*
 * Applies changes to a store file through an index of its sections, then streams out the new text.
 * A key given by the caller is folded with prefix_ in front and looked up in keys_; values()
 * parses its sections on first need and caches the result. Changes mark both the key and the hive,
 * and write() asks owners_ whether to copy, replace or drop a section. Two rules must hold: a
 * changed key has its values loaded, and owners_ has no pointer to an erased key.
 */
#include "platform/registry/indexed_hive.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/registry/atomic_file.h"

namespace korvel::reg {

namespace {

std::string_view last_name(std::string_view path) {
    const size_t cut = path.rfind('\\');
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// Bytes [from, to) of a file.
std::string read_range(int fd, const ByteRange& range, const std::string& file) {
    std::string text(range.end - range.begin, '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pread(fd, text.data() + done, text.size() - done, static_cast<off_t>(range.begin + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw StoreError("cannot read registry file " + file + ": " + (n < 0 ? std::strerror(errno) : "it got shorter"));
        done += static_cast<size_t>(n);
    }
    return text;
}

}  // namespace

// Plain byte order would put "a b" between "a" and "a\b", since a space is below '\'. Here "a\b"
// comes first, so a subtree is one unbroken run, which delete_key and subkeys rely on.
bool IndexedHive::PathOrder::operator()(std::string_view a, std::string_view b) const {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        if (a[i] == '\\') return true;
        if (b[i] == '\\') return false;
        return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return a.size() < b.size();
}

// file and root_name are kept by reference and must outlive the hive. Just the sections are moved
// out of index, so index.paths is still readable in the body.
IndexedHive::IndexedHive(int fd, const std::string& file, const std::string& root_name, SectionIndex index,
                         std::string prefix)
    : fd_(fd), file_(file), root_name_(root_name), prefix_(std::move(prefix)), sections_(std::move(index.sections)),
      owners_(sections_.size()), has_header_(index.has_header) {
    // The root has the empty path, which sorts first, so keys_.begin() is the root from here on.
    keys_.try_emplace(std::string());
    for (size_t i = 0; i < sections_.size(); ++i) {
        // The key of the section and those on its way, each spelt as first written.
        const std::string& path = index.paths[i];
        std::string fold;
        Key* key = &keys_.begin()->second;
        for (size_t at = 0; at < path.size();) {
            const size_t cut = std::min(path.find('\\', at), path.size());
            if (!fold.empty()) fold += '\\';
            fold += fold_name(std::string_view(path).substr(at, cut - at));
            // "A\B" enters "a" with path "A", then "a\b" with path "A\B". try_emplace leaves an
            // existing key and its spelling alone, and map nodes do not move, so the pointers in
            // owners_ stay good as keys are added.
            key = &keys_.try_emplace(fold, Key{path.substr(0, cut), {}, nullptr, false}).first->second;
            at = cut + 1;
        }
        key->sections.push_back(i);
        owners_[i] = key;
    }
}

std::string IndexedHive::folded(std::string_view key) const {
    std::string fold;
    // split_key_path returns views into this string, so it needs a name that outlives the loop.
    const std::string path = prefix_ + std::string(key);
    for (const std::string_view name : split_key_path(path)) {
        if (!fold.empty()) fold += '\\';
        fold += fold_name(name);
    }
    return fold;
}

const IndexedHive::Key* IndexedHive::find(std::string_view key) const {
    const auto it = keys_.find(folded(key));
    return it == keys_.end() ? nullptr : &it->second;
}

IndexedHive::Key* IndexedHive::find(std::string_view key) {
    return const_cast<Key*>(static_cast<const IndexedHive*>(this)->find(key));
}

IndexedHive::Key& IndexedHive::make(std::string_view key) {
    Key* at = &keys_.begin()->second;
    std::string fold;
    const std::string path = prefix_ + std::string(key);
    for (const std::string_view name : split_key_path(path)) {
        check_key_name(name);
        if (!fold.empty()) fold += '\\';
        fold += fold_name(name);
        auto [it, added] = keys_.try_emplace(fold);
        if (added) {
            it->second.path = at->path.empty() ? std::string(name) : at->path + '\\' + std::string(name);
            // The file has nothing for a new key, so it starts with loaded, empty values, as
            // text_of needs.
            it->second.values = std::make_unique<KeyNode>();
            it->second.changed = true;
            changed_ = true;
        }
        at = &it->second;
    }
    return *at;
}

const KeyNode& IndexedHive::values(const Key& key) const {
    if (key.values) return *key.values;
    // The sections carry no header line, so one is put in front for the parser. A key spread over
    // several sections is merged here in file order; one with no section gets an empty node.
    std::string text = "REGEDIT4\n\n";
    for (const size_t i : key.sections) text += read_range(fd_, sections_[i], file_);
    const std::unique_ptr<KeyNode> tree = parse_regedit(text, file_, root_name_);
    auto values = std::make_unique<KeyNode>();
    if (const KeyNode* node = find_key(*tree, key.path))
        for (const auto& [fold, named] : node->values()) values->set_value(named.name, named.value);
    key.values = std::move(values);
    return *key.values;
}

bool IndexedHive::create_key(std::string_view key) {
    make(key);
    return true;
}

bool IndexedHive::delete_key(std::string_view key) {
    const std::string fold = folded(key);
    if (fold.empty()) return false;
    const auto first = keys_.find(fold);
    if (first == keys_.end()) return false;
    auto last = std::next(first);
    const std::string below = fold + '\\';
    while (last != keys_.end() && last->first.starts_with(below)) ++last;
    // write() would otherwise follow pointers to erased keys; null makes it drop these sections. A
    // key made again later has no sections and is written at the end.
    for (auto it = first; it != last; ++it)
        for (const size_t i : it->second.sections) owners_[i] = nullptr;
    keys_.erase(first, last);
    changed_ = true;
    return true;
}

bool IndexedHive::write_value(std::string_view key, std::string_view name, const Value& v) {
    // Checked first, so that a refused value does not leave a new key behind.
    check_storable(name, v);
    Key& k = make(key);
    const Value* now = values(k).value(name);
    // Writing the value already there adds no change mark, so an untouched key's sections are
    // still copied byte for byte.
    if (now && same_value(*now, v)) return true;
    k.values->set_value(name, v);
    k.changed = changed_ = true;
    return true;
}

bool IndexedHive::delete_value(std::string_view key, std::string_view name) {
    Key* k = find(key);
    if (!k || !values(*k).value(name)) return false;
    k->values->remove_value(name);
    k->changed = changed_ = true;
    return true;
}

std::optional<Value> IndexedHive::read_value(std::string_view key, std::string_view name) const {
    const Key* k = find(key);
    const Value* v = k ? values(*k).value(name) : nullptr;
    return v ? std::optional<Value>(*v) : std::nullopt;
}

bool IndexedHive::key_exists(std::string_view key) const { return find(key) != nullptr; }

std::vector<std::string> IndexedHive::subkeys(std::string_view key) const {
    std::vector<std::string> names;
    const std::string fold = folded(key);
    // For "a" this is "a\": "a\b" is a child, while "a\b\c" has another '\' after it and is
    // skipped. For the root it is empty, and the same test picks the paths without a '\'.
    const std::string below = fold.empty() ? std::string() : fold + '\\';
    if (!fold.empty() && !keys_.contains(fold)) return names;
    for (auto it = keys_.upper_bound(fold); it != keys_.end() && it->first.starts_with(below); ++it)
        if (it->first.find('\\', below.size()) == std::string::npos) names.emplace_back(last_name(it->second.path));
    return names;
}

std::vector<std::string> IndexedHive::value_names(std::string_view key) const {
    std::vector<std::string> names;
    if (const Key* k = find(key))
        for (const auto& [fold, named] : values(*k).values()) names.push_back(named.name);
    return names;
}

std::string IndexedHive::text_of(const Key& key) const {
    const KeyNode& node = *key.values;
    if (key.path.empty()) return node.values().empty() ? std::string() : format_regedit_key(node, root_name_);
    return format_regedit_key(node, root_name_ + '\\' + key.path);
}

bool IndexedHive::write(int out) const {
    // Holds the final two bytes written so far, from which the gap before new keys is worked out.
    std::string last;
    if (!has_header_) {
        if (!write_all(out, "REGEDIT4\n\n")) return false;
        last = "\n\n";
    }
    uint64_t at = 0;
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (!copy_bytes(fd_, at, sections_[i].begin, out, last)) return false;
        at = sections_[i].end;
        const Key* key = owners_[i];
        if (!key) continue;
        if (!key->changed) {
            if (!copy_bytes(fd_, sections_[i].begin, sections_[i].end, out, last)) return false;
        } else if (key->sections.front() == i) {
            // The values were merged from all the key's sections, so its text goes out once, at
            // the first, and the others are dropped.
            if (!write_all(out, text_of(*key))) return false;
            last = "\n\n";
        }
    }
    if (has_header_ && !copy_bytes(fd_, at, std::nullopt, out, last)) return false;
    // Keys that the file did not have, after a blank line.
    for (const auto& [fold, key] : keys_) {
        // This also takes a key that the file merely implied by a longer path, once a change has
        // touched its values.
        if (!key.changed || !key.sections.empty()) continue;
        const std::string text = text_of(key);
        if (text.empty()) continue;
        // Text ending in "\n\n" needs nothing, one ending in a single '\n' needs one more, and an
        // unfinished line needs two.
        const std::string_view gap = last.ends_with("\n\n") ? "" : last.ends_with('\n') ? "\n" : "\n\n";
        if (!write_all(out, gap) || !write_all(out, text)) return false;
        last = "\n\n";
    }
    return true;
}

}  // namespace korvel::reg
