/*
 * Checks how bind_members matches the members of a form with the methods of a service object. Two
 * small structs offer one real method each, one of them under a wrong name, and all_but lists the
 * members that are meant to be refused. When methods and list fit the form, the handlers come back
 * in member order and take the object and its VARIANTs; when they do not, binding throws
 * std::logic_error before any handler can be called.
 */
#include "opos/member_binding.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::opos {
namespace {

// Tiny service objects: one offers ClaimDevice, one spells it otherwise.
struct Claiming {
    int32_t claimed = 0;
    // Stores the timeout and returns it too, so one call shows both that the argument arrived and
    // that the result was handed back.
    int32_t ClaimDevice(int32_t Timeout) { return claimed = Timeout; }
    void SOCallback() {}
    // The two refusals give different codes, so a test can tell which one answered.
    int32_t notSupported() { return OPOS_E_ILLEGAL; }
    int32_t illegalIn(int32_t) { return OPOS_E_EXTENDED; }
};
struct Misspelt {
    int32_t ClaimDevise(int32_t) { return 0; }
    void SOCallback() {}
    int32_t notSupported() { return OPOS_E_ILLEGAL; }
    int32_t illegalIn(int32_t) { return OPOS_E_EXTENDED; }
};

// Every member of the form that the table does not answer itself, but `offered`.
std::vector<std::string_view> all_but(std::string_view offered) {
    std::vector<std::string_view> names;
    for (const Member* m : members_of(Form::Standard)) {
        const bool callback = m->traits.returns == Returns::Nothing && m->traits.hidden;
        if (!callback && m->traits.legal_state == 0 && m->name != offered) names.push_back(m->name);
    }
    return names;
}

// Gives the index into the handlers, which follow the same order. An unknown name gives -1, which
// is no usable index, so callers must pass a name of the Standard form.
int position_of(std::string_view name) {
    const std::vector<const Member*> members = members_of(Form::Standard);
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i]->name == name) return static_cast<int>(i);
    return -1;
}

TEST(MemberBinding, AMethodBindsAtItsMembersPositionAndTheListedOnesRefuse) {
    const std::vector<std::string_view> refused = all_but("ClaimDevice");
    const auto handlers = bind_members<Claiming>(Form::Standard, refused);
    // Refused members have handlers too; without them the later positions would shift.
    ASSERT_EQ(handlers.size(), members_of(Form::Standard).size());
    Claiming so;
    // The last VARIANT receives the result and those before it are the arguments; a member without
    // arguments gets the result slot alone, as ClearOutput does below.
    std::vector<com::VARIANT> args{com::VARIANT(int32_t{500}), com::VARIANT()};
    handlers[position_of("ClaimDevice")](so, args);
    EXPECT_EQ(so.claimed, 500);
    EXPECT_EQ(args.back().i4(), 500);
    std::vector<com::VARIANT> result{com::VARIANT()};
    handlers[position_of("ClearOutput")](so, result);
    EXPECT_EQ(result.back().i4(), OPOS_E_ILLEGAL);
}

TEST(MemberBinding, AMisspeltMethodIsCaughtNamingItsMember) {
    try {
        // The list leaves ClaimDevice out, so a method has to serve it, and ClaimDevise does not
        // count as one.
        bind_members<Misspelt>(Form::Standard, all_but("ClaimDevice"));
        FAIL() << "the binding took a member without a method";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("ClaimDevice"), std::string::npos) << e.what();
    }
}

TEST(MemberBinding, AListOfRefusedMembersMustNameMembersWithoutAMethod) {
    std::vector<std::string_view> with_method = all_but("ClaimDevice");
    // ClaimDevice is now both listed as refused and present as a method, a contradiction that
    // binding must reject.
    with_method.push_back("ClaimDevice");
    EXPECT_THROW(bind_members<Claiming>(Form::Standard, with_method), std::logic_error);
    std::vector<std::string_view> no_member = all_but("ClaimDevice");
    no_member.push_back("PrintRecItemm");
    EXPECT_THROW(bind_members<Claiming>(Form::Standard, no_member), std::logic_error);
    // A member only the Kenya form has is no member of the published one.
    std::vector<std::string_view> other_form = all_but("ClaimDevice");
    other_form.push_back("CloseService");
    EXPECT_THROW(bind_members<Claiming>(Form::Standard, other_form), std::logic_error);
}

}  // namespace
}  // namespace korvel::opos
