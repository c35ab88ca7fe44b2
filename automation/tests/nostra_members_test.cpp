#include "automation/CS_BGR_Nostra_KL.h"

#include <gtest/gtest.h>

#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"
#include "class_members.h"

namespace korvel::automation {
namespace {

// The entries that ICS_BGR_Nostra_KL's type library declares otherwise than the family: TheText of
// CMD_42_0_0 [in, out], Logical of CMD_68_0_0 [in], TotG and TotH of CMD_65_0_0, Ser of CMD_90_0_0.
constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_42_0_0", "(&TheText) -> long"},
    {"CMD_57_0_0", "(Bulstat, Seller, Receiver, ClientName, TaxNo, Address1) -> long"},
    {"CMD_65_0_0", "(Option, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {"CMD_68_0_0", "(Logical) -> long"},
    {"CMD_90_0_0", "(&PrinterName, &FwRev, &FwDate, &FwTime, &Chk, &Sw, &Ser, &FM) -> long"},
};

const com::InterfaceInfo& iface() { return ICS_BGR_Nostra_KL_info(); }

// The interface has its own help text and the coclass "Bulgarian"; no member has one.
TEST(NostraMembers, HelpTexts) {
    EXPECT_EQ(iface().help(), "Dispatch interface for CS_BGR_Nostra_KL Object");
    EXPECT_EQ(find_sorvik_class("CS_BGR_Nostra_KL")->coclass_help, "Bulgarian");
    for (const com::MemberInfo& m : iface().members()) EXPECT_EQ(m.help, "") << m.name;
}

TEST(NostraMembers, TheResultOfCommand95IsSpelledResut) {
    for (const com::MemberInfo& m : iface().members()) {
        if (const com::ParamInfo* result = m.retval(); result && m.name.starts_with("CMD_"))
            EXPECT_EQ(result->name, m.name == "CMD_95_0_0" ? "Resut" : "Result") << m.name;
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

constexpr std::span<const test::OwnSignature> test::nostra_signatures{kOwnSignatures};

}  // namespace korvel::automation
