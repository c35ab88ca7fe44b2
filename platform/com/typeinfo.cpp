/*
 * Builds the member table of an interface and answers lookups in it. The constructor numbers the
 * members, indexes them by DISPID and by folded name, and throws on a table that breaks the rules,
 * so the lookups afterwards only read. The maps hold indexes into members_, and the lookups return
 * pointers into that vector, so a result must not outlive its InterfaceInfo.
 */
#include "platform/com/typeinfo.h"

#include <stdexcept>

namespace korvel::com {

const ParamInfo* MemberInfo::retval() const {
    return !params.empty() && params.back().dir == ParamDir::Retval ? &params.back() : nullptr;
}

// With params (in, in, retval) this gives 3 - 1 = 2.
size_t MemberInfo::arg_count() const { return params.size() - (retval() ? 1 : 0); }

std::string fold_case(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool same_name(std::string_view a, std::string_view b) { return fold_case(a) == fold_case(b); }

std::string dbus_member_name(const MemberInfo& m) {
    switch (m.kind) {
        case MemberKind::PropertyGet: return "get_" + m.name;
        case MemberKind::PropertyPut: return "put_" + m.name;
        case MemberKind::Method: break;
    }
    return m.name;
}

namespace {

// A write entry that follows the read entry of its property.
bool completes_property(const MemberInfo& earlier, const MemberInfo& m) {
    return earlier.kind == MemberKind::PropertyGet && m.kind == MemberKind::PropertyPut && earlier.name == m.name &&
           earlier.dispid == m.dispid;
}

}  // namespace

InterfaceInfo::InterfaceInfo(std::string name, IID iid, std::vector<MemberInfo> members, Kind kind, std::string help)
    : name_(std::move(name)), iid_(iid), kind_(kind), help_(std::move(help)), members_(std::move(members)) {
    for (size_t i = 0; i < members_.size(); ++i) {
        MemberInfo& m = members_[i];
        m.position = static_cast<int>(i) + 1;
        // emplace leaves an existing entry alone, so for a property with both entries by_dispid_
        // keeps the read. A write listed before its read is refused below.
        const auto [same_id, new_id] = by_dispid_.emplace(m.dispid, i);
        if (!new_id) {
            // Only a property's write entry after its read entry: the name and the DISPID are the read's.
            if (!completes_property(members_[same_id->second], m) || !property_puts_.emplace(m.dispid, i).second)
                throw std::logic_error(name_ + ": DISPID " + std::to_string(m.dispid) + " used twice");
        } else {
            // A property with only a write entry stands in both DISPID maps, so by_dispid finds it
            // too.
            if (m.kind == MemberKind::PropertyPut) property_puts_.emplace(m.dispid, i);
            if (!by_folded_name_.emplace(fold_case(m.name), i).second)
                throw std::logic_error(name_ + ": member " + m.name + " declared twice");
        }
        for (size_t p = 0; p < m.params.size(); ++p)
            if (m.params[p].dir == ParamDir::Retval && p + 1 != m.params.size())
                throw std::logic_error(name_ + "." + m.name + ": the retval must be the last parameter");
    }
}

const MemberInfo* InterfaceInfo::by_dispid(DISPID id) const {
    auto it = by_dispid_.find(id);
    return it == by_dispid_.end() ? nullptr : &members_[it->second];
}

const MemberInfo* InterfaceInfo::for_invoke(DISPID id, size_t arg_count) const {
    // With the read of DISPID 5 at index 0 and its write at index 1, one argument reaches index 1
    // and no argument index 0. A method called with one argument has no entry in property_puts_
    // and falls through to by_dispid.
    if (arg_count == 1) {
        auto put = property_puts_.find(id);
        if (put != property_puts_.end()) return &members_[put->second];
    }
    return by_dispid(id);
}

const MemberInfo* InterfaceInfo::by_name(std::string_view name) const {
    auto it = by_folded_name_.find(fold_case(name));
    return it == by_folded_name_.end() ? nullptr : &members_[it->second];
}

const MemberInfo* InterfaceInfo::by_position(int position) const {
    // Positions start at 1: in a table of three, position 3 is index 2, while 0 and 4 give null.
    if (position < 1 || position > static_cast<int>(members_.size())) return nullptr;
    return &members_[position - 1];
}

}  // namespace korvel::com
