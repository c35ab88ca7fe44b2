#include "automation/CS_BGR_Tessaro.h"

#include "class_members.h"

namespace korvel::automation {
namespace {

// ICS_BGR_Tessaro as its type library declares it.
constexpr test::Run kRuns[] = {
    {"CMD_33_0_0", "CMD_35_0_0"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_41_0_0"},
    {"CMD_41_0_1", "CMD_41_0_1"}, {"CMD_42_0_0", "CMD_49_5_2"}, {"CMD_49_6_0", "CMD_49_6_2"},
    {"CMD_49_7_0", "CMD_49_7_2"}, {"CMD_49_8_0", "CMD_49_8_2"}, {"CMD_49_9_0", "CMD_49_9_2"},
    {"CMD_49_10_0", "CMD_49_10_2"}, {"CMD_49_11_0", "CMD_49_11_2"}, {"CMD_50_0_0", "CMD_57_0_1"},
    {"CMD_58_2_0", "CMD_114_1_0"}, {"CMD_114_1_1", "CMD_114_1_1"}, {"CMD_114_2_0", "CMD_114_2_0"},
    {"CMD_114_2_1", "CMD_114_2_1"}, {"CMD_114_3_0", "CMD_114_3_0"}, {"CMD_114_3_1", "CMD_114_4_1"},
    {"CMD_114_5_0", "CMD_115_0_2"}, {"CMD_117_0_0", "CMD_119_0_0"}, {"CMD_120_0_0", "CMD_122_0_0"},
    {"CUSTOM_CMD", "CUSTOM_CMD"}, {"CUSTOM_CMD_2", "CUSTOM_CMD_2"},
    {"GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX"}, {"GET_BIT_STATE", "GET_BIT_STATE"},
    {"INIT_Ex1", "INIT_Ex1"}, {"INIT_EX3", "INIT_EX3"},
};
constexpr test::DispidsFrom kDispids[] = {{1, 201}};
constexpr test::OwnSignature kOwnSignatures[] = {
    {"CMD_43_0_1", "(INP_STR, &DATA_VALUE) -> long"},
    {"CMD_44_0_0", "(TRGT_LINES, TRGT_OPTION) -> long"},
    {"CMD_50_0_0", "(StartDate, EndDate) -> long"},
    {"CMD_90_0_0", "(&PrinterName, &FwRev, &FwDate, &Chk, &Sw, &Serial, &FM) -> long"},
    {"CMD_114_5_0",
     "(Closure1, &ErrorCode, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &PercE, &PercF, "
     "&PercG, &PercH, &DT) -> long"},
    {"CMD_119_0_0", "(&DocNum) -> long"},
    {"CMD_120_0_0", "(Align, Attrib, Data) -> long"},
    {"CMD_122_0_0", "(&Fisc, &NonFisc, &Docs, &Inv) -> long"},
};

}  // namespace

constexpr test::InterfaceDeclaration test::tessaro_interface{kRuns, kDispids, kOwnSignatures};

}  // namespace korvel::automation
