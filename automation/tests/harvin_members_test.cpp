/*
 * Pins the shape of the Harvin automation interface without creating an object or talking to a
 * printer. The tests read the interface's metadata through one accessor and compare it with the
 * class descriptor's rows, the signatures declared in the test data and the driver's command
 * table. Literal tables fix the places of chosen members, so inserting or moving a member ahead of
 * them fails here. Further tests run from members to driver commands and, for a few names, from
 * driver commands to absent members.
 */
#include "automation/CS_BGR_Harvin_KL.h"

#include <gtest/gtest.h>

#include <string>

#include "automation/member_table.h"
#include "drivers/harvin/u_Harvin_BGR_KL.h"
#include "member_checks.h"

namespace korvel::automation {
namespace {

using com::ParamDir;
using test::signature;

// The pointer comparisons below need every call to return the same object.
const com::InterfaceInfo& iface() { return ICS_BGR_Harvin_KL_info(); }

TEST(HarvinMembers, EveryMemberHasDispid200PlusPosition) {
    for (const auto& m : iface().members()) {
        SCOPED_TRACE(m.name);
        // Positions count from 1, so the first member has dispid 201 and CMD_90_0_0 at position 94
        // has 294.
        EXPECT_EQ(m.dispid, 200 + m.position);
        // Comparing addresses, not contents, shows that the lookup leads back to this very entry;
        // two members sharing a dispid or a name could not both pass.
        EXPECT_EQ(iface().by_dispid(m.dispid), &m);
        EXPECT_EQ(iface().by_name(m.name), &m);
        // The descriptor's rows are indexed from 0, hence the minus one; their order decides the
        // member positions.
        EXPECT_EQ(m.name, member_rows(CS_BGR_Harvin_KL_descriptor())[m.position - 1].name);
    }
}

TEST(HarvinMembers, PlacesOfSampleMembers) {
    struct Place {
        const char* name;
        int position, dispid, byte_offset;   // offset in a 32-bit method table
    };
    const Place places[] = {
        {"CMD_33_0_0", 1, 201, 28},     {"CMD_90_0_0", 94, 294, 400},  {"CUSTOM_CMD", 160, 360, 664},
        {"INIT_Ex1", 164, 364, 680},    {"INIT_EX2", 184, 384, 760},   {"INIT_EX3", 203, 403, 836},
        {"CMD_49_12_23", 221, 421, 908},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.name);
        const auto* m = iface().by_name(p.name);
        ASSERT_NE(m, nullptr);
        // The exact spelling is compared here: INIT_Ex1 has a small x, INIT_EX2 and INIT_EX3 a
        // capital one.
        EXPECT_EQ(m->name, p.name);
        EXPECT_EQ(m->position, p.position);
        EXPECT_EQ(m->dispid, p.dispid);
        // The first 28 bytes are the seven 4-byte pointers of IUnknown (3) and IDispatch (4).
        // CMD_90_0_0 gives 28 + 4 * 93 = 400.
        EXPECT_EQ(28 + 4 * (m->position - 1), p.byte_offset);
    }
}

// The members that the OPOS service object calls through the method table.
struct Contract {
    const char* name;
    int position;
    int dispid;
};

// Positions and dispids are written out, not computed, so that a change to the numbering rule
// cannot move the expected values along with it.
const Contract kMarluneContract[] = {
    {"CMD_38_0_0", 7, 207}, {"CMD_39_0_0", 8, 208}, {"CMD_42_0_0", 10, 210}, {"CMD_43_0_0", 11, 211},
    {"CMD_48_0_0", 16, 216}, {"CMD_48_0_1", 17, 217}, {"CMD_51_0_0", 37, 237}, {"CMD_51_0_1", 38, 238},
    {"CMD_51_0_2", 39, 239}, {"CMD_53_0_1", 47, 247}, {"CMD_54_0_0", 48, 248}, {"CMD_56_0_0", 49, 249},
    {"CMD_57_0_1", 51, 251}, {"CMD_60_0_0", 64, 264}, {"CMD_61_0_0", 65, 265}, {"CMD_62_0_0", 66, 266},
    {"CMD_64_0_0", 69, 269}, {"CMD_65_0_0", 70, 270}, {"CMD_68_0_0", 73, 273}, {"CMD_69_0_0", 74, 274},
    {"CMD_70_0_0", 75, 275}, {"CMD_73_0_0", 77, 277}, {"CMD_74_0_1", 79, 279}, {"CMD_76_0_0", 80, 280},
    {"CMD_83_0_1", 84, 284}, {"CMD_90_0_0", 94, 294}, {"CMD_94_0_0", 96, 296}, {"CMD_95_0_0", 97, 297},
    {"CMD_103_0_0", 103, 303}, {"CMD_109_0_0", 122, 322}, {"CMD_110_0_0", 123, 323}, {"CMD_114_1_1", 133, 333},
    {"CMD_114_2_1", 134, 334}, {"CUSTOM_CMD", 160, 360}, {"GET_BIT_STATE", 163, 363}, {"INIT_Ex1", 164, 364},
    {"CMD_49_6_1", 167, 367}, {"INIT_EX2", 184, 384}, {"CMD_49_12_1", 186, 386}, {"CMD_49_12_4", 189, 389},
    {"CMD_49_12_7", 192, 392},
};

TEST(HarvinMembers, MembersTheServiceObjectCallsKeepPlaceAndSignature) {
    // Guards the table itself: a row dropped by mistake would otherwise just shrink the check.
    ASSERT_EQ(std::size(kMarluneContract), 41u);
    for (const auto& c : kMarluneContract) {
        SCOPED_TRACE(c.name);
        // The lookup goes by position because that is what a method table call depends on; a moved
        // member shows up as a wrong name here.
        const auto* m = iface().by_position(c.position);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, c.name);
        EXPECT_EQ(m->dispid, c.dispid);
        const test::Declared* declared = test::find_entry(test::harvin_interface, c.name);
        ASSERT_NE(declared, nullptr);
        EXPECT_EQ(signature(*m), declared->signature);
    }
}

