// The server contracts that the adapters call by position: Sorvik's against the member table
// that Sorvik serves, Pelmora's against its DISPID rules.
#include <gtest/gtest.h>

#include "automation/harvin_members.h"
#include "automation/sorvik_library.h"
#include "marlune/adapters/server_contracts.h"

namespace korvel::marlune {
namespace {

TEST(SorvikContract, EveryMemberMatchesTheServedInterfaceAtItsPosition) {
    const ServerContract& contract = sorvik_contract();
    const com::InterfaceInfo& served = automation::ICS_BGR_Harvin_KL_info();
    EXPECT_EQ(served.iid(), contract.iid);
    EXPECT_EQ(static_cast<int>(served.members().size()), contract.member_count);
    const automation::SorvikClass* cls = automation::find_sorvik_class(contract.coclass);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->clsid, contract.clsid);
    EXPECT_EQ(cls->interface_name, contract.interface_name);

    EXPECT_EQ(contract.members.size(), 41u);
    for (const com::MemberInfo& m : contract.members) {
        const com::MemberInfo* real = served.by_position(m.position);
        ASSERT_NE(real, nullptr) << m.name;
        EXPECT_EQ(real->name, m.name) << "position " << m.position;
        EXPECT_EQ(real->dispid, m.dispid) << m.name;
        EXPECT_EQ(m.dispid, 200 + m.position) << m.name;
        ASSERT_EQ(real->params.size(), m.params.size()) << m.name;
        for (size_t i = 0; i < m.params.size(); ++i) {
            EXPECT_EQ(real->params[i].name, m.params[i].name) << m.name;
            EXPECT_EQ(real->params[i].type, m.params[i].type) << m.name << "." << m.params[i].name;
            EXPECT_EQ(real->params[i].dir, m.params[i].dir) << m.name << "." << m.params[i].name;
        }
    }
}

// 200 + position up to 77, 202 + position from 78, 203 + position from 124, 326 for position 153,
// and 202 + position after it.
com::DISPID pelmora_dispid(int position) {
    if (position <= 77) return 200 + position;
    if (position < 124) return 202 + position;
    if (position < 153) return 203 + position;
    if (position == 153) return 326;
    return 202 + position;
}

TEST(PelmoraContract, PositionsAndDispidsFollowItsTypeLibrary) {
    const ServerContract& contract = pelmora_contract();
    EXPECT_EQ(contract.members.size(), 41u);
    int previous = 0;
    for (const com::MemberInfo& m : contract.members) {
        EXPECT_GT(m.position, previous) << m.name;
        EXPECT_LE(m.position, contract.member_count) << m.name;
        EXPECT_EQ(m.dispid, pelmora_dispid(m.position)) << m.name;
        previous = m.position;
    }
    EXPECT_EQ(contract.member("CUSTOM_CMD").params[1].dir, com::ParamDir::InOut) << "its input travels in/out";
}

TEST(Contracts, UnknownMembersAreAProgrammingError) {
    EXPECT_THROW(sorvik_contract().member("CMD_99_9_9"), std::logic_error);
    EXPECT_THROW(pelmora_contract().member("INIT_Ex1"), std::logic_error);
}

}  // namespace
}  // namespace korvel::marlune
