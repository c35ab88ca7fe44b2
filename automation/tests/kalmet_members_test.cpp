// ICS_BGR_Kalmet_KL against its type library: every entry's place, DISPID and parameters (the
// irregular DISPIDs and the input of CMD_103_0_0 among its outputs included), and one member per
// public method of the driver.
#include "automation/CS_BGR_Kalmet_KL.h"

#include <gtest/gtest.h>

#include "class_members.h"

namespace korvel::automation {
namespace {

// ICS_BGR_Kalmet_KL as its type library declares it.
constexpr test::Run kRuns[] = {
    {"INIT_Ex1", "INIT_Ex1"}, {"CUSTOM_CMD", "CUSTOM_CMD"}, {"CMD_33_0_0", "CMD_35_0_0"},
    {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_49_0_1"}, {"CMD_49_1_0", "CMD_52_1_2"},
    {"CMD_53_0_0", "CMD_74_0_1"}, {"GET_STATUS_DESCRIPTION", "GET_BIT_STATE"}, {"CMD_76_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"}, {"CMD_122_0_0", "CMD_124_0_0"},
    {"GET_LASTERROR", "CMD_49_11_3"}, {"CMD_49_0_2", "CMD_49_0_2"},
};
constexpr test::DispidsFrom kDispids[] = {{1, 201}, {19, 220}, {197, 219}};
constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_41_0_0", "() -> long"},
    {"CMD_44_0_0", "(TRGT_LINES, Option) -> long"},
    {"CMD_103_0_0", "(&CanVd, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH, Inv, &InvNmb) -> long"},
};

const com::InterfaceInfo& iface() { return ICS_BGR_Kalmet_KL_info(); }

// The last entry of the method table stands by its DISPID between CMD_49_0_1 and CMD_49_1_0.
TEST(KalmetMembers, TheLastEntryHasTheDispidOutOfSequence) {
    EXPECT_EQ(iface().by_dispid(219)->name, "CMD_49_0_2");
    EXPECT_EQ(iface().by_dispid(219)->position, 197);
    EXPECT_EQ(iface().by_dispid(220)->name, "CMD_49_1_0");
    EXPECT_EQ(iface().by_dispid(220)->position, 19);
    EXPECT_EQ(iface().by_dispid(200), nullptr);
    EXPECT_EQ(iface().by_dispid(398), nullptr);
}

}  // namespace

constexpr test::InterfaceDeclaration test::kalmet_interface{kRuns, kDispids, kOwnSignatures};

}  // namespace korvel::automation
