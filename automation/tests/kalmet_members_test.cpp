// ICS_BGR_Kalmet_KL's irregular DISPIDs.
#include "automation/CS_BGR_Kalmet_KL.h"

#include <gtest/gtest.h>

#include "platform/com/typeinfo.h"

namespace korvel::automation {
namespace {

const com::InterfaceInfo& iface() { return ICS_BGR_Kalmet_KL_info(); }

// The last entry of the method table stands by its DISPID between CMD_49_0_1 and CMD_49_1_0.
TEST(KalmetMembers, TheLastEntryHasTheDispidOutOfSequence) {
    const com::MemberInfo* last = iface().by_dispid(219);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name, "CMD_49_0_2");
    EXPECT_EQ(last->position, 197);
    const com::MemberInfo* next = iface().by_dispid(220);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->name, "CMD_49_1_0");
    EXPECT_EQ(next->position, 19);
    EXPECT_EQ(iface().by_dispid(200), nullptr);
    EXPECT_EQ(iface().by_dispid(398), nullptr);
}

}  // namespace

}  // namespace korvel::automation
