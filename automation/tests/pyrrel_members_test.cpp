#include "automation/CS_BGR_Pyrrel_KL.h"

#include <gtest/gtest.h>

#include "class_members.h"

namespace korvel::automation {
namespace {

using test::Get;

constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_43_0_1", "(ITEM_INDEX, &OUT_STR) -> long"},
    {"CMD_103_0_0", "(&CanVd, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH, Inv, &InvNmb) -> long"},
};

const com::InterfaceInfo& iface() { return ICS_BGR_Pyrrel_KL_info(); }

// The properties: repeatCount has the lower DISPID though defaultTimeOut stands first, and
// codePage has no write entry, so a call with a value still reaches its read.
TEST(PyrrelMembers, PropertiesAreReachedByTheirDispidsAndNames) {
    EXPECT_EQ(iface().by_dispid(395)->name, "repeatCount");
    EXPECT_EQ(iface().by_dispid(396)->name, "defaultTimeOut");
    EXPECT_EQ(iface().for_invoke(395, 1)->position, 198);
    EXPECT_EQ(iface().for_invoke(396, 1)->position, 196);
    EXPECT_EQ(iface().for_invoke(397, 1)->kind, Get);
    EXPECT_EQ(iface().by_name("REPEATCOUNT")->position, 197);
    EXPECT_EQ(com::dbus_member_name(*iface().by_position(196)), "put_defaultTimeOut");
    EXPECT_EQ(com::dbus_member_name(*iface().by_position(199)), "get_codePage");
}

}  // namespace

constexpr std::span<const test::OwnSignature> test::pyrrel_signatures{kOwnSignatures};

}  // namespace korvel::automation
