// ICS_BGR_Kalmet_KL against its type library: every entry's place, DISPID and parameters (the
// irregular DISPIDs and the input of CMD_103_0_0 among its outputs included), and one member per
// public method of the driver.
#include "automation/CS_BGR_Kalmet_KL.h"

#include <gtest/gtest.h>

#include "drivers/kalmet/u_Kalmet_BGR_KL.h"
#include "member_checks.h"

namespace korvel::automation {
namespace {

using test::Declared;

// ICS_BGR_Kalmet_KL as its type library declares it, entry by entry.
constexpr Declared kInterface[] = {
    {1, 201, "INIT_Ex1", "(long Port, long BoudRate)"},
    {2, 202, "CUSTOM_CMD", "(long CMD, INPUT_STR, &OUTPUT_STR) -> bool"},
    {3, 203, "CMD_33_0_0", "() -> long"},
    {4, 204, "CMD_34_0_0", "(ToPrint, &ShortEndDate, &Left, &RegDtTm, &EIK, &EndDate) -> long"},
    {5, 205, "CMD_35_0_0", "(TheText) -> long"},
    {6, 206, "CMD_38_0_0", "(&AllReceipt, &ErrCode) -> long"},
    {7, 207, "CMD_39_0_0", "(&AllReceipt) -> long"},
    {8, 208, "CMD_41_0_0", "() -> long"},
    {9, 209, "CMD_42_0_0", "(TheText) -> long"},
    {10, 210, "CMD_43_0_0", "(ITEM_INDEX, DATA_VALUE) -> long"},
    {11, 211, "CMD_43_0_1", "(INP_STR, &OUTP_STR) -> long"},
    {12, 212, "CMD_44_0_0", "(TRGT_LINES, Option) -> long"},
    {13, 213, "CMD_45_0_0", "() -> long"},
    {14, 214, "CMD_47_0_0", "(TRGT_TEXT) -> long"},
    {15, 215, "CMD_48_0_0", "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {16, 216, "CMD_48_0_1", "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {17, 217, "CMD_49_0_0", "(L1, L2, TaxCd, Price, Qwan, Perc) -> long"},
    {18, 218, "CMD_49_0_1", "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {19, 220, "CMD_49_1_0", "(L1, L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {20, 221, "CMD_49_1_1", "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {21, 222, "CMD_49_1_2", "(L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {22, 223, "CMD_49_2_0", "(L1, L2, TaxCd, Price, Qwan) -> long"},
    {23, 224, "CMD_49_2_1", "(L1, TaxCd, Price, Qwan) -> long"},
    {24, 225, "CMD_49_2_2", "(L2, TaxCd, Price, Qwan) -> long"},
    {25, 226, "CMD_49_3_0", "(L1, L2, Dept, Price, Qwan, Perc) -> long"},
    {26, 227, "CMD_49_3_1", "(L1, Dept, Price, Qwan, Perc) -> long"},
    {27, 228, "CMD_49_3_2", "(L2, Dept, Price, Qwan, Perc) -> long"},
    {28, 229, "CMD_49_4_0", "(L1, L2, Dept, Price, Qwan, AbsSum) -> long"},
    {29, 230, "CMD_49_4_1", "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {30, 231, "CMD_49_4_2", "(L2, Dept, Price, Qwan, AbsSum) -> long"},
    {31, 232, "CMD_49_5_0", "(L1, L2, Dept, Price, Qwan) -> long"},
    {32, 233, "CMD_49_5_1", "(L1, Dept, Price, Qwan) -> long"},
    {33, 234, "CMD_49_5_2", "(L2, Dept, Price, Qwan) -> long"},
    {34, 235, "CMD_50_0_0", "(StartDate, EndDate, &F_RESULT, &AA, &BB, &CC, &DD, &EE, &FF, &GG, &HH, &DDMMYY) -> long"},
    {35, 236, "CMD_51_0_0",
     "(ToPrint, ToDisplay, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {36, 237, "CMD_51_0_1",
     "(ToPrint, ToDisplay, Perc, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {37, 238, "CMD_51_0_2",
     "(ToPrint, ToDisplay, AbsSum, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {38, 239, "CMD_52_0_0", "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {39, 240, "CMD_52_0_1", "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {40, 241, "CMD_52_0_2", "(L1, TaxCd, Price, Qwan) -> long"},
    {41, 242, "CMD_52_1_0", "(L1, Dept, Price, Qwan, Perc) -> long"},
    {42, 243, "CMD_52_1_1", "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {43, 244, "CMD_52_1_2", "(L1, Dept, Price, Qwan) -> long"},
    {44, 245, "CMD_53_0_0", "(Line1, Line2, PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {45, 246, "CMD_53_0_1", "(PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {46, 247, "CMD_54_0_0", "(Input_Text) -> long"},
    {47, 248, "CMD_56_0_0", "(&AllReceipt, &FiscReceipt) -> long"},
    {48, 249, "CMD_57_0_0", "(Bulstat, Seller, Receiver, ClientName, TaxNo, Address1, Address2) -> long"},
    {49, 250, "CMD_57_0_1", "(Bulstat) -> long"},
    {50, 251, "CMD_58_0_0", "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {51, 252, "CMD_58_0_1", "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {52, 253, "CMD_58_0_2", "(SIGN, PLU, Dept, Qwan) -> long"},
    {53, 254, "CMD_58_1_0", "(SIGN, PLU, Qwan, Perc) -> long"},
    {54, 255, "CMD_58_1_1", "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {55, 256, "CMD_58_1_2", "(SIGN, PLU, Qwan) -> long"},
    {56, 257, "CMD_58_2_0", "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {57, 258, "CMD_58_2_1", "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {58, 259, "CMD_58_2_2", "(SIGN, PLU, Dept, Qwan) -> long"},
    {59, 260, "CMD_58_3_0", "(SIGN, PLU, Qwan, Perc) -> long"},
    {60, 261, "CMD_58_3_1", "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {61, 262, "CMD_58_3_2", "(SIGN, PLU, Qwan) -> long"},
    {62, 263, "CMD_60_0_0", "() -> long"},
    {63, 264, "CMD_61_0_0", "(TRGT_DATE, TRGT_TIME) -> long"},
    {64, 265, "CMD_62_0_0", "(&FP_ANSWER) -> long"},
    {65, 266, "CMD_62_0_1", "(&DD, &MM, &YY, &HH, &MMM, &SS) -> long"},
    {66, 267, "CMD_63_0_0", "() -> long"},
    {67, 268, "CMD_64_0_0",
     "(&ErrCode, &LastFiscNum, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TaxG, &TaxH, &ClosureDate) -> long"},
    {68, 269, "CMD_65_0_0", "(Option, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TaxG, &TaxH) -> long"},
    {69, 270, "CMD_66_0_0", "(START_NUM, END_NUM) -> long"},
    {70, 271, "CMD_66_0_1", "(&START_NUM, &END_NUM, &CURRENT) -> long"},
    {71, 272, "CMD_68_0_0", "(&Logical) -> long"},
    {72, 273, "CMD_69_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {73, 274, "CMD_70_0_0", "(Amount, &ExitCode, &CashSum, &ServIn, &ServOut) -> long"},
    {74, 275, "CMD_71_0_0", "() -> long"},
    {75, 276, "CMD_73_0_0", "(StartRec, EndRec) -> long"},
    {76, 277, "CMD_74_0_0", "(Option, &S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {77, 278, "CMD_74_0_1", "(&S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {78, 279, "GET_STATUS_DESCRIPTION", "(long BYTE_INDEX, long BIT_INDEX) -> text"},
    {79, 280, "GET_BIT_STATE", "(long BYTE_INDEX, long BIT_INDEX) -> bool"},
    {80, 281, "CMD_76_0_0", "(&FT_Opened, &Sales_Num, &Amount, &Tender) -> long"},
    {81, 282, "CMD_79_0_0", "(StartDate, EndDate) -> long"},
    {82, 283, "CMD_80_0_0", "(SoundData) -> long"},
    {83, 284, "CMD_83_0_0",
     "(INPUT_Multiplier, INPUT_Decimals, INPUT_Currency, INPUT_EnabledT, INPUT_TaxA, INPUT_TaxB, INPUT_TaxC, "
     "INPUT_TaxD, INPUT_TaxE, INPUT_TaxF, INPUT_TaxG, INPUT_TaxH, &OUTPUT_Multiplier, &OUTPUT_Decimals, "
     "&OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, &OUTPUT_TaxB, &OUTPUT_TaxC, &OUTPUT_TaxD, &OUTPUT_TaxE, "
     "&OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {84, 285, "CMD_83_0_1",
     "(&OUTPUT_Multiplier, &OUTPUT_Decimals, &OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, &OUTPUT_TaxB, "
     "&OUTPUT_TaxC, &OUTPUT_TaxD, &OUTPUT_TaxE, &OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {85, 286, "CMD_84_0_0", "(BC_Type, BC_Data) -> long"},
    {86, 287, "CMD_84_0_1", "(BC_Type, BC_Data) -> long"},
    {87, 288, "CMD_85_0_0", "(Option, INPUT_NAME, &FP_Result) -> long"},
    {88, 289, "CMD_85_0_1", "(Option, &OUTPUT_NAME) -> long"},
    {89, 290, "CMD_86_0_0", "(&LFMR_DT) -> long"},
    {90, 291, "CMD_86_0_1", "(&DD, &MM, &YYYY, &HH, &MMM, &SS) -> long"},
    {91, 292, "CMD_87_0_0", "(Dept, TaxGr, Line1, Line2) -> long"},
    {92, 293, "CMD_87_0_1", "(Dept, TaxGr, Line1) -> long"},
    {93, 294, "CMD_88_0_0",
     "(Dept, &ExitCode, &TaxGr, &RecSales, &RecSum, &TotSales, &TotSum, &Line1, &Line2) -> long"},
    {94, 295, "CMD_90_0_0", "(&PrinterName, &FwRev, &FwDate, &FwTime, &Chk, &Sw, &Serial, &FM) -> long"},
    {95, 296, "CMD_92_0_0", "(LineType) -> long"},
    {96, 297, "CMD_94_0_0", "(StartDate, EndDate) -> long"},
    {97, 298, "CMD_95_0_0", "(StartNumber, EndNumber) -> long"},
    {98, 299, "CMD_97_0_0", "(&TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {99, 300, "CMD_99_0_0", "(&EIK_Text, &EIK_Name) -> long"},
    {100, 301, "CMD_100_0_0", "(Input_Text) -> long"},
    {101, 302, "CMD_101_0_0", "(OpCode, OldPwd, NewPwd) -> long"},
    {102, 303, "CMD_102_0_0", "(OpCode, Pwd, OpName) -> long"},
    {103, 304, "CMD_103_0_0", "(&CanVd, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH, Inv, &InvNmb) -> long"},
    {104, 305, "CMD_105_0_0", "() -> long"},
    {105, 306, "CMD_106_0_0", "(mSec) -> long"},
    {106, 307, "CMD_107_0_0", "(&ErrorCode, &Total, &Progr, &Len) -> long"},
    {107, 308, "CMD_107_1_0", "(TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName, &ErrorCode) -> long"},
    {108, 309, "CMD_107_2_0", "(PLU, Quantity, &ErrorCode) -> long"},
    {109, 310, "CMD_107_4_0", "(&ErrorCode) -> long"},
    {110, 311, "CMD_107_4_1", "(PLU, &ErrorCode) -> long"},
    {111, 312, "CMD_107_4_2", "(PLU1, PLU2, &ErrorCode) -> long"},
    {112, 313, "CMD_107_5_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {113, 314, "CMD_107_6_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {114, 315, "CMD_107_7_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {115, 316, "CMD_107_8_0",
     "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {116, 317, "CMD_107_9_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {117, 318, "CMD_107_10_0",
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {118, 319, "CMD_107_11_0",
     "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {119, 320, "CMD_107_12_0", "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {120, 321, "CMD_107_12_1", "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {121, 322, "CMD_108_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {122, 323, "CMD_109_0_0", "(EcrCount) -> long"},
    {123, 324, "CMD_110_0_0",
     "(&Cash, &Credit, &Debit, &Cheque, &Pay1, &Pay2, &Pay3, &Pay4, &Closure, &Receipt) -> long"},
    {124, 325, "CMD_111_0_0", "(Option, StartNum, EndNum, &ErrorCode) -> long"},
    {125, 326, "CMD_111_1_0", "(Option, StartNum, EndNum, GroupNum, &ErrorCode) -> long"},
    {126, 327, "CMD_111_2_0", "(Option, &ErrorCode) -> long"},
    {127, 328, "CMD_112_0_0",
     "(OperatorNumber, &ReceiptsNumber, &RegisteredSalesNumber, &TotalAccumulatedSum, &DiscountsNumber, "
     "&TotalDiscounts, &SurchargeNumber, &TotalSurcharge, &VoidsNumber, &VoidsTotal, &OperatorName, "
     "&OperatorPassword) -> long"},
    {128, 329, "CMD_113_0_0", "(&DocNum) -> long"},
    {129, 330, "CMD_114_0_0",
     "(Closure1, &ErrorCode, &DecRec, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &PercE, "
     "&PercF, &PercG, &PercH, &DT) -> long"},
    {130, 331, "CMD_114_1_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {131, 332, "CMD_114_2_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, &NetG, &NetH) -> long"},
    {132, 333, "CMD_114_3_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {133, 334, "CMD_114_1_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, "
     "&TotH) -> long"},
    {134, 335, "CMD_114_2_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, &NetG, "
     "&NetH) -> long"},
    {135, 336, "CMD_114_3_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, "
     "&TaxH) -> long"},
    {136, 337, "CMD_114_4_0", "(Closure1, &ErrorCode, &Closure, &DecRec, &ResetRec, &KLEN_NUM, &DT) -> long"},
    {137, 338, "CMD_114_5_0",
     "(Closure1, &ErrorCode, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &DT) -> long"},
    {138, 339, "CMD_114_6_0", "(Closure1, &ErrorCode, &DT) -> long"},
    {139, 340, "CMD_115_0_0", "(RowNum, RowData) -> long"},
    {140, 341, "CMD_115_1_0", "(RowNum, &RowData) -> long"},
    {141, 342, "CMD_117_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {142, 343, "CMD_118_0_0",
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {143, 344, "CMD_119_0_0", "() -> long"},
    {144, 345, "CMD_119_0_1", "(Z_NUM, &F_RESULT, &FDocs, &DT, &SK) -> long"},
    {145, 346, "CMD_119_0_2", "(Z_NUM, &F_RESULT, &Doc_Num, &DT, &SK) -> long"},
    {146, 347, "CMD_119_1_0", "(&F_RESULT, &Tot_Size, &Used_Size, &C1, &C2, &D1, &D2) -> long"},
    {147, 348, "CMD_119_2_0", "(D1, D2, &F_RESULT, &THE_TEXT) -> long"},
    {148, 349, "CMD_119_2_1", "(Cl, D1, D2, &F_RESULT, &THE_TEXT) -> long"},
    {149, 350, "CMD_119_2_2", "(Cl, &F_RESULT, &THE_TEXT) -> long"},
    {150, 351, "CMD_119_2_3", "(Flg, DT1, DT2, &F_RESULT, &THE_TEXT) -> long"},
    {151, 352, "CMD_119_3_0", "(&F_RESULT, &THE_TEXT) -> long"},
    {152, 353, "CMD_119_4_0", "(D1, D2, &PrintedCount) -> long"},
    {153, 354, "CMD_119_4_1", "(D1, D2, &PrintedCount) -> long"},
    {154, 355, "CMD_119_4_2", "(Cl, D1, D2, &PrintedCount) -> long"},
    {155, 356, "CMD_119_4_3", "(Cl, D1, D2, &PrintedCount) -> long"},
    {156, 357, "CMD_119_4_4", "(Cl, &PrintedCount) -> long"},
    {157, 358, "CMD_119_4_5", "(Cl, &PrintedCount) -> long"},
    {158, 359, "CMD_119_4_6", "(Flg, DT1, DT2, &PrintedCount) -> long"},
    {159, 360, "CMD_119_4_7", "(Flg, DT1, DT2, &PrintedCount) -> long"},
    {160, 361, "CMD_122_0_0", "(&RotRec) -> long"},
    {161, 362, "CMD_123_0_0", "(THE_TEXT) -> long"},
    {162, 363, "CMD_124_0_0", "(&RotRec) -> long"},
    {163, 364, "GET_LASTERROR", "(long LANG_TRGT) -> text"},
    {164, 365, "GET_STATUS_DESCRIPTIONEX", "(long BYTE_INDEX, long BIT_INDEX, long LANG_TRGT) -> text"},
    {165, 366, "CUSTOM_CMD_2", "(long CMD, &INPUT_STR) -> text"},
    {166, 367, "INIT_EX3",
     "(long Port, long BoudRate, ulong ReadIntervalTimeout, ulong ReadTotalTimeoutMultiplier, "
     "ulong ReadTotalTimeoutConstant, ulong WriteTotalTimeoutMultiplier, ulong WriteTotalTimeoutConstant, "
     "long REPEAT_COUNT, bool MoreInstances, bool WithInputCheck, bool WithOutpCheck, bool AlwaysGetOutput, "
     "bool AutoCutText)"},
    {167, 368, "CMD_49_0_3", "(TaxCd, Price, Qwan, Perc) -> long"},
    {168, 369, "CMD_49_1_3", "(TaxCd, Price, Qwan, AbsSum) -> long"},
    {169, 370, "CMD_49_2_3", "(TaxCd, Price, Qwan) -> long"},
    {170, 371, "CMD_49_3_3", "(Dept, Price, Qwan, Perc) -> long"},
    {171, 372, "CMD_49_4_3", "(Dept, Price, Qwan, AbsSum) -> long"},
    {172, 373, "CMD_49_5_3", "(Dept, Price, Qwan) -> long"},
    {173, 374, "CMD_49_6_0", "(L1, L2, TaxCd, Price) -> long"},
    {174, 375, "CMD_49_6_1", "(L1, TaxCd, Price) -> long"},
    {175, 376, "CMD_49_6_2", "(L2, TaxCd, Price) -> long"},
    {176, 377, "CMD_49_6_3", "(TaxCd, Price) -> long"},
    {177, 378, "CMD_49_7_0", "(L1, L2, TaxCd, Price, Perc) -> long"},
    {178, 379, "CMD_49_7_1", "(L1, TaxCd, Price, Perc) -> long"},
    {179, 380, "CMD_49_7_2", "(L2, TaxCd, Price, Perc) -> long"},
    {180, 381, "CMD_49_7_3", "(TaxCd, Price, Perc) -> long"},
    {181, 382, "CMD_49_8_0", "(L1, L2, TaxCd, Price, AbsSum) -> long"},
    {182, 383, "CMD_49_8_1", "(L1, TaxCd, Price, AbsSum) -> long"},
    {183, 384, "CMD_49_8_2", "(L2, TaxCd, Price, AbsSum) -> long"},
    {184, 385, "CMD_49_8_3", "(TaxCd, Price, AbsSum) -> long"},
    {185, 386, "CMD_49_9_0", "(L1, L2, Dept, Price) -> long"},
    {186, 387, "CMD_49_9_1", "(L1, Dept, Price) -> long"},
    {187, 388, "CMD_49_9_2", "(L2, Dept, Price) -> long"},
    {188, 389, "CMD_49_9_3", "(Dept, Price) -> long"},
    {189, 390, "CMD_49_10_0", "(L1, L2, Dept, Price, Perc) -> long"},
    {190, 391, "CMD_49_10_1", "(L1, Dept, Price, Perc) -> long"},
    {191, 392, "CMD_49_10_2", "(L2, Dept, Price, Perc) -> long"},
    {192, 393, "CMD_49_10_3", "(Dept, Price, Perc) -> long"},
    {193, 394, "CMD_49_11_0", "(L1, L2, Dept, Price, AbsSum) -> long"},
    {194, 395, "CMD_49_11_1", "(L1, Dept, Price, AbsSum) -> long"},
    {195, 396, "CMD_49_11_2", "(L2, Dept, Price, AbsSum) -> long"},
    {196, 397, "CMD_49_11_3", "(Dept, Price, AbsSum) -> long"},
    {197, 219, "CMD_49_0_2", "(L2, TaxCd, Price, Qwan, Perc) -> long"},
};

const com::InterfaceInfo& iface() { return ICS_BGR_Kalmet_KL_info(); }

TEST(KalmetMembers, InterfaceIdentityAndTypeLibraryRow) {
    test::expect_type_library_row(CS_BGR_Kalmet_KL_descriptor(), iface(), "{06DF3717-B181-4732-9EEA-2EBA3E0936E7}",
                                  "{82888A86-56DD-4536-8C64-3819287D5F4B}", 197u);
}

TEST(KalmetMembers, EveryEntryHasItsPlaceDispidAndParameters) { test::expect_declared_entries(iface(), kInterface); }

// The last entry of the method table stands by its DISPID between CMD_49_0_1 and CMD_49_1_0.
TEST(KalmetMembers, TheLastEntryHasTheDispidOutOfSequence) {
    EXPECT_EQ(iface().by_dispid(219)->name, "CMD_49_0_2");
    EXPECT_EQ(iface().by_dispid(219)->position, 197);
    EXPECT_EQ(iface().by_dispid(220)->name, "CMD_49_1_0");
    EXPECT_EQ(iface().by_dispid(220)->position, 19);
    EXPECT_EQ(iface().by_dispid(200), nullptr);
    EXPECT_EQ(iface().by_dispid(398), nullptr);
}

// Every command method of the driver has its member, those of the commands 122 to 124 too; the
// class has GET_STATUS_DESCRIPTION and no INIT_EX2.
TEST(KalmetMembers, EveryDriverMethodHasAMember) {
    EXPECT_EQ(kalmet::kalmet_table().commands().size(), 187u);
    test::expect_members_follow_driver(CS_BGR_Kalmet_KL_descriptor(), iface(),
                                       [](const engine::Command&) { return true; }, {"INIT_EX2"});
    EXPECT_NE(iface().by_name("GET_STATUS_DESCRIPTION"), nullptr);
}

}  // namespace
}  // namespace korvel::automation
