/*
 * Checks how build_members turns a descriptor and a driver table into members with DISPIDs and
 * parameter names, and how it refuses a faulty descriptor. Both tests share the small command
 * table from table() and wrap their own runs, DISPIDs and spellings with descriptor(). The first
 * compares the built members in order, the second expects an exception that names the fault.
 */
#include "automation/member_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "member_signature.h"

namespace korvel::automation {
namespace {

using test::signature;

const engine::CommandTable& table() {
    // Static, since callers receive a reference that must stay valid after the return.
    static const engine::CommandTable rows({{
        {"CMD_43_0_1(INP_STR, var DATA_VALUE)", 43, "{INP_STR}"},
        {"CMD_48_0_0(OpCode, var Allreceipt)", 48, "{OpCode}"},
        {"CMD_58_0_0(Sign, PLU)", 58, "{Sign}{PLU}"},
        {"CMD_58_1_0(Sign)", 58, "{Sign}"},
        {"CMD_65_0_0(OPTION, var TotA)", 65, "{OPTION}"},
    }});
    return rows;
}

ClassDescriptor descriptor(const MemberLayout& members, std::span<const Spelling> spellings) {
    return {.coclass = "CS_Test",
            .clsid = {},
            .interface_name = "ICS_Test",
            .iid = {},
            .members = members,
            .spellings = spellings,
            .driver_table = &table};
}

TEST(MemberTable, SpellingsByMemberFamilyRenameAndEveryMember) {
    constexpr MemberRun runs[] = {{"CMD_43_0_1", "CMD_43_0_1"}, {"CMD_48_0_0", "CMD_48_0_0"},
                                  {"CMD_58_0_0", "CMD_58_0_0"}, {"CMD_58_1_0", "CMD_58_1_0"},
                                  {"CMD_65_0_0", "CMD_65_0_0"}, {"GET_BIT_STATE", "GET_BIT_STATE"}};
    // Each pair starts a count at a position: positions 1 to 4 get 201 to 204, position 5 gets 206
    // and position 6 gets 205.
    constexpr DispidsFrom dispids[] = {{1, 201}, {5, 206}, {6, 205}};
    // "CMD_58_" is a prefix that reaches both CMD_58_0_0 and CMD_58_1_0. The row with three fields
    // replaces DATA_VALUE by OUTP_STR; the others change only letter case.
    constexpr Spelling spellings[] = {
        {"CMD_48_0_0", "AllReceipt"},
        {"CMD_58_", "SIGN"},
        {"", "Option"},
        {"CMD_43_0_1", "OUTP_STR", "DATA_VALUE"},
    };
    const auto built = build_members(descriptor({runs, dispids}, spellings), table());
    ASSERT_EQ(built.size(), 6u);
    const std::pair<com::DISPID, const char*> expected[] = {
        {201, "(INP_STR, &OUTP_STR) -> long"},
        {202, "(OpCode, &AllReceipt) -> long"},
        {203, "(SIGN, PLU) -> long"},
        {204, "(SIGN) -> long"},
        {206, "(Option, &TotA) -> long"},
        {205, "(long BYTE_INDEX, long BIT_INDEX) -> bool"},  // as the family declares it
    };
    for (size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(built[i].name);
        EXPECT_EQ(built[i].dispid, expected[i].first);
        EXPECT_EQ(signature(built[i]), expected[i].second);
    }
}

TEST(MemberTable, FaultsOfADescriptorAreRefusedByName) {
    constexpr DispidsFrom from_201[] = {{1, 201}};
    // Each row carries one fault, and `named` is the text its message must contain. For example,
    // DISPIDs that start at position 2 leave position 1 without one.
    const struct {
        std::vector<MemberRun> runs;
        std::vector<DispidsFrom> dispids;
        std::vector<FailuresFrom> failures;
        std::vector<Spelling> spellings;
        const char* named;
    } faults[] = {
        // a family member the driver lacks
        {{{"CMD_43_0_1", "CMD_43_0_1"}, {"CMD_99_0_0", "CMD_99_0_0"}}, {from_201[0]}, {}, {}, "CMD_99_0_0"},
        {{{"CMD_43_0_1", "CMD_43_0_1"}}, {from_201[0]}, {}, {{"CMD_43_0_1", "Inp_Str"}, {"CMD_43_0_1", "OpCode"}},
         "OpCode"},
        // no entry of the family's order
        {{{"CMD_43_0_1", "timeOut"}}, {from_201[0]}, {}, {}, "timeOut"},
        {{{"CMD_48_0_0", "CMD_43_0_1"}}, {from_201[0]}, {}, {}, "ends before it starts"},
        {{{"CMD_43_0_1", "CMD_43_0_1"}}, {{2, 201}}, {}, {}, "position 1"},
        {{{"CMD_43_0_1", "CMD_43_0_1"}}, {from_201[0]}, {{"CMD_48_0_0", OnFailure::Raises}}, {}, "CMD_48_0_0"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.named);
        // Only std::logic_error counts as a refusal; a normal return reaches ADD_FAILURE, and the
        // loop still goes on to the next row.
        try {
            build_members(descriptor({f.runs, f.dispids, f.failures}, f.spellings), table());
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(f.named), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace korvel::automation
