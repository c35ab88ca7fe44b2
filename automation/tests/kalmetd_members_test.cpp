#include "automation/CS_BGR_Kalmet_D_KL.h"

#include "class_members.h"

namespace korvel::automation {
namespace {

// ICS_BGR_Kalmet_D_KL as its type library declares it.
constexpr test::Run kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_49_0_2"},
    {"CMD_49_0_3", "CMD_49_0_3"}, {"CMD_49_1_0", "CMD_49_1_2"}, {"CMD_49_1_3", "CMD_49_1_3"},
    {"CMD_49_2_0", "CMD_49_2_2"}, {"CMD_49_2_3", "CMD_49_2_3"}, {"CMD_49_3_0", "CMD_49_3_2"},
    {"CMD_49_3_3", "CMD_49_3_3"}, {"CMD_49_4_0", "CMD_49_4_2"}, {"CMD_49_4_3", "CMD_49_4_3"},
    {"CMD_49_5_0", "CMD_49_5_2"}, {"CMD_49_5_3", "CMD_49_11_3"}, {"CMD_50_0_0", "CMD_52_1_2"},
    {"CMD_53_0_0", "CMD_114_3_1"}, {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"},
    {"CMD_122_0_0", "CUSTOM_CMD"}, {"CUSTOM_CMD_2", "CUSTOM_CMD_2"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"},
    {"INIT_Ex1", "INIT_Ex1"}, {"INIT_EX3", "INIT_EX3"},
};
constexpr test::DispidsFrom kDispids[] = {{1, 201}};
constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_41_0_0", "() -> long"},
    {"CMD_44_0_0", "(TRGT_LINES, Option) -> long"},
};

}  // namespace

constexpr test::InterfaceDeclaration test::kalmetd_interface{kRuns, kDispids, kOwnSignatures};

}  // namespace korvel::automation
