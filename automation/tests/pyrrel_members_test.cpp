#include "automation/CS_BGR_Pyrrel_KL.h"

#include <gtest/gtest.h>

#include "class_members.h"

namespace korvel::automation {
namespace {

using test::Get;

// ICS_BGR_Pyrrel_KL as its type library declares it.
constexpr test::Run kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_52_1_2"}, {"CMD_53_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"}, {"CUSTOM_CMD", "CUSTOM_CMD"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"},
    {"CUSTOM_CMD_2", "CUSTOM_CMD_2"}, {"INIT_Ex1", "INIT_Ex1"}, {"INIT_EX3", "codePage"},
};
constexpr test::DispidsFrom kDispids[] = {{1, 201}, {195, 396}, {196, 396}, {197, 395}, {198, 395}, {199, 397}};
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

constexpr test::InterfaceDeclaration test::pyrrel_interface{kRuns, kDispids, kOwnSignatures};

}  // namespace korvel::automation
