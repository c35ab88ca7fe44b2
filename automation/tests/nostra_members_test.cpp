#include "automation/CS_BGR_Nostra_KL.h"

#include <gtest/gtest.h>

#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"
#include "class_members.h"

namespace korvel::automation {
namespace {

// ICS_BGR_Nostra_KL as its type library declares it, entry by entry: the DISPIDs of positions 139
// to 147 and the swapped 154 and 155 as written there, TheText of CMD_42_0_0 [in, out], Logical
// of CMD_68_0_0 [in], TotG and TotH of CMD_65_0_0, Ser of CMD_90_0_0.
// ICS_BGR_Nostra_KL as its type library declares it.
constexpr test::Run kRuns[] = {
    {"INIT_Ex1", "INIT_Ex1"}, {"CUSTOM_CMD", "CUSTOM_CMD"}, {"CMD_33_0_0", "CMD_33_0_0"},
    {"CMD_35_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_42_0_0", "CMD_44_0_0"},
    {"CMD_47_0_0", "CMD_52_1_2"}, {"CMD_53_0_0", "CMD_80_0_0"}, {"GET_STATUS_DESCRIPTION", "GET_BIT_STATE"},
    {"CMD_83_0_0", "CMD_83_0_1"}, {"CMD_85_0_0", "CMD_114_3_1"}, {"CMD_114_4_0", "CMD_115_0_0"},
    {"CMD_115_1_0", "CMD_118_0_0"}, {"CMD_119_2_3", "CMD_119_3_0"}, {"GET_LASTERROR", "CMD_49_11_3"},
};
constexpr test::DispidsFrom kDispids[] = {{1, 201}, {139, 346}, {141, 339}, {148, 348}, {154, 355}, {155, 354}, {156, 356}};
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
    const auto& members = CS_BGR_Nostra_KL_descriptor().members;
    for (size_t i = 0; i < members.size(); ++i) {
        if (find_builtin_member(members[i].name) && !members[i].name.starts_with("CMD_74")) continue;
        EXPECT_EQ(members[i].on_failure, shape_at(static_cast<int>(i + 1))) << members[i].name;
    }
}

}  // namespace

constexpr test::InterfaceDeclaration test::nostra_interface{kRuns, kDispids, kOwnSignatures};

}  // namespace korvel::automation
