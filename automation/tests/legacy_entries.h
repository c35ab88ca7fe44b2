/*
 * Turns a member's parameters into text and holds a whole interface against its expected entries.
 * expect_legacy_entries finds each member by position, then compares the line built by
 * legacy_params, which names types through legacy_type_name. A spelling changed in either helper
 * breaks the match with table lines that use it.
 */
#pragma once
// A legacy interface's entries against its table: a member's parameters as one line of
// "dir name type" (interfaces/interface_tables.h), and the check of every entry's place, DISPID,
// name and parameters.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "interfaces/interface_tables.h"
#include "platform/com/typeinfo.h"

namespace korvel::automation::test {

inline std::string legacy_type_name(com::VARTYPE vt) {
    switch (vt) {
        case com::VT_I4: return "I4";
        case com::VT_UI1: return "UI1";
        case com::VT_BOOL: return "BOOL";
        case com::VT_R8: return "R8";
        case com::VT_DATE: return "DATE";
        case com::VT_CY: return "CY";
        case com::VT_BSTR: return "BSTR";
        case com::VT_I1: return "I1";
        case com::VT_INT: return "INT";
        default: return "?" + std::to_string(vt);
    }
}

inline std::string legacy_params(const com::MemberInfo& m) {
    // Indexed by the numeric value of p.dir, so the order here must follow the enumerators of that
    // type.
    static const char* const kDir[] = {"in", "io", "out", "ret"};
    std::string text;
    for (const com::ParamInfo& p : m.params) {
        if (!text.empty()) text += ", ";
        text += std::string(kDir[static_cast<int>(p.dir)]) + " " + p.name + " " + legacy_type_name(p.type);
    }
    return text;
}

inline void expect_legacy_entries(const com::InterfaceInfo& info, std::span<const LegacyEntry> expected) {
    // Equal counts come first, so a member the table lacks cannot pass unnoticed. A failed ASSERT
    // leaves this helper only, not the calling test.
    ASSERT_EQ(info.members().size(), expected.size());
    for (const LegacyEntry& line : expected) {
        const com::MemberInfo* m = info.by_position(line.position);
        ASSERT_NE(m, nullptr) << line.name;
        EXPECT_EQ(m->name, line.name) << line.position;
        EXPECT_EQ(m->dispid, line.dispid) << line.name;
        EXPECT_EQ(legacy_params(*m), line.params) << line.name;
        EXPECT_EQ(info.by_dispid(line.dispid), m) << line.name;
    }
}

}  // namespace korvel::automation::test
