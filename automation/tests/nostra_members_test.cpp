#include "automation/CS_BGR_Nostra_KL.h"

#include <gtest/gtest.h>

#include "drivers/nostra/u_QX_BGR_Nostra_KL.h"
#include "class_members.h"

namespace korvel::automation {
namespace {

using test::Declared;

// ICS_BGR_Nostra_KL as its type library declares it, entry by entry: the DISPIDs of positions 139
// to 147 and the swapped 154 and 155 as written there, TheText of CMD_42_0_0 [in, out], Logical
// of CMD_68_0_0 [in], TotG and TotH of CMD_65_0_0, Ser of CMD_90_0_0.
constexpr Declared kInterface[] = {
    {1, 201, "INIT_Ex1", "(long Port, long BoudRate)"},
    {2, 202, "CUSTOM_CMD", "(long CMD, INPUT_STR, &OUTPUT_STR) -> bool"},
    {3, 203, "CMD_33_0_0", "() -> long"},
    {4, 204, "CMD_35_0_0", "(TheText) -> long"},
    {5, 205, "CMD_38_0_0", "(&AllReceipt, &ErrCode) -> long"},
    {6, 206, "CMD_39_0_0", "(&AllReceipt) -> long"},
    {7, 207, "CMD_42_0_0", "(&TheText) -> long"},
    {8, 208, "CMD_43_0_0", "(ITEM_INDEX, DATA_VALUE) -> long"},
    {9, 209, "CMD_43_0_1", "(INP_STR, &OUTP_STR) -> long"},
    {10, 210, "CMD_44_0_0", "(TRGT_LINES) -> long"},
    {11, 211, "CMD_47_0_0", "(TRGT_TEXT) -> long"},
    {12, 212, "CMD_48_0_0", "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {13, 213, "CMD_48_0_1", "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {14, 214, "CMD_49_0_0", "(L1, L2, TaxCd, Price, Qwan, Perc) -> long"},
    {15, 215, "CMD_49_0_1", "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {16, 216, "CMD_49_0_2", "(L2, TaxCd, Price, Qwan, Perc) -> long"},
    {17, 217, "CMD_49_1_0", "(L1, L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {18, 218, "CMD_49_1_1", "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {19, 219, "CMD_49_1_2", "(L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {20, 220, "CMD_49_2_0", "(L1, L2, TaxCd, Price, Qwan) -> long"},
    {21, 221, "CMD_49_2_1", "(L1, TaxCd, Price, Qwan) -> long"},
    {22, 222, "CMD_49_2_2", "(L2, TaxCd, Price, Qwan) -> long"},
    {23, 223, "CMD_49_3_0", "(L1, L2, Dept, Price, Qwan, Perc) -> long"},
    {24, 224, "CMD_49_3_1", "(L1, Dept, Price, Qwan, Perc) -> long"},
    {25, 225, "CMD_49_3_2", "(L2, Dept, Price, Qwan, Perc) -> long"},
    {26, 226, "CMD_49_4_0", "(L1, L2, Dept, Price, Qwan, AbsSum) -> long"},
    {27, 227, "CMD_49_4_1", "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {28, 228, "CMD_49_4_2", "(L2, Dept, Price, Qwan, AbsSum) -> long"},
    {29, 229, "CMD_49_5_0", "(L1, L2, Dept, Price, Qwan) -> long"},
    {30, 230, "CMD_49_5_1", "(L1, Dept, Price, Qwan) -> long"},
    {31, 231, "CMD_49_5_2", "(L2, Dept, Price, Qwan) -> long"},
    {32, 232, "CMD_50_0_0",
     "(StartDate, EndDate, &F_RESULT, &AA, &BB, &CC, &DD, &EE, &FF, &GG, &HH, &DDMMYY) -> long"},
    {33, 233, "CMD_51_0_0",
     "(ToPrint, ToDisplay, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {34, 234, "CMD_51_0_1",
     "(ToPrint, ToDisplay, Perc, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {35, 235, "CMD_51_0_2",
     "(ToPrint, ToDisplay, AbsSum, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {36, 236, "CMD_52_0_0", "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {37, 237, "CMD_52_0_1", "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {38, 238, "CMD_52_0_2", "(L1, TaxCd, Price, Qwan) -> long"},
    {39, 239, "CMD_52_1_0", "(L1, Dept, Price, Qwan, Perc) -> long"},
    {40, 240, "CMD_52_1_1", "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {41, 241, "CMD_52_1_2", "(L1, Dept, Price, Qwan) -> long"},
    {42, 242, "CMD_53_0_0", "(Line1, Line2, PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {43, 243, "CMD_53_0_1", "(PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {44, 244, "CMD_54_0_0", "(Input_Text) -> long"},
    {45, 245, "CMD_56_0_0", "(&AllReceipt, &FiscReceipt) -> long"},
    {46, 246, "CMD_57_0_0", "(Bulstat, Seller, Receiver, ClientName, TaxNo, Address1) -> long"},
    {47, 247, "CMD_57_0_1", "(Bulstat) -> long"},
    {48, 248, "CMD_58_0_0", "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {49, 249, "CMD_58_0_1", "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {50, 250, "CMD_58_0_2", "(SIGN, PLU, Dept, Qwan) -> long"},
    {51, 251, "CMD_58_1_0", "(SIGN, PLU, Qwan, Perc) -> long"},
    {52, 252, "CMD_58_1_1", "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {53, 253, "CMD_58_1_2", "(SIGN, PLU, Qwan) -> long"},
    {54, 254, "CMD_58_2_0", "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {55, 255, "CMD_58_2_1", "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {56, 256, "CMD_58_2_2", "(SIGN, PLU, Dept, Qwan) -> long"},
    {57, 257, "CMD_58_3_0", "(SIGN, PLU, Qwan, Perc) -> long"},
    {58, 258, "CMD_58_3_1", "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {59, 259, "CMD_58_3_2", "(SIGN, PLU, Qwan) -> long"},
    {60, 260, "CMD_60_0_0", "() -> long"},
    {61, 261, "CMD_61_0_0", "(TRGT_DATE, TRGT_TIME) -> long"},
    {62, 262, "CMD_62_0_0", "(&FP_ANSWER) -> long"},
    {63, 263, "CMD_62_0_1", "(&DD, &MM, &YY, &HH, &MMM, &SS) -> long"},
    {64, 264, "CMD_63_0_0", "() -> long"},
    {65, 265, "CMD_64_0_0",
     "(&ErrCode, &LastFiscNum, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TaxG, &TaxH, &ClosureDate) -> long"},
    {66, 266, "CMD_65_0_0", "(Option, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {67, 267, "CMD_66_0_0", "(START_NUM, END_NUM) -> long"},
    {68, 268, "CMD_66_0_1", "(&START_NUM, &END_NUM, &CURRENT) -> long"},
    {69, 269, "CMD_68_0_0", "(Logical) -> long"},
    {70, 270, "CMD_69_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {71, 271, "CMD_70_0_0", "(Amount, &ExitCode, &CashSum, &ServIn, &ServOut) -> long"},
    {72, 272, "CMD_71_0_0", "() -> long"},
    {73, 273, "CMD_73_0_0", "(StartRec, EndRec) -> long"},
    {74, 274, "CMD_74_0_0", "(Option, &S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {75, 275, "CMD_74_0_1", "(&S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {76, 276, "CMD_76_0_0", "(&FT_Opened, &Sales_Num, &Amount, &Tender) -> long"},
    {77, 277, "CMD_79_0_0", "(StartDate, EndDate) -> long"},
    {78, 278, "CMD_80_0_0", "(SoundData) -> long"},
    {79, 279, "GET_STATUS_DESCRIPTION", "(long BYTE_INDEX, long BIT_INDEX) -> text"},
    {80, 280, "GET_BIT_STATE", "(long BYTE_INDEX, long BIT_INDEX) -> bool"},
    {81, 281, "CMD_83_0_0",
     "(INPUT_Multiplier, INPUT_Decimals, INPUT_Currency, INPUT_EnabledT, INPUT_TaxA, INPUT_TaxB, "
     "INPUT_TaxC, INPUT_TaxD, INPUT_TaxE, INPUT_TaxF, INPUT_TaxG, INPUT_TaxH, &OUTPUT_Multiplier, &OUTPUT_Decimals, &OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, &OUTPUT_TaxB, &OUTPUT_TaxC, &OUTPUT_TaxD, &OUTPUT_TaxE, &OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {82, 282, "CMD_83_0_1",
     "(&OUTPUT_Multiplier, &OUTPUT_Decimals, &OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, "
     "&OUTPUT_TaxB, &OUTPUT_TaxC, &OUTPUT_TaxD, &OUTPUT_TaxE, &OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {83, 283, "CMD_85_0_0", "(Option, INPUT_NAME, &FP_Result) -> long"},
    {84, 284, "CMD_85_0_1", "(Option, &OUTPUT_NAME) -> long"},
    {85, 285, "CMD_86_0_0", "(&LFMR_DT) -> long"},
    {86, 286, "CMD_86_0_1", "(&DD, &MM, &YYYY, &HH, &MMM, &SS) -> long"},
    {87, 287, "CMD_87_0_0", "(Dept, TaxGr, Line1, Line2) -> long"},
    {88, 288, "CMD_87_0_1", "(Dept, TaxGr, Line1) -> long"},
    {89, 289, "CMD_88_0_0",
     "(Dept, &ExitCode, &TaxGr, &RecSales, &RecSum, &TotSales, &TotSum, &Line1, &Line2) -> long"},
    {90, 290, "CMD_90_0_0", "(&PrinterName, &FwRev, &FwDate, &FwTime, &Chk, &Sw, &Ser, &FM) -> long"},
    {91, 291, "CMD_92_0_0", "(LineType) -> long"},
    {92, 292, "CMD_94_0_0", "(StartDate, EndDate) -> long"},
    {93, 293, "CMD_95_0_0", "(StartNumber, EndNumber) -> long"},
    {94, 294, "CMD_97_0_0", "(&TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {95, 295, "CMD_99_0_0", "(&EIK_Text, &EIK_Name) -> long"},
    {96, 296, "CMD_100_0_0", "(Input_Text) -> long"},
    {97, 297, "CMD_101_0_0", "(OpCode, OldPwd, NewPwd) -> long"},
    {98, 298, "CMD_102_0_0", "(OpCode, Pwd, OpName) -> long"},
    {99, 299, "CMD_103_0_0",
     "(&CanVd, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH, &Inv, &InvNmb) -> long"},
    {100, 300, "CMD_105_0_0", "() -> long"},
    {101, 301, "CMD_106_0_0", "(mSec) -> long"},
    {102, 302, "CMD_107_0_0", "(&ErrorCode, &Total, &Progr, &Len) -> long"},
    {103, 303, "CMD_107_1_0", "(TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName, &ErrorCode) -> long"},
    {104, 304, "CMD_107_2_0", "(PLU, Quantity, &ErrorCode) -> long"},
    {105, 305, "CMD_107_4_0", "(&ErrorCode) -> long"},
    {106, 306, "CMD_107_4_1", "(PLU, &ErrorCode) -> long"},
    {107, 307, "CMD_107_4_2", "(PLU1, PLU2, &ErrorCode) -> long"},
    {108, 308, "CMD_107_5_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {109, 309, "CMD_107_6_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {110, 310, "CMD_107_7_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {111, 311, "CMD_107_8_0",
     "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {112, 312, "CMD_107_9_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {113, 313, "CMD_107_10_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {114, 314, "CMD_107_11_0",
     "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {115, 315, "CMD_107_12_0", "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {116, 316, "CMD_107_12_1", "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {117, 317, "CMD_108_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {118, 318, "CMD_109_0_0", "(EcrCount) -> long"},
    {119, 319, "CMD_110_0_0",
     "(&Cash, &Credit, &Debit, &Cheque, &Pay1, &Pay2, &Pay3, &Pay4, &Closure, &Receipt) -> long"},
    {120, 320, "CMD_111_0_0", "(Option, StartNum, EndNum, &ErrorCode) -> long"},
    {121, 321, "CMD_111_1_0", "(Option, StartNum, EndNum, GroupNum, &ErrorCode) -> long"},
    {122, 322, "CMD_111_2_0", "(Option, &ErrorCode) -> long"},
    {123, 323, "CMD_112_0_0",
     "(OperatorNumber, &ReceiptsNumber, &RegisteredSalesNumber, &TotalAccumulatedSum, &DiscountsNumber, "
     "&TotalDiscounts, &SurchargeNumber, &TotalSurcharge, &VoidsNumber, &VoidsTotal, &OperatorName, &OperatorPassword) -> long"},
    {124, 324, "CMD_113_0_0", "(&DocNum) -> long"},
    {125, 325, "CMD_114_0_0",
     "(Closure1, &ErrorCode, &DecRec, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, "
     "&PercE, &PercF, &PercG, &PercH, &DT) -> long"},
    {126, 326, "CMD_114_1_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {127, 327, "CMD_114_2_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, &NetG, &NetH) -> long"},
    {128, 328, "CMD_114_3_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {129, 329, "CMD_114_1_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, "
     "&TotG, &TotH) -> long"},
    {130, 330, "CMD_114_2_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, "
     "&NetG, &NetH) -> long"},
    {131, 331, "CMD_114_3_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, "
     "&TaxG, &TaxH) -> long"},
    {132, 332, "CMD_114_4_0", "(Closure1, &ErrorCode, &Closure, &DecRec, &ResetRec, &KLEN_NUM, &DT) -> long"},
    {133, 333, "CMD_114_5_0",
     "(Closure1, &ErrorCode, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &DT) -> long"},
    {134, 334, "CMD_114_6_0", "(Closure1, &ErrorCode, &DT) -> long"},
    {135, 335, "CMD_115_0_0", "(RowNum, RowData) -> long"},
    {136, 336, "CMD_115_1_0", "(RowNum, &RowData) -> long"},
    {137, 337, "CMD_117_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {138, 338, "CMD_118_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {139, 346, "CMD_119_2_3", "(Flg, DT1, DT2, &F_RESULT, &THE_TEXT) -> long"},
    {140, 347, "CMD_119_3_0", "(&F_RESULT, &THE_TEXT) -> long"},
    {141, 339, "GET_LASTERROR", "(long LANG_TRGT) -> text"},
    {142, 340, "GET_STATUS_DESCRIPTIONEX", "(long BYTE_INDEX, long BIT_INDEX, long LANG_TRGT) -> text"},
    {143, 341, "CUSTOM_CMD_2", "(long CMD, &INPUT_STR) -> text"},
    {144, 342, "INIT_EX3",
     "(long Port, long BoudRate, ulong ReadIntervalTimeout, ulong ReadTotalTimeoutMultiplier, "
     "ulong ReadTotalTimeoutConstant, ulong WriteTotalTimeoutMultiplier, ulong WriteTotalTimeoutConstant, long REPEAT_COUNT, bool MoreInstances, bool WithInputCheck, bool WithOutpCheck, bool AlwaysGetOutput, bool AutoCutText)"},
    {145, 343, "CMD_49_0_3", "(TaxCd, Price, Qwan, Perc) -> long"},
    {146, 344, "CMD_49_1_3", "(TaxCd, Price, Qwan, AbsSum) -> long"},
    {147, 345, "CMD_49_2_3", "(TaxCd, Price, Qwan) -> long"},
    {148, 348, "CMD_49_3_3", "(Dept, Price, Qwan, Perc) -> long"},
    {149, 349, "CMD_49_4_3", "(Dept, Price, Qwan, AbsSum) -> long"},
    {150, 350, "CMD_49_5_3", "(Dept, Price, Qwan) -> long"},
    {151, 351, "CMD_49_6_0", "(L1, L2, TaxCd, Price) -> long"},
    {152, 352, "CMD_49_6_1", "(L1, TaxCd, Price) -> long"},
    {153, 353, "CMD_49_6_2", "(L2, TaxCd, Price) -> long"},
    {154, 355, "CMD_49_6_3", "(TaxCd, Price) -> long"},
    {155, 354, "CMD_49_7_0", "(L1, L2, TaxCd, Price, Perc) -> long"},
    {156, 356, "CMD_49_7_1", "(L1, TaxCd, Price, Perc) -> long"},
    {157, 357, "CMD_49_7_2", "(L2, TaxCd, Price, Perc) -> long"},
    {158, 358, "CMD_49_7_3", "(TaxCd, Price, Perc) -> long"},
    {159, 359, "CMD_49_8_0", "(L1, L2, TaxCd, Price, AbsSum) -> long"},
    {160, 360, "CMD_49_8_1", "(L1, TaxCd, Price, AbsSum) -> long"},
    {161, 361, "CMD_49_8_2", "(L2, TaxCd, Price, AbsSum) -> long"},
    {162, 362, "CMD_49_8_3", "(TaxCd, Price, AbsSum) -> long"},
    {163, 363, "CMD_49_9_0", "(L1, L2, Dept, Price) -> long"},
    {164, 364, "CMD_49_9_1", "(L1, Dept, Price) -> long"},
    {165, 365, "CMD_49_9_2", "(L2, Dept, Price) -> long"},
    {166, 366, "CMD_49_9_3", "(Dept, Price) -> long"},
    {167, 367, "CMD_49_10_0", "(L1, L2, Dept, Price, Perc) -> long"},
    {168, 368, "CMD_49_10_1", "(L1, Dept, Price, Perc) -> long"},
    {169, 369, "CMD_49_10_2", "(L2, Dept, Price, Perc) -> long"},
    {170, 370, "CMD_49_10_3", "(Dept, Price, Perc) -> long"},
    {171, 371, "CMD_49_11_0", "(L1, L2, Dept, Price, AbsSum) -> long"},
    {172, 372, "CMD_49_11_1", "(L1, Dept, Price, AbsSum) -> long"},
    {173, 373, "CMD_49_11_2", "(L2, Dept, Price, AbsSum) -> long"},
    {174, 374, "CMD_49_11_3", "(Dept, Price, AbsSum) -> long"},
};

const com::InterfaceInfo& iface() { return ICS_BGR_Nostra_KL_info(); }

// The interface has its own help text and the coclass "Bulgarian"; no member has one.
TEST(NostraMembers, HelpTexts) {
    EXPECT_EQ(iface().help(), "Dispatch interface for CS_BGR_Nostra_KL Object");
    EXPECT_EQ(find_sorvik_class("CS_BGR_Nostra_KL")->coclass_help, "Bulgarian");
    for (const com::MemberInfo& m : iface().members()) EXPECT_EQ(m.help, "") << m.name;
}

TEST(NostraMembers, TheResultOfCommand95IsSpelledResut) {
    for (const com::MemberInfo& m : iface().members()) {
        if (const com::ParamInfo* result = m.retval(); result && m.name.starts_with("CMD_"))
            EXPECT_EQ(result->name, m.name == "CMD_95_0_0" ? "Resut" : "Result") << m.name;
    }
}

// The shape of failure of each command member by its position: full (-1, the call succeeds), no
// handler (-1, the call fails) and no preset (no result, the call fails).
OnFailure shape_at(int position) {
    if (position == 81 || position == 98 || position == 99 || (position >= 101 && position <= 140) ||
        position >= 145)
        return OnFailure::MinusOne;
    for (int no_preset : {3, 60, 64, 72, 100})
        if (position == no_preset) return OnFailure::Raises;
    return OnFailure::MinusOneRaises;
}

TEST(NostraMembers, ThreeShapesOfFailureByPosition) {
    const auto& members = CS_BGR_Nostra_KL_descriptor().members;
    for (size_t i = 0; i < members.size(); ++i) {
        if (find_builtin_member(members[i].name) && !members[i].name.starts_with("CMD_74")) continue;
        EXPECT_EQ(members[i].on_failure, shape_at(static_cast<int>(i + 1))) << members[i].name;
    }
}

}  // namespace

std::span<const test::Declared> test::nostra_declared() { return kInterface; }

}  // namespace korvel::automation
