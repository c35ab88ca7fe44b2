#include "automation/CS_BGR_Lisket_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 195 entries, DISPID 200 + position but for positions 151 to 164 (201 + position) and INIT_EX3
// at position 165 (351). The INIT, raw-command and status-bit members stand between the journal
// prints and the sales without a text line. CMD_119_4_2 is a driver method that the interface
// does not offer.
constexpr MemberRun kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_52_1_2"},
    {"CMD_53_0_0", "CMD_114_3_1"}, {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_1"},
    {"CMD_119_4_3", "CMD_119_4_7"}, {"CMD_122_0_0", "CUSTOM_CMD"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"}, {"INIT_Ex1", "INIT_Ex1"},
    {"CUSTOM_CMD_2", "CMD_49_11_3"},
};
constexpr DispidsFrom kDispids[] = {{1, 201}, {151, 352}, {165, 351}, {166, 366}};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Lisket_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Lisket_KL",
        .clsid = com::make_guid("{1294695B-FFD6-45E1-95EF-1D08A347A320}"),
        .interface_name = "ICS_BGR_Lisket_KL",
        .iid = com::make_guid("{6EF6849A-26C2-4F96-BDB9-23B3532F68B2}"),
        .members = {kRuns, kDispids},
        .spellings = kSpellings,
        .driver_table = &lisket::lisket_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::Fails,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Lisket_KL_info() { return interface_of(CS_BGR_Lisket_KL_descriptor()); }

}  // namespace korvel::automation
