/*
 * Turns a class descriptor into the member table of its interface and caches the finished
 * interface. Builder expands the descriptor's rows and fills each from the built-in properties,
 * the built-in members or the driver's command table, renaming parameters by the descriptor's
 * spellings. Faults found on the way are collected and thrown together at the end. interface_of
 * runs this under a lock and stores the result by descriptor address.
 */
#include "automation/member_table.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "automation/sorvik_library.h"
#include "automation/builtin_members.h"
#include "automation/family_members.h"

namespace korvel::automation {

namespace {

bool spelling_renames(const Spelling& s, const std::string& driver_name) {
    // With no driver name given, the interface name itself is compared by com::same_name; a given
    // driver name must match exactly.
    return s.driver_name.empty() ? com::same_name(s.interface_name, driver_name) : s.driver_name == driver_name;
}

class Builder {
public:
    // Meant for a single build(): the spelling counts and fault text are not reset, and both
    // arguments are held by reference.
    Builder(const ClassDescriptor& descriptor, const engine::CommandTable& table)
        : descriptor_(descriptor), table_(table), spellings_used_(descriptor.spellings.size(), 0) {}

    std::vector<com::MemberInfo> build() {
        std::vector<com::MemberInfo> members;
        for (const MemberRow& row : family_members(descriptor_.members)) {
            com::MemberInfo& m = members.emplace_back();
            m.name = std::string(row.name);
            m.dispid = row.dispid;
            // The order decides which source wins: a built-in member hides a driver command of the
            // same name.
            if (row.entry != Entry::Method)
                property_entry(row, m);
            else if (const BuiltinMember* builtin = find_builtin_member(row.name))
                m.params = builtin->params;
            else
                m.params = command_params(row.name);
        }
        // A spelling that never matched points to a stale or mistyped entry, so it counts as a
        // fault. This can be told only after all rows are done.
        for (size_t i = 0; i < descriptor_.spellings.size(); ++i)
            if (spellings_used_[i] == 0)
                fault("the spelling " + std::string(descriptor_.spellings[i].interface_name) + " renames nothing");
        if (!faults_.empty()) throw std::logic_error(std::string(descriptor_.interface_name) + ":" + faults_);
        return members;
    }

private:
    void fault(const std::string& what) { faults_ += " " + what + ";"; }

    const Spelling* spelling(std::string_view member, const std::string& driver_name) {
        // The first match wins and only its count rises, so a later spelling for the same
        // parameter stays at zero unless it matches elsewhere.
        for (size_t i = 0; i < descriptor_.spellings.size(); ++i) {
            const Spelling& s = descriptor_.spellings[i];
            if (applies_to(s, member) && spelling_renames(s, driver_name)) {
                ++spellings_used_[i];
                return &s;
            }
        }
        return nullptr;
    }

    std::string interface_name(std::string_view member, const std::string& driver_name) {
        const Spelling* s = spelling(member, driver_name);
        return s ? std::string(s->interface_name) : driver_name;
    }

    // The read entry returns the value, the write entry takes it as "Value".
    void property_entry(const MemberRow& row, com::MemberInfo& m) {
        const BuiltinProperty* property = find_builtin_property(row.name);
        // The entry stays half filled after a fault, which does no harm because build() throws
        // before returning the table.
        if (!property) return fault(std::string(row.name) + " is no property of the family");
        if (row.entry == Entry::PropertyGet) {
            m.kind = com::MemberKind::PropertyGet;
            m.params = {com::retval(property->type, "Value")};
        } else {
            if (!property->put) return fault(std::string(row.name) + " is read-only");
            m.kind = com::MemberKind::PropertyPut;
            m.params = {com::in("Value", property->type)};
        }
    }

    std::vector<com::ParamInfo> command_params(std::string_view name) {
        std::vector<com::ParamInfo> params;
        const engine::Command* command = table_.find(name);
        if (!command) {
            fault(std::string(name) + " has no driver method");
            return params;
        }
        // The driver method's own order, in which an input may stand among the outputs.
        for (const engine::HeadParam& param : command->params) {
            // The index counts within the outputs or within the inputs, depending on the
            // parameter's kind.
            const std::string& driver_name =
                param.output ? command->outputs[param.index].name : command->inputs[param.index].name;
            const Spelling* s = spelling(name, driver_name);
            const std::string declared = s ? std::string(s->interface_name) : driver_name;
            const Declared direction = s ? s->declared : Declared::AsRow;
            // The spelling may override the direction: a driver output becomes [in] if its
            // spelling declares neither AsRow nor InOut. With AsRow or no spelling, the driver's
            // kind decides.
            const bool in_out = direction == Declared::AsRow ? param.output : direction == Declared::InOut;
            params.push_back(in_out ? com::in_out(declared) : com::in(declared));
        }
        // The result's name goes through the spellings too, so a class can rename "Result"; a
        // direction declared there has no effect.
        params.push_back(com::retval(com::VT_I4, interface_name(name, "Result")));
        return params;
    }

    const ClassDescriptor& descriptor_;
    const engine::CommandTable& table_;
    std::vector<size_t> spellings_used_;
    std::string faults_;
};

}  // namespace

std::vector<com::MemberInfo> build_members(const ClassDescriptor& descriptor, const engine::CommandTable& table) {
    return Builder(descriptor, table).build();
}

const com::InterfaceInfo& interface_of(const ClassDescriptor& descriptor) {
    static std::mutex lock;
    static std::map<const ClassDescriptor*, std::unique_ptr<const com::InterfaceInfo>> built;
    // Held during the whole build, so nothing called from it may come back to interface_of: the
    // mutex is not recursive.
    const std::lock_guard guard(lock);
    // The key is the address, so a descriptor must stay in place for as long as the cache is used.
    // If the build throws, the slot stays null and the next call tries again.
    auto& info = built[&descriptor];
    if (!info) {
        // The help string is the type library's.
        const SorvikClass* entry = find_sorvik_class(descriptor.coclass);
        info = std::make_unique<const com::InterfaceInfo>(
            std::string(descriptor.interface_name), descriptor.iid, build_members(descriptor, descriptor.driver_table()),
            com::InterfaceInfo::Kind::Dual, entry ? std::string(entry->interface_help) : std::string());
    }
    // The reference remains valid after the lock is released, since entries are neither replaced
    // nor removed.
    return *info;
}

}  // namespace korvel::automation
