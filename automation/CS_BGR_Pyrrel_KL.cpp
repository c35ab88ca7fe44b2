#include "automation/CS_BGR_Pyrrel_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 199 entries. Positions 1 to 194, DISPID 200 + position: the command members of the
// commands 33 to 119 (of the sales 49 only x = 0 to 5 with a text line), the raw, status and
// INIT members, then the other sales 49 (x = 0 to 5 without a text line, x = 6 to 11).
// Positions 195 to 199: the read and write entries of the properties, with DISPIDs of their own
// (repeatCount below defaultTimeOut); codePage is read-only. No INIT_EX2: the class connects
// over serial ports only.
constexpr MemberRun kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_52_1_2"}, {"CMD_53_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"}, {"CUSTOM_CMD", "CUSTOM_CMD"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"},
    {"CUSTOM_CMD_2", "CUSTOM_CMD_2"}, {"INIT_Ex1", "INIT_Ex1"}, {"INIT_EX3", "codePage"},
};
constexpr DispidsFrom kDispids[] = {{1, 201}, {195, 396}, {196, 396}, {197, 395}, {198, 395}, {199, 397}};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Pyrrel_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Pyrrel_KL",
        .clsid = com::make_guid("{04B6DE05-CA48-4D76-98C6-C5B86FC3CF1E}"),
        .interface_name = "ICS_BGR_Pyrrel_KL",
        .iid = com::make_guid("{A94E0FD7-7B4A-4C80-AFFC-B7AAE7B14E43}"),
        .members = {kRuns, kDispids},
        .spellings = kSpellings,
        .driver_table = &pyrrel::pyrrel_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::ChecksOption,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Pyrrel_KL_info() { return interface_of(CS_BGR_Pyrrel_KL_descriptor()); }

}  // namespace korvel::automation
