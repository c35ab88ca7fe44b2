#pragma once
// The checks every class's member test makes of its interface: its row of the
// type library, each entry's place, DISPID and parameters as the interface
// declares them, and the members against the driver's command methods.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "automation/class_descriptor.h"
#include "automation/family_members.h"
#include "automation/sorvik_library.h"
#include "automation/builtin_members.h"
#include "drivers/engine/command_table.h"
#include "interfaces/interface_tables.h"
#include "member_signature.h"
#include "platform/com/guid.h"

namespace korvel::automation::test {

inline void expect_type_library_row(const ClassDescriptor& d, const com::InterfaceInfo& iface, const char* iid,
                                    const char* clsid, size_t entries) {
    EXPECT_EQ(iface.name(), d.interface_name);
    EXPECT_EQ(com::guid_to_string(iface.iid()), iid);
    EXPECT_TRUE(iface.dual());
    EXPECT_EQ(iface.members().size(), entries);
    const SorvikClass* row = find_sorvik_class(d.coclass);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(com::guid_to_string(row->clsid), clsid);
    EXPECT_EQ(row->iid, iface.iid());
    EXPECT_EQ(row->interface_name, iface.name());
    EXPECT_EQ(row->methods, static_cast<int>(entries));
    EXPECT_EQ(d.clsid, row->clsid);
}

inline void expect_declared_entries(const com::InterfaceInfo& iface, std::span<const Declared> declared) {
    ASSERT_EQ(declared.size(), iface.members().size());
    for (const Declared& d : declared) {
        SCOPED_TRACE(std::to_string(d.position) + " " + std::string(d.name));
        const com::MemberInfo* m = iface.by_position(d.position);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, d.name);
        EXPECT_EQ(m->dispid, d.dispid);
        EXPECT_EQ(m->kind, d.kind);
        EXPECT_EQ(signature(*m), d.signature);
        // A late-bound call reaches the entry: a property's write with its one value.
        const bool put = d.kind == com::MemberKind::PropertyPut;
        EXPECT_EQ(iface.for_invoke(d.dispid, put ? 1 : m->arg_count()), m);
        if (!put) {
            EXPECT_EQ(iface.by_dispid(d.dispid), m);
            EXPECT_EQ(iface.by_name(d.name), m);
        }
    }
}

// Every command member has its driver row (a missing one fails by name); every
// driver method has its member unless `served` says otherwise; the `absent`
// names are no members.
inline void expect_members_follow_driver(const ClassDescriptor& d, const com::InterfaceInfo& iface,
                                         bool (*served)(const engine::Command&),
                                         std::span<const char* const> absent) {
    const engine::CommandTable& table = d.driver_table();
    for (const MemberRow& row : member_rows(d)) {
        if (row.entry != Entry::Method || find_builtin_member(row.name)) continue;
        EXPECT_NE(table.find(row.name), nullptr) << row.name << " has no driver row";
    }
    for (const engine::Command& command : table.commands())
        EXPECT_EQ(iface.by_name(command.name) != nullptr, served(command)) << command.name;
    for (const char* name : absent) EXPECT_EQ(iface.by_name(name), nullptr) << name;
}

}  // namespace korvel::automation::test