TEST(HarvinMembers, BuiltinMembersAsTheTypeLibraryDeclaresThem) {
    for (const char* name : {"INIT_Ex1", "INIT_EX2", "INIT_EX3", "CUSTOM_CMD", "CUSTOM_CMD_2", "GET_LASTERROR",
                             "GET_STATUS_DESCRIPTIONEX", "GET_BIT_STATE", "CMD_74_0_0", "CMD_74_0_1"}) {
        SCOPED_TRACE(name);
        const test::Declared* declared = test::find_entry(test::harvin_interface, name);
        ASSERT_NE(declared, nullptr);
        ASSERT_NE(iface().by_name(name), nullptr);
        EXPECT_EQ(signature(*iface().by_name(name)), declared->signature);
    }
}

// Command members carry the driver method's parameters in order; only the spellings that the
// type library uses differ, and only in letter case.
TEST(HarvinMembers, CommandMembersFollowTheDriverMethods) {
    const auto& table = harvin::harvin_table();
    int command_members = 0;
    for (const auto& m : iface().members()) {
        const auto* command = table.find(m.name);
        // Members without a driver command of the same name are skipped; the total after the loop
        // keeps this skip from hiding a command whose name no longer matches.
        if (!command) continue;
        ++command_members;
        SCOPED_TRACE(m.name);
        // The extra parameter is the return value: three inputs and two outputs make 3 + 2 + 1 =
        // 6. A mismatch ends the test, since the indexing below relies on this size.
        ASSERT_EQ(m.params.size(), command->inputs.size() + command->outputs.size() + 1);
        size_t i = 0;
        for (const auto& input : command->inputs) {
            EXPECT_TRUE(com::same_name(m.params[i].name, input.name));
            EXPECT_EQ(m.params[i].dir, ParamDir::In);
            // The index advances in the last check of each round, so the name and direction checks
            // must stay before it.
            EXPECT_EQ(m.params[i++].type, com::VT_BSTR);
        }
        for (const auto& output : command->outputs) {
            EXPECT_TRUE(com::same_name(m.params[i].name, output.name));
            EXPECT_EQ(m.params[i].dir, ParamDir::InOut);
            EXPECT_EQ(m.params[i++].type, com::VT_BSTR);
        }
        // After both loops the index stands on the last parameter, the return value.
        EXPECT_EQ(m.params[i].dir, ParamDir::Retval);
        EXPECT_EQ(m.params[i].type, com::VT_I4);
    }
    EXPECT_EQ(command_members, 211);
}

TEST(HarvinMembers, InterfaceSpellings) {
    const std::pair<const char*, const char*> spelled[] = {
        {"CMD_38_0_0", "AllReceipt"}, {"CMD_48_0_1", "AllReceipt"}, {"CMD_56_0_0", "AllReceipt"},
        {"CMD_58_0_0", "SIGN"},       {"CMD_58_3_2", "SIGN"},       {"CMD_85_0_0", "Option"},
        {"CMD_85_0_0", "FP_Result"},  {"CMD_85_0_1", "Option"},     {"CMD_100_0_0", "Input_Text"},
    };
    for (const auto& [member, param] : spelled) {
        SCOPED_TRACE(std::string(member) + "." + param);
        const com::MemberInfo* m = iface().by_name(member);
        ASSERT_NE(m, nullptr);
        const auto& params = m->params;
        // Compares the spelling exactly, where the previous test ignores letter case. The capture
        // is renamed because C++17 does not let a lambda capture a structured binding directly.
        EXPECT_TRUE(std::any_of(params.begin(), params.end(), [&param = param](auto& p) { return p.name == param; }));
    }
}

// The walk over the members cannot notice a driver command that has no member, so these names are
// checked from the driver's side.
TEST(HarvinMembers, DriverMethodsWithoutMember) {
    for (const char* name : {"CMD_52_2_0", "CMD_52_2_1", "CMD_52_3_0", "CMD_52_3_1", "CMD_52_4_0", "CMD_52_4_9",
                             "CMD_122_0_0", "CMD_123_0_0", "CMD_124_0_0"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(harvin::harvin_table().find(name), nullptr);
        EXPECT_EQ(iface().by_name(name), nullptr);
    }
}

TEST(HarvinMembers, AMissingDriverMethodIsRefused) {
    const engine::CommandTable empty({});
    // With an empty command table the descriptor's command rows find no driver method, and
    // building must throw instead of leaving out members, which would shift the positions after
    // them.
    EXPECT_THROW(build_members(CS_BGR_Harvin_KL_descriptor(), empty), std::logic_error);
}

}  // namespace
}  // namespace korvel::automation
