// ICS_BGR_Kalmet_KL's entries that its type library declares otherwise than the family (the input
// of CMD_103_0_0 among its outputs included), and its irregular DISPIDs.
#include "automation/CS_BGR_Kalmet_KL.h"

#include <gtest/gtest.h>

#include "class_members.h"

namespace korvel::automation {
namespace {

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

constexpr std::span<const test::OwnSignature> test::kalmet_signatures{kOwnSignatures};

}  // namespace korvel::automation
