// ICS_BGR_Brenna_KL against its type library's declaration, entry by entry: positions, the
// irregular DISPIDs, the parameters with their directions and the interface's spellings, and the
// whole driver published.
#include "automation/CS_BGR_Brenna_KL.h"

#include <gtest/gtest.h>

#include <set>

#include "drivers/brenna/u_Brenna_BGR_KL.h"
#include "member_checks.h"

namespace korvel::automation {
namespace {

using test::Declared;

constexpr Declared kInterface[] = {
    {1, 201, "CMD_33_0_0", "() -> long"},
    {2, 202, "CMD_34_0_0", "(ToPrint, &ShortEndDate, &Left, &RegDtTm, &EIK, &EndDate) -> long"},
    {3, 203, "CMD_35_0_0", "(TheText) -> long"},
    {4, 204, "CMD_38_0_0", "(&AllReceipt, &ErrCode) -> long"},
    {5, 205, "CMD_39_0_0", "(&AllReceipt) -> long"},
    {6, 207, "CMD_41_0_1", "() -> long"},
    {7, 206, "CMD_41_0_0", "(Switches) -> long"},
    {8, 208, "CMD_42_0_0", "(TheText) -> long"},
    {9, 209, "CMD_43_0_0", "(ITEM_INDEX, DATA_VALUE) -> long"},
    {10, 210, "CMD_43_0_1", "(INP_STR, &OUTP_STR) -> long"},
    {11, 211, "CMD_44_0_0", "(TRGT_LINES) -> long"},
    {12, 212, "CMD_45_0_0", "() -> long"},
    {13, 213, "CMD_47_0_0", "(TRGT_TEXT) -> long"},
    {14, 214, "CMD_48_0_0", "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {15, 215, "CMD_48_0_1", "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {16, 216, "CMD_49_0_0", "(L1, L2, TaxCd, Price, Qwan, Perc) -> long"},
    {17, 217, "CMD_49_0_1", "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {18, 218, "CMD_49_0_2", "(L2, TaxCd, Price, Qwan, Perc) -> long"},
    {19, 219, "CMD_49_1_0", "(L1, L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {20, 220, "CMD_49_1_1", "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {21, 221, "CMD_49_1_2", "(L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {22, 222, "CMD_49_2_0", "(L1, L2, TaxCd, Price, Qwan) -> long"},
    {23, 223, "CMD_49_2_1", "(L1, TaxCd, Price, Qwan) -> long"},
    {24, 224, "CMD_49_2_2", "(L2, TaxCd, Price, Qwan) -> long"},
    {25, 225, "CMD_49_3_0", "(L1, L2, Dept, Price, Qwan, Perc) -> long"},
    {26, 226, "CMD_49_3_1", "(L1, Dept, Price, Qwan, Perc) -> long"},
    {27, 227, "CMD_49_3_2", "(L2, Dept, Price, Qwan, Perc) -> long"},
    {28, 228, "CMD_49_4_0", "(L1, L2, Dept, Price, Qwan, AbsSum) -> long"},
    {29, 229, "CMD_49_4_1", "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {30, 230, "CMD_49_4_2", "(L2, Dept, Price, Qwan, AbsSum) -> long"},
    {31, 231, "CMD_49_5_0", "(L1, L2, Dept, Price, Qwan) -> long"},
    {32, 232, "CMD_49_5_1", "(L1, Dept, Price, Qwan) -> long"},
    {33, 233, "CMD_49_5_2", "(L2, Dept, Price, Qwan) -> long"},
    {34, 234, "CMD_50_0_0",
     "(StartDate, EndDate, &F_RESULT, &AA, &BB, &CC, &DD, &EE, &FF, &GG, &HH, &DDMMYY) -> long"},
    {35, 235, "CMD_51_0_0",
     "(ToPrint, ToDisplay, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {36, 236, "CMD_51_0_1",
     "(ToPrint, ToDisplay, Perc, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {37, 237, "CMD_51_0_2",
     "(ToPrint, ToDisplay, AbsSum, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {38, 238, "CMD_52_0_0", "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {39, 239, "CMD_52_0_1", "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {40, 240, "CMD_52_0_2", "(L1, TaxCd, Price, Qwan) -> long"},
    {41, 241, "CMD_52_1_0", "(L1, Dept, Price, Qwan, Perc) -> long"},
    {42, 242, "CMD_52_1_1", "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {43, 243, "CMD_52_1_2", "(L1, Dept, Price, Qwan) -> long"},
    {44, 244, "CMD_53_0_0", "(Line1, Line2, PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {45, 245, "CMD_53_0_1", "(PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {46, 246, "CMD_54_0_0", "(Input_Text) -> long"},
    {47, 247, "CMD_56_0_0", "(&AllReceipt, &FiscReceipt) -> long"},
    {48, 248, "CMD_57_0_0", "(Bulstat, Seller, Receiver, ClientName, TaxNo, Address1, Address2) -> long"},
    {49, 249, "CMD_57_0_1", "(Bulstat) -> long"},
    {50, 250, "CMD_58_0_0", "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {51, 251, "CMD_58_0_1", "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {52, 252, "CMD_58_0_2", "(SIGN, PLU, Dept, Qwan) -> long"},
    {53, 253, "CMD_58_1_0", "(SIGN, PLU, Qwan, Perc) -> long"},
    {54, 254, "CMD_58_1_1", "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {55, 255, "CMD_58_1_2", "(SIGN, PLU, Qwan) -> long"},
    {56, 256, "CMD_58_2_0", "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {57, 257, "CMD_58_2_1", "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {58, 258, "CMD_58_2_2", "(SIGN, PLU, Dept, Qwan) -> long"},
    {59, 259, "CMD_58_3_0", "(SIGN, PLU, Qwan, Perc) -> long"},
    {60, 260, "CMD_58_3_1", "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {61, 261, "CMD_58_3_2", "(SIGN, PLU, Qwan) -> long"},
    {62, 262, "CMD_60_0_0", "() -> long"},
    {63, 263, "CMD_61_0_0", "(TRGT_DATE, TRGT_TIME) -> long"},
    {64, 264, "CMD_62_0_0", "(&FP_ANSWER) -> long"},
    {65, 265, "CMD_62_0_1", "(&DD, &MM, &YY, &HH, &MMM, &SS) -> long"},
    {66, 266, "CMD_63_0_0", "() -> long"},
    {67, 267, "CMD_64_0_0",
     "(&ErrCode, &LastFiscNum, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TaxG, &TaxH, &ClosureDate) -> long"},
    {68, 268, "CMD_65_0_0", "(Option, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TaxG, &TaxH) -> long"},
    {69, 269, "CMD_66_0_0", "(START_NUM, END_NUM) -> long"},
    {70, 270, "CMD_66_0_1", "(&START_NUM, &END_NUM, &CURRENT) -> long"},
    {71, 271, "CMD_68_0_0", "(&Logical) -> long"},
    {72, 272, "CMD_69_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {73, 273, "CMD_70_0_0", "(Amount, &ExitCode, &CashSum, &ServIn, &ServOut) -> long"},
    {74, 274, "CMD_71_0_0", "() -> long"},
    {75, 275, "CMD_73_0_0", "(StartRec, EndRec) -> long"},
    {76, 276, "CMD_74_0_0", "(Option, &S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {77, 277, "CMD_74_0_1", "(&S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {78, 278, "CMD_76_0_0", "(&FT_Opened, &Sales_Num, &Amount, &Tender) -> long"},
    {79, 279, "CMD_79_0_0", "(StartDate, EndDate) -> long"},
    {80, 280, "CMD_80_0_0", "(SoundData) -> long"},
    {81, 281, "CMD_83_0_0",
     "(INPUT_Multiplier, INPUT_Decimals, INPUT_Currency, INPUT_EnabledT, INPUT_TaxA, INPUT_TaxB, INPUT_TaxC, "
     "INPUT_TaxD, INPUT_TaxE, INPUT_TaxF, INPUT_TaxG, INPUT_TaxH, &OUTPUT_Multiplier, &OUTPUT_Decimals, "
     "&OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, &OUTPUT_TaxB, &OUTPUT_TaxC, &OUTPUT_TaxD, &OUTPUT_TaxE, "
     "&OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {82, 282, "CMD_83_0_1",
     "(&OUTPUT_Multiplier, &OUTPUT_Decimals, &OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, &OUTPUT_TaxB, "
     "&OUTPUT_TaxC, &OUTPUT_TaxD, &OUTPUT_TaxE, &OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {83, 283, "CMD_84_0_0", "(BC_Type, BC_Data) -> long"},
    {84, 284, "CMD_84_0_1", "(BC_Type, BC_Data) -> long"},
    {85, 285, "CMD_85_0_0", "(Option, INPUT_NAME, &FP_Result) -> long"},
    {86, 286, "CMD_85_0_1", "(Option, &OUTPUT_NAME) -> long"},
    {87, 287, "CMD_86_0_0", "(&LFMR_DT) -> long"},
    {88, 288, "CMD_86_0_1", "(&DD, &MM, &YYYY, &HH, &MMM, &SS) -> long"},
    {89, 289, "CMD_87_0_0", "(Dept, TaxGr, Line1, Line2) -> long"},
    {90, 290, "CMD_87_0_1", "(Dept, TaxGr, Line1) -> long"},
    {91, 291, "CMD_88_0_0",
     "(Dept, &ExitCode, &TaxGr, &RecSales, &RecSum, &TotSales, &TotSum, &Line1, &Line2) -> long"},
    {92, 292, "CMD_90_0_0", "(&PrinterName, &FwRev, &FwDate, &FwTime, &Chk, &Sw, &Serial, &FM) -> long"},
    {93, 293, "CMD_92_0_0", "(LineType) -> long"},
    {94, 294, "CMD_94_0_0", "(StartDate, EndDate) -> long"},
    {95, 295, "CMD_95_0_0", "(StartNumber, EndNumber) -> long"},
    {96, 296, "CMD_97_0_0", "(&TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {97, 297, "CMD_99_0_0", "(&EIK_Text, &EIK_Name) -> long"},
    {98, 298, "CMD_100_0_0", "(Input_Text) -> long"},
    {99, 299, "CMD_101_0_0", "(OpCode, OldPwd, NewPwd) -> long"},
    {100, 300, "CMD_102_0_0", "(OpCode, Pwd, OpName) -> long"},
    {101, 301, "CMD_103_0_0",
     "(&CanVd, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH, &Inv, &InvNmb) -> long"},
    {102, 302, "CMD_105_0_0", "() -> long"},
    {103, 303, "CMD_106_0_0", "(mSec) -> long"},
    {104, 304, "CMD_107_0_0", "(&ErrorCode, &Total, &Progr, &Len) -> long"},
    {105, 305, "CMD_107_1_0", "(TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName, &ErrorCode) -> long"},
    {106, 306, "CMD_107_2_0", "(PLU, Quantity, &ErrorCode) -> long"},
    {107, 307, "CMD_107_4_0", "(&ErrorCode) -> long"},
    {108, 308, "CMD_107_4_1", "(PLU, &ErrorCode) -> long"},
    {109, 309, "CMD_107_4_2", "(PLU1, PLU2, &ErrorCode) -> long"},
    {110, 310, "CMD_107_5_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {111, 311, "CMD_107_6_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {112, 312, "CMD_107_7_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {113, 313, "CMD_107_8_0",
     "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {114, 314, "CMD_107_9_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {115, 315, "CMD_107_10_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {116, 316, "CMD_107_11_0",
     "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {117, 317, "CMD_107_12_0", "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {118, 318, "CMD_107_12_1", "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {119, 319, "CMD_108_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {120, 320, "CMD_109_0_0", "(EcrCount) -> long"},
    {121, 321, "CMD_110_0_0",
     "(&Cash, &Credit, &Debit, &Cheque, &Pay1, &Pay2, &Pay3, &Pay4, &Closure, &Receipt) -> long"},
    {122, 322, "CMD_111_0_0", "(Option, StartNum, EndNum, &ErrorCode) -> long"},
    {123, 323, "CMD_111_1_0", "(Option, StartNum, EndNum, GroupNum, &ErrorCode) -> long"},
    {124, 324, "CMD_111_2_0", "(Option, &ErrorCode) -> long"},
    {125, 325, "CMD_112_0_0",
     "(OperatorNumber, &ReceiptsNumber, &RegisteredSalesNumber, &TotalAccumulatedSum, &DiscountsNumber, "
     "&TotalDiscounts, &SurchargeNumber, &TotalSurcharge, &VoidsNumber, &VoidsTotal, &OperatorName, "
     "&OperatorPassword) -> long"},
    {126, 326, "CMD_113_0_0", "(&DocNum) -> long"},
    {127, 327, "CMD_114_0_0",
     "(Closure1, &ErrorCode, &DecRec, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &PercE, "
     "&PercF, &PercG, &PercH, &DT) -> long"},
    {128, 328, "CMD_114_1_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, "
     "&TotH) -> long"},
    {129, 329, "CMD_114_2_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, &NetG, "
     "&NetH) -> long"},
    {130, 330, "CMD_114_3_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, "
     "&TaxH) -> long"},
    {131, 331, "CMD_114_1_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, "
     "&TotH) -> long"},
    {132, 332, "CMD_114_2_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, &NetG, "
     "&NetH) -> long"},
    {133, 333, "CMD_114_3_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, "
     "&TaxH) -> long"},
    {134, 334, "CMD_114_4_0", "(Closure1, &ErrorCode, &Closure, &DecRec, &ResetRec, &KLEN_NUM, &DT) -> long"},
    {135, 335, "CMD_114_5_0",
     "(Closure1, &ErrorCode, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &DT) -> long"},
    {136, 336, "CMD_114_6_0", "(Closure1, &ErrorCode, &DT) -> long"},
    {137, 337, "CMD_115_0_0", "(RowNum, RowData) -> long"},
    {138, 338, "CMD_115_1_0", "(RowNum, &RowData) -> long"},
    {139, 339, "CMD_117_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {140, 340, "CMD_118_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {141, 341, "CMD_119_0_0", "() -> long"},
    {142, 342, "CMD_119_0_1", "(Z_NUM, &F_RESULT, &FDocs, &DT, &SK) -> long"},
    {143, 343, "CMD_119_0_2", "(Z_NUM, &F_RESULT, &Doc_Num, &DT, &SK) -> long"},
    {144, 344, "CMD_119_1_0", "(&F_RESULT, &Tot_Size, &Used_Size, &C1, &C2, &D1, &D2) -> long"},
    {145, 345, "CMD_119_2_0", "(D1, D2, &F_RESULT, &THE_TEXT) -> long"},
    {146, 346, "CMD_119_2_1", "(Cl, D1, D2, &F_RESULT, &THE_TEXT) -> long"},
    {147, 347, "CMD_119_2_2", "(Cl, &F_RESULT, &THE_TEXT) -> long"},
    {148, 348, "CMD_119_2_3", "(Flg, DT1, DT2, &F_RESULT, &THE_TEXT) -> long"},
    {149, 349, "CMD_119_3_0", "(&F_RESULT, &THE_TEXT) -> long"},
    {150, 350, "CMD_119_4_0", "(D1, D2, &PrintedCount) -> long"},
    {151, 351, "CMD_119_4_1", "(D1, D2, &PrintedCount) -> long"},
    {152, 352, "CMD_119_4_2", "(Cl, D1, D2, &PrintedCount) -> long"},
    {153, 353, "CMD_119_4_3", "(Cl, D1, D2, &PrintedCount) -> long"},
    {154, 354, "CMD_119_4_4", "(Cl, &PrintedCount) -> long"},
    {155, 355, "CMD_119_4_5", "(Cl, &PrintedCount) -> long"},
    {156, 356, "CMD_119_4_6", "(Flg, DT1, DT2, &PrintedCount) -> long"},
    {157, 357, "CMD_119_4_7", "(Flg, DT1, DT2, &PrintedCount) -> long"},
    {158, 358, "CMD_122_0_0", "(&RotRec) -> long"},
    {159, 359, "CMD_123_0_0", "(THE_TEXT) -> long"},
    {160, 367, "CMD_124_0_0", "(&RotRec) -> long"},
    {161, 360, "CUSTOM_CMD", "(long CMD, INPUT_STR, &OUTPUT_STR) -> bool"},
    {162, 361, "INIT_Ex1", "(long Port, long BoudRate)"},
    {163, 362, "GET_STATUS_DESCRIPTION", "(long BYTE_INDEX, long BIT_INDEX) -> text"},
    {164, 363, "GET_BIT_STATE", "(long BYTE_INDEX, long BIT_INDEX) -> bool"},
    {165, 364, "GET_LASTERROR", "(long LANG_TRGT) -> text"},
    {166, 365, "GET_STATUS_DESCRIPTIONEX", "(long BYTE_INDEX, long BIT_INDEX, long LANG_TRGT) -> text"},
    {167, 366, "CUSTOM_CMD_2", "(long CMD, &INPUT_STR) -> text"},
    {168, 368, "INIT_EX3",
     "(long Port, long BoudRate, ulong ReadIntervalTimeout, ulong ReadTotalTimeoutMultiplier, "
     "ulong ReadTotalTimeoutConstant, ulong WriteTotalTimeoutMultiplier, ulong WriteTotalTimeoutConstant, "
     "long REPEAT_COUNT, bool MoreInstances, bool WithInputCheck, bool WithOutpCheck, bool AlwaysGetOutput, "
     "bool AutoCutText)"},
    {169, 369, "CMD_49_0_3", "(TaxCd, Price, Qwan, Perc) -> long"},
    {170, 370, "CMD_49_1_3", "(TaxCd, Price, Qwan, AbsSum) -> long"},
    {171, 371, "CMD_49_2_3", "(TaxCd, Price, Qwan) -> long"},
    {172, 372, "CMD_49_3_3", "(Dept, Price, Qwan, Perc) -> long"},
    {173, 373, "CMD_49_4_3", "(Dept, Price, Qwan, AbsSum) -> long"},
    {174, 374, "CMD_49_5_3", "(Dept, Price, Qwan) -> long"},
    {175, 375, "CMD_49_6_0", "(L1, L2, TaxCd, Price) -> long"},
    {176, 376, "CMD_49_6_1", "(L1, TaxCd, Price) -> long"},
    {177, 377, "CMD_49_6_2", "(L2, TaxCd, Price) -> long"},
    {178, 378, "CMD_49_6_3", "(TaxCd, Price) -> long"},
    {179, 379, "CMD_49_7_0", "(L1, L2, TaxCd, Price, Perc) -> long"},
    {180, 380, "CMD_49_7_1", "(L1, TaxCd, Price, Perc) -> long"},
    {181, 381, "CMD_49_7_2", "(L2, TaxCd, Price, Perc) -> long"},
    {182, 382, "CMD_49_7_3", "(TaxCd, Price, Perc) -> long"},
    {183, 383, "CMD_49_8_0", "(L1, L2, TaxCd, Price, AbsSum) -> long"},
    {184, 384, "CMD_49_8_1", "(L1, TaxCd, Price, AbsSum) -> long"},
    {185, 385, "CMD_49_8_2", "(L2, TaxCd, Price, AbsSum) -> long"},
    {186, 386, "CMD_49_8_3", "(TaxCd, Price, AbsSum) -> long"},
    {187, 387, "CMD_49_9_0", "(L1, L2, Dept, Price) -> long"},
    {188, 388, "CMD_49_9_1", "(L1, Dept, Price) -> long"},
    {189, 389, "CMD_49_9_2", "(L2, Dept, Price) -> long"},
    {190, 390, "CMD_49_9_3", "(Dept, Price) -> long"},
    {191, 391, "CMD_49_10_0", "(L1, L2, Dept, Price, Perc) -> long"},
    {192, 392, "CMD_49_10_1", "(L1, Dept, Price, Perc) -> long"},
    {193, 393, "CMD_49_10_2", "(L2, Dept, Price, Perc) -> long"},
    {194, 394, "CMD_49_10_3", "(Dept, Price, Perc) -> long"},
    {195, 395, "CMD_49_11_0", "(L1, L2, Dept, Price, AbsSum) -> long"},
    {196, 396, "CMD_49_11_1", "(L1, Dept, Price, AbsSum) -> long"},
    {197, 397, "CMD_49_11_2", "(L2, Dept, Price, AbsSum) -> long"},
    {198, 398, "CMD_49_11_3", "(Dept, Price, AbsSum) -> long"},
};

const com::InterfaceInfo& iface() { return ICS_BGR_Brenna_KL_info(); }

TEST(BrennaMembers, InterfaceIdentityAndTypeLibraryRow) {
    test::expect_type_library_row(CS_BGR_Brenna_KL_descriptor(), iface(), "{5F443D50-1960-4293-9ABC-FCE5F152B86E}",
                                  "{174F26D5-312C-4025-B12D-24AA5067C0FF}", 198u);
}

TEST(BrennaMembers, EveryEntryHasItsPlaceDispidAndParameters) { test::expect_declared_entries(iface(), kInterface); }

// The DISPIDs 201 to 398 each name one member, though not in position order.
TEST(BrennaMembers, TheDispidsAreTheRangeWithoutAGap) {
    std::set<com::DISPID> dispids;
    for (const com::MemberInfo& m : iface().members()) dispids.insert(m.dispid);
    EXPECT_EQ(dispids.size(), 198u);
    EXPECT_EQ(*dispids.begin(), 201);
    EXPECT_EQ(*dispids.rbegin(), 398);
    EXPECT_EQ(iface().by_dispid(207)->position, 6);
    EXPECT_EQ(iface().by_dispid(206)->name, "CMD_41_0_0");
    EXPECT_EQ(iface().by_dispid(367)->name, "CMD_124_0_0");
    EXPECT_EQ(iface().by_dispid(360)->name, "CUSTOM_CMD");
}

// Every command member has its driver method, and every driver method its member: the class
// publishes the whole driver, the commands 41 without data and 122 to 124 included.
TEST(BrennaMembers, TheMembersAndTheDriverMethodsAreTheSameSet) {
    EXPECT_EQ(brenna::brenna_table().commands().size(), 188u);
    test::expect_members_follow_driver(CS_BGR_Brenna_KL_descriptor(), iface(),
                                       [](const engine::Command&) { return true; },
                                       {"INIT_EX2", "CMD_36_0_0", "CMD_49_12_0", "CMD_52_2_0"});
}

}  // namespace
}  // namespace korvel::automation
