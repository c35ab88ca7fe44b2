#include "automation/CS_BGR_Brenna_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 198 entries, DISPID 200 + position but for CMD_41_0_1 and CMD_41_0_0, whose DISPIDs are swapped,
// CMD_124_0_0 at position 160 (367), and the raw, INIT and status-text members at positions 161
// to 167 (199 + position). The sales without a text line and those without a quantity follow
// INIT_EX3. No INIT_EX2: the class connects over serial ports only.
constexpr MemberRun kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_52_1_2"}, {"CMD_53_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"}, {"CMD_122_0_0", "CMD_49_11_3"},
};
constexpr DispidsFrom kDispids[] = {{1, 201}, {6, 207}, {7, 206}, {8, 208}, {160, 367}, {161, 360}, {168, 368}};

// Wherever the driver writes one of these names in other letter case, the interface's form
// stands; the read-back item of CMD_43_0_1 has a name of its own.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"", "Input_Text"},
    {"CMD_43_0_1", "OUTP_STR", "DATA_VALUE"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Brenna_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Brenna_KL",
        .clsid = com::make_guid("{174F26D5-312C-4025-B12D-24AA5067C0FF}"),
        .interface_name = "ICS_BGR_Brenna_KL",
        .iid = com::make_guid("{5F443D50-1960-4293-9ABC-FCE5F152B86E}"),
        .members = {kRuns, kDispids},
        .spellings = kSpellings,
        .driver_table = &brenna::brenna_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::ChecksOption,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Brenna_KL_info() { return interface_of(CS_BGR_Brenna_KL_descriptor()); }

}  // namespace korvel::automation
