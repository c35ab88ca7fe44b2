#include "automation/CS_BGR_Kalmet_D_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 196 entries, DISPID 200 + position throughout: the command members of the commands 33 to 124,
// then the raw, status and INIT members. No GET_STATUS_DESCRIPTION and no INIT_EX2: the class
// connects over serial ports only.
constexpr MemberRun kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_49_0_2"},
    {"CMD_49_0_3", "CMD_49_0_3"}, {"CMD_49_1_0", "CMD_49_1_2"}, {"CMD_49_1_3", "CMD_49_1_3"},
    {"CMD_49_2_0", "CMD_49_2_2"}, {"CMD_49_2_3", "CMD_49_2_3"}, {"CMD_49_3_0", "CMD_49_3_2"},
    {"CMD_49_3_3", "CMD_49_3_3"}, {"CMD_49_4_0", "CMD_49_4_2"}, {"CMD_49_4_3", "CMD_49_4_3"},
    {"CMD_49_5_0", "CMD_49_5_2"}, {"CMD_49_5_3", "CMD_49_11_3"}, {"CMD_50_0_0", "CMD_52_1_2"},
    {"CMD_53_0_0", "CMD_114_3_1"}, {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"},
    {"CMD_122_0_0", "CUSTOM_CMD"}, {"CUSTOM_CMD_2", "CUSTOM_CMD_2"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"}, {"INIT_Ex1", "INIT_Ex1"},
    {"INIT_EX3", "INIT_EX3"},
};
constexpr DispidsFrom kDispids[] = {{1, 201}};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "Option"}, {"", "SIGN"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Kalmet_D_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Kalmet_D_KL",
        .clsid = com::make_guid("{BBB4533C-FDAB-4219-9275-4E64338E57A6}"),
        .interface_name = "ICS_BGR_Kalmet_D_KL",
        .iid = com::make_guid("{50D67C1A-FEA9-417D-97FD-5E6786E88936}"),
        .members = {kRuns, kDispids},
        .spellings = kSpellings,
        .driver_table = &kalmetd::kalmetd_table,
        .init_ex1_opens = InitEx1Open::UnlessShared,
        .status_before_init = StatusBeforeInit::Fails,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Kalmet_D_KL_info() { return interface_of(CS_BGR_Kalmet_D_KL_descriptor()); }

}  // namespace korvel::automation
