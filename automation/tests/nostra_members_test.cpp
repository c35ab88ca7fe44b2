#include "automation/CS_BGR_Nostra_KL.h"

#include <gtest/gtest.h>

#include "automation/builtin_members.h"
#include "automation/family_members.h"
#include "automation/sorvik_library.h"
#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"

namespace korvel::automation {
namespace {

const com::InterfaceInfo& iface() { return ICS_BGR_Nostra_KL_info(); }

// The interface has its own help text and the coclass "Bulgarian"; no member has one.
TEST(NostraMembers, HelpTexts) {
    EXPECT_EQ(iface().help(), "Dispatch interface for CS_BGR_Nostra_KL Object");
    const SorvikClass* row = find_sorvik_class("CS_BGR_Nostra_KL");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->coclass_help, "Bulgarian");
    for (const com::MemberInfo& m : iface().members()) EXPECT_EQ(m.help, "") << m.name;
}

TEST(NostraMembers, TheResultOfCommand95IsSpelledResut) {
    for (const com::MemberInfo& m : iface().members()) {
        if (const com::ParamInfo* result = m.retval(); result && m.name.starts_with("CMD_")) {
            EXPECT_EQ(result->name, m.name == "CMD_95_0_0" ? "Resut" : "Result") << m.name;
        }
    }
}

// The shape of failure of each command member by its position: full (-1, the call succeeds), no
// handler (-1, the call fails) and no preset (no result, the call fails).
OnFailure shape_at(int position) {
    if (position == 81 || position == 98 || position == 99 || (position >= 101 && position <= 140) ||
        position >= 145)
        return OnFailure::MinusOne;
    for (int no_preset : {3, 60, 64, 72, 100})
        if (position == no_preset) return OnFailure::Raises;
    return OnFailure::MinusOneRaises;
}

TEST(NostraMembers, ThreeShapesOfFailureByPosition) {
    const auto members = member_rows(CS_BGR_Nostra_KL_descriptor());
    for (size_t i = 0; i < members.size(); ++i) {
        if (find_builtin_member(members[i].name) && !members[i].name.starts_with("CMD_74")) continue;
        EXPECT_EQ(members[i].on_failure, shape_at(static_cast<int>(i + 1))) << members[i].name;
    }
}

}  // namespace

}  // namespace korvel::automation
