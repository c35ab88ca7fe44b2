// ICS_BGR_Brenna_KL's irregular DISPIDs.
#include "automation/CS_BGR_Brenna_KL.h"

#include <gtest/gtest.h>

#include <set>

#include "class_members.h"

namespace korvel::automation {
namespace {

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

}  // namespace korvel::automation
