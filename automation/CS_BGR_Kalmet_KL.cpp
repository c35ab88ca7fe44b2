#include "automation/CS_BGR_Kalmet_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 197 entries: DISPID 200 + position up to position 18, 201 + position from 19 to 196, and the
// last entry, CMD_49_0_2, at 219 between CMD_49_0_1 and CMD_49_1_0. No INIT_EX2: the class
// connects over serial ports only.
constexpr MemberRun kRuns[] = {
    {"INIT_Ex1", "INIT_Ex1"}, {"CUSTOM_CMD", "CUSTOM_CMD"}, {"CMD_33_0_0", "CMD_35_0_0"},
    {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_49_0_1"}, {"CMD_49_1_0", "CMD_52_1_2"},
    {"CMD_53_0_0", "CMD_74_0_1"}, {"GET_STATUS_DESCRIPTION", "GET_BIT_STATE"}, {"CMD_76_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"}, {"CMD_122_0_0", "CMD_124_0_0"},
    {"GET_LASTERROR", "CMD_49_11_3"}, {"CMD_49_0_2", "CMD_49_0_2"},
};
constexpr DispidsFrom kDispids[] = {{1, 201}, {19, 220}, {197, 219}};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Kalmet_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Kalmet_KL",
        .clsid = com::make_guid("{82888A86-56DD-4536-8C64-3819287D5F4B}"),
        .interface_name = "ICS_BGR_Kalmet_KL",
        .iid = com::make_guid("{06DF3717-B181-4732-9EEA-2EBA3E0936E7}"),
        .members = {kRuns, kDispids},
        .spellings = kSpellings,
        .driver_table = &kalmet::kalmet_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::ChecksOption,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Kalmet_KL_info() { return interface_of(CS_BGR_Kalmet_KL_descriptor()); }

}  // namespace korvel::automation
