// What every class's interface shares with the others: its row of the type library, each entry's
// place, DISPID and parameters against the interface's own table (interfaces/), and its members
// against the driver's command methods, one row a class.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "automation/CS_BGR_Brenna_KL.h"
#include "automation/CS_BGR_Dovrel_KL.h"
#include "automation/CS_BGR_Harvin_KL.h"
#include "automation/CS_BGR_Jostel_KL.h"
#include "automation/CS_BGR_Kalmet_D_KL.h"
#include "automation/CS_BGR_Kalmet_KL.h"
#include "automation/CS_BGR_Lisket_KL.h"
#include "automation/CS_BGR_Nostra_KL.h"
#include "automation/CS_BGR_Pyrrel_KL.h"
#include "automation/CS_BGR_Tessaro.h"
#include "member_checks.h"

namespace korvel::automation::test {
namespace {

bool every_method(const engine::Command&) { return true; }

struct ClassCase {
    const char* model;
    const ClassDescriptor& (*descriptor)();
    const com::InterfaceInfo& (*iface)();
    const char* iid;
    const char* clsid;
    size_t entries;
    const char* coclass_help;
    std::span<const Declared> declared;  // the interface entry by entry
    size_t driver_methods;               // the driver's command methods but CMD_74_0_0 and CMD_74_0_1
    // Which driver methods have a member.
    bool (*served)(const engine::Command&);
    std::vector<const char*> absent;   // names that are no members
    std::vector<const char*> present;  // shared members this class has where others lack them
};

std::ostream& operator<<(std::ostream& out, const ClassCase& c) { return out << c.model; }

const std::vector<ClassCase> kClasses = {
    {"Harvin", CS_BGR_Harvin_KL_descriptor, ICS_BGR_Harvin_KL_info, "{70F60E9D-F86E-4DA1-A6E9-52D6E6AFE0D2}",
     "{C1D753EB-3C0D-4E5B-A629-BA9352F37934}", 221, "",
     harvin_interface, 228,  // 211 with a member and the 17 below without
     // all but the sales of command 52 past the first two forms, and the methods 122 to 124 (which
     // this driver sends under other codes)
     [](const engine::Command& c) {
         for (const char* unserved : {"CMD_52_2_", "CMD_52_3_", "CMD_52_4_", "CMD_122_", "CMD_123_", "CMD_124_"})
             if (c.name.starts_with(unserved)) return false;
         return true;
     },
     {}, {"INIT_EX2"}},
    {"Brenna", CS_BGR_Brenna_KL_descriptor, ICS_BGR_Brenna_KL_info, "{5F443D50-1960-4293-9ABC-FCE5F152B86E}",
     "{174F26D5-312C-4025-B12D-24AA5067C0FF}", 198, "", brenna_interface, 188, every_method,
     {"INIT_EX2", "CMD_36_0_0", "CMD_49_12_0", "CMD_52_2_0"}, {}},
    {"Dovrel", CS_BGR_Dovrel_KL_descriptor, ICS_BGR_Dovrel_KL_info, "{3E7908C4-0509-4177-9E97-1BCD2F4E4F3A}",
     "{C83A1740-49C3-4085-8E01-433190B56F65}", 187, "", dovrel_interface, 179,  // 178 with a member and CMD_90_0_1
     // all but the second diagnostic reading
     [](const engine::Command& c) { return c.name != "CMD_90_0_1"; },
     {"INIT_EX2", "INIT_EX3", "CMD_33_0_0", "CMD_35_0_0", "CMD_52_0_0", "CMD_63_0_0", "CMD_100_0_0", "CMD_121_0_0"},
     {}},
    {"Jostel", CS_BGR_Jostel_KL_descriptor, ICS_BGR_Jostel_KL_info, "{1CC8EB0D-86C8-4A78-888A-447F0EFC80D4}",
     "{DF7DAB14-EADA-49BD-9EA5-D5CB9C8D6C61}", 220, "", jostel_interface, 211,
     // all but those of the commands 122 to 124
     [](const engine::Command& c) { return c.code < 122 || c.code > 124; },
     {"INIT_EX2", "GET_STATUS_DESCRIPTION", "CMD_122_0_0", "CMD_123_0_0", "CMD_124_0_0"}, {}},
    {"Kalmet", CS_BGR_Kalmet_KL_descriptor, ICS_BGR_Kalmet_KL_info, "{06DF3717-B181-4732-9EEA-2EBA3E0936E7}",
     "{82888A86-56DD-4536-8C64-3819287D5F4B}", 197, "", kalmet_interface, 187, every_method, {"INIT_EX2"},
     {"GET_STATUS_DESCRIPTION"}},
    {"KalmetD", CS_BGR_Kalmet_D_KL_descriptor, ICS_BGR_Kalmet_D_KL_info, "{50D67C1A-FEA9-417D-97FD-5E6786E88936}",
     "{BBB4533C-FDAB-4219-9275-4E64338E57A6}", 196, "", kalmetd_interface, 187, every_method,
     {"INIT_EX2", "GET_STATUS_DESCRIPTION"}, {}},
    {"Lisket", CS_BGR_Lisket_KL_descriptor, ICS_BGR_Lisket_KL_info, "{6EF6849A-26C2-4F96-BDB9-23B3532F68B2}",
     "{1294695B-FFD6-45E1-95EF-1D08A347A320}", 195, "", lisket_interface, 187,  // 186 with a member and CMD_119_4_2
     // all but one journal print
     [](const engine::Command& c) { return c.name != "CMD_119_4_2"; },
     {"INIT_EX2", "GET_STATUS_DESCRIPTION", "CMD_36_0_0", "CMD_49_12_0", "CMD_52_2_0"}, {}},
    {"Nostra", CS_BGR_Nostra_KL_descriptor, ICS_BGR_Nostra_KL_info, "{6722E13A-88CD-42F3-8489-7ACD6ED0F905}",
     "{41C5909B-A983-47DB-B13D-2E96F334BDCC}", 174, "Bulgarian", nostra_interface, 164, every_method,
     // the register's missing commands
     {"INIT_EX2", "CMD_34_0_0", "CMD_45_0_0", "CMD_84_0_0", "CMD_119_0_0", "CMD_119_4_0", "CMD_122_0_0",
      "CMD_49_12_0"},
     {}},
    {"Pyrrel", CS_BGR_Pyrrel_KL_descriptor, ICS_BGR_Pyrrel_KL_info, "{A94E0FD7-7B4A-4C80-AFFC-B7AAE7B14E43}",
     "{04B6DE05-CA48-4D76-98C6-C5B86FC3CF1E}", 199, "", pyrrel_interface, 185, every_method,
     {"INIT_EX2", "GET_STATUS_DESCRIPTION", "CMD_36_0_0", "CMD_49_12_0", "CMD_122_0_0", "CMD_123_0_0", "CMD_124_0_0"},
     {}},
    {"Tessaro", CS_BGR_Tessaro_descriptor, ICS_BGR_Tessaro_info, "{15543C3A-A5A6-4650-BAD6-08FC45BC1C0D}",
     "{103EEF9F-C09B-466F-91C3-30750FC0E8A8}", 169, "", tessaro_interface, 160, every_method,
     {"INIT_EX2", "GET_STATUS_DESCRIPTION", "CMD_49_0_3", "CMD_58_0_0", "CMD_114_4_0"}, {}},
};

std::vector<ClassCase> classes_where(bool (*keep)(const ClassCase&)) {
    std::vector<ClassCase> kept;
    for (const ClassCase& c : kClasses)
        if (keep(c)) kept.push_back(c);
    return kept;
}

std::string model_name(const ::testing::TestParamInfo<ClassCase>& info) { return info.param.model; }

class ClassInterface : public ::testing::TestWithParam<ClassCase> {};
class ClassEntries : public ::testing::TestWithParam<ClassCase> {};
class ClassDriverMembers : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassInterface, IdentityAndTypeLibraryRow) {
    const ClassCase& c = GetParam();
    expect_type_library_row(c.descriptor(), c.iface(), c.iid, c.clsid, c.entries);
    EXPECT_EQ(c.descriptor().driver_table().commands().size(), c.driver_methods);
    const SorvikClass* row = find_sorvik_class(c.descriptor().coclass);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->coclass_help, c.coclass_help);
}

TEST_P(ClassEntries, EveryEntryHasItsPlaceDispidKindAndParameters) {
    const ClassCase& c = GetParam();
    expect_declared_entries(c.iface(), c.declared);
}

TEST_P(ClassDriverMembers, FollowTheDriverMethods) {
    const ClassCase& c = GetParam();
    expect_members_follow_driver(c.descriptor(), c.iface(), c.served, c.absent);
    for (const char* name : c.present) EXPECT_NE(c.iface().by_name(name), nullptr) << name;
}

INSTANTIATE_TEST_SUITE_P(Classes, ClassInterface, ::testing::ValuesIn(kClasses), model_name);
INSTANTIATE_TEST_SUITE_P(Classes, ClassEntries, ::testing::ValuesIn(kClasses), model_name);
INSTANTIATE_TEST_SUITE_P(Classes, ClassDriverMembers,
                         ::testing::ValuesIn(classes_where([](const ClassCase& c) { return c.served != nullptr; })),
                         model_name);

}  // namespace
}  // namespace korvel::automation::test
