// ICS_BGR_Brenna_KL's irregular DISPIDs.
#include "automation/CS_BGR_Brenna_KL.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/com/typeinfo.h"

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
    auto position = [](com::DISPID id) {
        const com::MemberInfo* m = iface().by_dispid(id);
        return m ? m->position : 0;
    };
    EXPECT_EQ(position(207), 6);    // CMD_41_0_1
    EXPECT_EQ(position(206), 7);    // CMD_41_0_0
    EXPECT_EQ(position(367), 160);  // CMD_124_0_0
    EXPECT_EQ(position(360), 161);  // CUSTOM_CMD
}

}  // namespace

}  // namespace korvel::automation
