/*
 * Describes the Harvin automation class as constant tables and builds its two interfaces from
 * them. The member runs, DISPID starts and spellings go into one descriptor, together with the
 * driver table. The public interface is derived from that descriptor, and the private status
 * interface from the public one's name and members. Each step calls the one before it, so callers
 * may start with whichever they need.
 */
#include "automation/CS_BGR_Harvin_KL.h"

#include "automation/member_table.h"
#include "opos/status_interface/printer_status_interface.h"

namespace korvel::automation {

namespace {

// 221 entries, DISPID 200 + position throughout.
constexpr MemberRun kRuns[] = {
    {"CMD_33_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_52_1_2"}, {"CMD_53_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"}, {"CUSTOM_CMD", "CUSTOM_CMD"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"}, {"INIT_Ex1", "INIT_Ex1"},
    {"CUSTOM_CMD_2", "CUSTOM_CMD_2"}, {"CMD_49_6_0", "CMD_49_6_2"}, {"CMD_49_7_0", "CMD_49_7_2"},
    {"CMD_49_8_0", "CMD_49_8_2"}, {"CMD_49_9_0", "CMD_49_9_2"}, {"CMD_49_10_0", "CMD_49_10_2"},
    {"CMD_49_11_0", "CMD_49_11_2"}, {"INIT_EX2", "CMD_49_12_17"}, {"INIT_EX3", "CMD_49_5_3"},
    {"CMD_49_6_3", "CMD_49_6_3"}, {"CMD_49_7_3", "CMD_49_7_3"}, {"CMD_49_8_3", "CMD_49_8_3"},
    {"CMD_49_9_3", "CMD_49_9_3"}, {"CMD_49_10_3", "CMD_49_10_3"}, {"CMD_49_11_3", "CMD_49_11_3"},
    {"CMD_49_12_18", "CMD_49_12_23"},
};
// One pair numbers the whole table: position 1 gets 201 and position 221 gets 421. Inserting a run
// anywhere but at the end shifts the later DISPIDs and breaks clients that stored them.
constexpr DispidsFrom kDispids[] = {{1, 201}};

// The parameters that the type library writes in other letter case than the driver.
constexpr Spelling kSpellings[] = {
    {"CMD_38_0_0", "AllReceipt"}, {"CMD_48_0_0", "AllReceipt"}, {"CMD_48_0_1", "AllReceipt"},
    {"CMD_56_0_0", "AllReceipt"}, {"CMD_58_", "SIGN"},          {"CMD_85_0_0", "Option"},
    {"CMD_85_0_0", "FP_Result"},  {"CMD_85_0_1", "Option"},     {"CMD_100_0_0", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Harvin_KL_descriptor() {
    // Built on the first call. private_interface takes the function's address and must not call it
    // here, since that function comes back to this descriptor while it is still being initialised.
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Harvin_KL",
        .clsid = com::make_guid("{C1D753EB-3C0D-4E5B-A629-BA9352F37934}"),
        .interface_name = "ICS_BGR_Harvin_KL",
        .iid = com::make_guid("{70F60E9D-F86E-4DA1-A6E9-52D6E6AFE0D2}"),
        .members = {kRuns, kDispids},
        .spellings = kSpellings,
        .driver_table = &harvin::harvin_table,
        .init_ex1_opens = InitEx1Open::UnlessShared,
        .status_before_init = StatusBeforeInit::Fails,
        .private_interface = &ICS_BGR_Harvin_KL_status_info,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Harvin_KL_info() { return interface_of(CS_BGR_Harvin_KL_descriptor()); }

const com::InterfaceInfo& ICS_BGR_Harvin_KL_status_info() {
    // Static, so the reference returned below outlives the call.
    static const auto info =
        printer_status::status_interface(ICS_BGR_Harvin_KL_info().name(), ICS_BGR_Harvin_KL_info().members());
    return *info;
}

}  // namespace korvel::automation
