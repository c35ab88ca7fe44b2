#include "automation/CS_BGR_Dovrel_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 187 entries, DISPID 200 + position throughout: the command members of the commands 36 to 58
// and 60 to 124, the raw, status and INIT members, then the sales without a text line and those
// without a quantity. No INIT_EX2 and no INIT_EX3: a Dovrel object keeps the link's time-outs,
// repeat count and check switches. The driver's CMD_90_0_1 has no member.
constexpr MemberRun kRuns[] = {
    {"CMD_36_0_0", "CMD_36_0_1"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_41_0_0"},
    {"CMD_41_0_1", "CMD_41_0_1"}, {"CMD_42_0_0", "CMD_44_0_0"}, {"CMD_48_0_0", "CMD_51_0_2"},
    {"CMD_53_0_0", "CMD_62_0_1"}, {"CMD_64_0_0", "CMD_99_0_0"}, {"CMD_101_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_120_0_0"}, {"CMD_122_0_0", "CUSTOM_CMD_2"},
    {"CMD_49_0_3", "CMD_49_11_3"},
};
constexpr DispidsFrom kDispids[] = {{1, 201}};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"CMD_120_0_0", "FP_ANSWER"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Dovrel_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Dovrel_KL",
        .clsid = com::make_guid("{C83A1740-49C3-4085-8E01-433190B56F65}"),
        .interface_name = "ICS_BGR_Dovrel_KL",
        .iid = com::make_guid("{3E7908C4-0509-4177-9E97-1BCD2F4E4F3A}"),
        .members = {kRuns, kDispids},
        .spellings = kSpellings,
        .driver_table = &dovrel::dovrel_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::Fails,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Dovrel_KL_info() { return interface_of(CS_BGR_Dovrel_KL_descriptor()); }

}  // namespace korvel::automation
