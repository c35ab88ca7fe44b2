#include "automation/CS_BGR_Pyrrel_KL.h"

#include <gtest/gtest.h>

#include "platform/com/typeinfo.h"

namespace korvel::automation {
namespace {

const com::InterfaceInfo& iface() { return ICS_BGR_Pyrrel_KL_info(); }

// The properties: repeatCount has the lower DISPID though defaultTimeOut stands first, and
// codePage has no write entry, so a call with a value still reaches its read.
TEST(PyrrelMembers, PropertiesAreReachedByTheirDispidsAndNames) {
    auto position = [](const com::MemberInfo* m) { return m ? m->position : 0; };
    EXPECT_EQ(position(iface().by_dispid(395)), 197);  // repeatCount's read
    EXPECT_EQ(position(iface().by_dispid(396)), 195);  // defaultTimeOut's read
    EXPECT_EQ(position(iface().for_invoke(395, 1)), 198);
    EXPECT_EQ(position(iface().for_invoke(396, 1)), 196);
    EXPECT_EQ(position(iface().for_invoke(397, 1)), 199);
    EXPECT_EQ(position(iface().by_name("REPEATCOUNT")), 197);
    const com::MemberInfo* put = iface().by_position(196);
    const com::MemberInfo* read_only = iface().by_position(199);
    ASSERT_NE(put, nullptr);
    ASSERT_NE(read_only, nullptr);
    EXPECT_EQ(com::dbus_member_name(*put), "put_defaultTimeOut");
    EXPECT_EQ(com::dbus_member_name(*read_only), "get_codePage");
}

}  // namespace

}  // namespace korvel::automation
