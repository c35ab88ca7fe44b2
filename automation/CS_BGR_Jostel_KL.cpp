#include "automation/CS_BGR_Jostel_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 220 entries, DISPID 200 + position throughout. No INIT_EX2: the class connects over serial
// ports only.
constexpr MemberRun kRuns[] = {
    {"CMD_33_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_52_1_2"}, {"CMD_53_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"}, {"CUSTOM_CMD", "CUSTOM_CMD"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"},
    {"CUSTOM_CMD_2", "CUSTOM_CMD_2"}, {"INIT_Ex1", "INIT_Ex1"}, {"INIT_EX3", "CMD_49_11_3"},
    {"CMD_49_12_0", "CMD_49_12_23"},
};
constexpr DispidsFrom kDispids[] = {{1, 201}};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Jostel_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Jostel_KL",
        .clsid = com::make_guid("{DF7DAB14-EADA-49BD-9EA5-D5CB9C8D6C61}"),
        .interface_name = "ICS_BGR_Jostel_KL",
        .iid = com::make_guid("{1CC8EB0D-86C8-4A78-888A-447F0EFC80D4}"),
        .members = {kRuns, kDispids},
        .spellings = kSpellings,
        .driver_table = &jostel::jostel_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::ChecksOption,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Jostel_KL_info() { return interface_of(CS_BGR_Jostel_KL_descriptor()); }

}  // namespace korvel::automation
