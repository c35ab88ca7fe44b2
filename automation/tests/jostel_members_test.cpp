#include "automation/CS_BGR_Jostel_KL.h"

#include "class_members.h"

namespace korvel::automation {
namespace {

// ICS_BGR_Jostel_KL as its type library declares it.
constexpr test::Run kRuns[] = {
    {"CMD_33_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_52_1_2"}, {"CMD_53_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_119_4_7"}, {"CUSTOM_CMD", "CUSTOM_CMD"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"},
    {"CUSTOM_CMD_2", "CUSTOM_CMD_2"}, {"INIT_Ex1", "INIT_Ex1"}, {"INIT_EX3", "CMD_49_11_3"},
    {"CMD_49_12_0", "CMD_49_12_23"},
};
constexpr test::DispidsFrom kDispids[] = {{1, 201}};
constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_36_0_0", "(&IPAddr, &SubnetMask, &TCPPort, &DefGateway, &MACAddr) -> long"},
    {"CMD_36_0_1", "(IPAddr, SubnetMask, TCPPort, DefGateway, MACAddr) -> long"},
    {"CMD_43_0_1", "(INP_STR, &DATA_VALUE) -> long"},
};

}  // namespace

constexpr test::InterfaceDeclaration test::jostel_interface{kRuns, kDispids, kOwnSignatures};

}  // namespace korvel::automation
