// The server contracts that the adapters call by position, against the member tables that Sorvik
// and Pelmora serve.
#include <gtest/gtest.h>

#include "automation/CS_BGR_Harvin_KL.h"
#include "automation/sorvik_library.h"
#include "marlune/adapters/server_contracts.h"
#include "pelmora/server/pelmora_library.h"

namespace korvel::marlune {
namespace {

// The 41 members of a contract against the interface the server serves: name, DISPID and every
// parameter at each position.
void expect_members_served(const ServerContract& contract, const com::InterfaceInfo& served) {
    // A non-fatal check: a contract of the wrong length fails here, yet the loop still checks the
    // members it does list. Without it a member dropped from the contract would go unnoticed, as
    // the loop visits listed members only.
    EXPECT_EQ(contract.members.size(), 41u);
    for (const com::MemberInfo& m : contract.members) {
        // Looked up by position because the adapters call that way. The fatal assert leaves this
        // helper before a null pointer is read; the calling test runs on after it.
        const com::MemberInfo* real = served.by_position(m.position);
        ASSERT_NE(real, nullptr) << m.name;
        EXPECT_EQ(real->name, m.name) << "position " << m.position;
        EXPECT_EQ(real->dispid, m.dispid) << m.name;
        // Must be fatal: the loop below indexes the served parameters by the contract's count, so
        // a shorter served list would be read past its end.
        ASSERT_EQ(real->params.size(), m.params.size()) << m.name;
        for (size_t i = 0; i < m.params.size(); ++i) {
            EXPECT_EQ(real->params[i].name, m.params[i].name) << m.name;
            EXPECT_EQ(real->params[i].type, m.params[i].type) << m.name << "." << m.params[i].name;
            EXPECT_EQ(real->params[i].dir, m.params[i].dir) << m.name << "." << m.params[i].name;
        }
    }
}

TEST(SorvikContract, EveryMemberMatchesTheServedInterfaceAtItsPosition) {
    const ServerContract& contract = sorvik_contract();
    const com::InterfaceInfo& served = automation::ICS_BGR_Harvin_KL_info();
    EXPECT_EQ(served.iid(), contract.iid);
    EXPECT_EQ(static_cast<int>(served.members().size()), contract.member_count);
    const automation::SorvikClass* cls = automation::find_sorvik_class(contract.coclass);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->clsid, contract.clsid);
    EXPECT_EQ(cls->interface_name, contract.interface_name);

    expect_members_served(contract, served);
    // In this contract a DISPID is 200 plus the position, so the member at position 7 has 207. The
    // Pelmora test makes no such check.
    for (const com::MemberInfo& m : contract.members) EXPECT_EQ(m.dispid, 200 + m.position) << m.name;
}

TEST(PelmoraContract, EveryMemberMatchesTheServedInterfaceAtItsPosition) {
    const ServerContract& contract = pelmora_contract();
    const com::InterfaceInfo& served = pelmora::IPelmora_info();
    EXPECT_EQ(served.iid(), contract.iid);
    EXPECT_EQ(served.name(), contract.interface_name);
    EXPECT_EQ(static_cast<int>(served.members().size()), contract.member_count);
    EXPECT_EQ(pelmora::Pelmora_coclass().name, contract.coclass);
    EXPECT_EQ(pelmora::Pelmora_coclass().clsid, contract.clsid);
    expect_members_served(contract, served);
    EXPECT_EQ(contract.member("CUSTOM_CMD").params[1].dir, com::ParamDir::InOut) << "its input travels in/out";
}

TEST(Contracts, UnknownMembersAreAProgrammingError) {
    // An unknown name throws instead of giving back an empty member. The second line asks for a
    // name that the Pelmora contract does not have.
    EXPECT_THROW(sorvik_contract().member("CMD_99_9_9"), std::logic_error);
    EXPECT_THROW(pelmora_contract().member("INIT_Ex1"), std::logic_error);
}

}  // namespace
}  // namespace korvel::marlune
