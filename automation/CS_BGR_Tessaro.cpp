/*
 * Holds one automation class as constant data: the runs of the family's order that make up its
 * interface, their DISPIDs, and the parameter names that the interface spells its own way. The
 * descriptor function joins these tables to the identifiers and the driver's command table, and
 * interface_of builds the interface from that descriptor. The layout has no list of failures, so
 * its entries keep OnFailure::MinusOne.
 */
#include "automation/CS_BGR_Tessaro.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 169 entries, DISPID 200 + position throughout: the 162 command members, then the raw-command,
// status-bit and INIT members at positions 163 to 169.
constexpr MemberRun kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_41_0_0"},
    {"CMD_41_0_1", "CMD_41_0_1"}, {"CMD_42_0_0", "CMD_49_5_2"}, {"CMD_49_6_0", "CMD_49_6_2"},
    {"CMD_49_7_0", "CMD_49_7_2"}, {"CMD_49_8_0", "CMD_49_8_2"}, {"CMD_49_9_0", "CMD_49_9_2"},
    {"CMD_49_10_0", "CMD_49_10_2"}, {"CMD_49_11_0", "CMD_49_11_2"}, {"CMD_50_0_0", "CMD_57_0_1"},
    {"CMD_58_2_0", "CMD_114_1_0"}, {"CMD_114_1_1", "CMD_114_1_1"}, {"CMD_114_2_0", "CMD_114_2_0"},
    {"CMD_114_2_1", "CMD_114_2_1"}, {"CMD_114_3_0", "CMD_114_3_0"}, {"CMD_114_3_1", "CMD_114_4_1"},
    {"CMD_114_5_0", "CMD_115_0_2"}, {"CMD_117_0_0", "CMD_119_0_0"}, {"CMD_120_0_0", "CMD_122_0_0"},
    {"CUSTOM_CMD", "CUSTOM_CMD"}, {"CUSTOM_CMD_2", "CUSTOM_CMD_2"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"}, {"INIT_Ex1", "INIT_Ex1"},
    {"INIT_EX3", "INIT_EX3"},
};
// Position 163 thus carries DISPID 363 and position 169 DISPID 369. An entry put into the middle
// of kRuns shifts the DISPIDs of the entries after it.
constexpr DispidsFrom kDispids[] = {{1, 201}};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Tessaro_descriptor() {
    // With init_ex1_opens left at UnlessShared, INIT_Ex1 does not open the port while the
    // shared-port default is on.
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Tessaro",
        .clsid = com::make_guid("{103EEF9F-C09B-466F-91C3-30750FC0E8A8}"),
        .interface_name = "ICS_BGR_Tessaro",
        .iid = com::make_guid("{15543C3A-A5A6-4650-BAD6-08FC45BC1C0D}"),
        .members = {kRuns, kDispids},
        .spellings = kSpellings,
        .driver_table = &tessaro::tessaro_table,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Tessaro_info() { return interface_of(CS_BGR_Tessaro_descriptor()); }

}  // namespace korvel::automation
