#include "automation/CS_BGR_Lisket_KL.h"

#include "class_members.h"

namespace korvel::automation {
namespace {

// ICS_BGR_Lisket_KL as its type library declares it.
constexpr test::Run kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_52_1_2"},
    {"CMD_53_0_0", "CMD_114_3_1"}, {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_1"},
    {"CMD_119_4_3", "CMD_119_4_7"}, {"CMD_122_0_0", "CUSTOM_CMD"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"},
    {"INIT_Ex1", "INIT_Ex1"}, {"CUSTOM_CMD_2", "CMD_49_11_3"},
};
constexpr test::DispidsFrom kDispids[] = {{1, 201}, {151, 352}, {165, 351}, {166, 366}};
constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_41_0_0", "() -> long"},
    {"CMD_43_0_1", "(INP_STR, &DATA_VALUE) -> long"},
};

}  // namespace

constexpr test::InterfaceDeclaration test::lisket_interface{kRuns, kDispids, kOwnSignatures};

}  // namespace korvel::automation
