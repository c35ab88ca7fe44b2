// ICS_BGR_Brenna_KL against its type library's declaration, entry by entry: positions, the
// irregular DISPIDs, the parameters with their directions and the interface's spellings, and the
// whole driver published.
#include "automation/CS_BGR_Brenna_KL.h"

#include <gtest/gtest.h>

#include <set>

#include "class_members.h"

namespace korvel::automation {
namespace {

// ICS_BGR_Brenna_KL as its type library declares it.
constexpr test::Run kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_52_1_2"}, {"CMD_53_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"}, {"CMD_122_0_0", "CMD_49_11_3"},
};
constexpr test::DispidsFrom kDispids[] = {{1, 201}, {6, 207}, {7, 206}, {8, 208}, {160, 367}, {161, 360}, {168, 368}};

const com::InterfaceInfo& iface() { return ICS_BGR_Brenna_KL_info(); }

// The DISPIDs 201 to 398 each name one member, though not in position order.
TEST(BrennaMembers, TheDispidsAreTheRangeWithoutAGap) {
    std::set<com::DISPID> dispids;
    for (const com::MemberInfo& m : iface().members()) dispids.insert(m.dispid);
    EXPECT_EQ(dispids.size(), 198u);
    EXPECT_EQ(*dispids.begin(), 201);
    EXPECT_EQ(*dispids.rbegin(), 398);
    EXPECT_EQ(iface().by_dispid(207)->position, 6);
    EXPECT_EQ(iface().by_dispid(206)->name, "CMD_41_0_0");
    EXPECT_EQ(iface().by_dispid(367)->name, "CMD_124_0_0");
    EXPECT_EQ(iface().by_dispid(360)->name, "CUSTOM_CMD");
}

}  // namespace

constexpr test::InterfaceDeclaration test::brenna_interface{kRuns, kDispids};

}  // namespace korvel::automation
