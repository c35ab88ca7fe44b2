/*
 * Lists the member signatures particular to the Tessaro class and publishes them as
 * test::tessaro_signatures. Each entry pairs a member's name with its parameters in order and its
 * result.
 */
#include "automation/CS_BGR_Tessaro.h"

#include "class_members.h"

namespace korvel::automation {
namespace {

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

// The span only views the table, which lasts as long as the program.
constexpr std::span<const test::OwnSignature> test::tessaro_signatures{kOwnSignatures};

}  // namespace korvel::automation
