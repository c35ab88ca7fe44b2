/*
 * A hash set of names whose bytes sit together in text_; entries_ holds their offsets, and slots_
 * holds entry numbers plus one, with 0 for free. insert() grows the table before it looks for a
 * slot, so find_slot has a free one to stop at.
 */
#include "platform/registry/name_set.h"

#include <functional>

namespace korvel::reg {

size_t NameSet::find_slot(std::string_view name, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint32_t held = slots_[slot];
        if (held == 0) return slot;
        const Entry& e = entries_[held - 1];
        if (std::string_view(text_).substr(e.offset, e.size) == name) return slot;
    }
}

void NameSet::grow() {
    // Sizes start at 16 and double, so they stay powers of two, as the mask in find_slot needs.
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, 0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const std::string_view name = std::string_view(text_).substr(e.offset, e.size);
        e.slot = find_slot(name, std::hash<std::string_view>()(name));
        slots_[e.slot] = static_cast<uint32_t>(i + 1);
    }
}

bool NameSet::insert(std::string_view name) {
    // 16 slots take 8 names; the ninth makes 18 > 16 and grows the table to 32.
    if ((entries_.size() + 1) * 2 > slots_.size()) grow();
    const size_t slot = find_slot(name, std::hash<std::string_view>()(name));
    if (slots_[slot] != 0) return false;
    entries_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(name.size()), slot});
    text_ += name;
    slots_[slot] = static_cast<uint32_t>(entries_.size());
    return true;
}

void NameSet::clear() {
    // Resets just the slots in use, so the cost follows the names held and not the table's size.
    for (const Entry& e : entries_) slots_[e.slot] = 0;
    entries_.clear();
    text_.clear();
}

}  // namespace korvel::reg
