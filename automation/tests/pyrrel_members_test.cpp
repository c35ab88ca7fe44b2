#include "automation/CS_BGR_Pyrrel_KL.h"

#include <gtest/gtest.h>

#include <string>

#include "automation/sorvik_library.h"
#include "automation/builtin_members.h"
#include "drivers/pyrrel/u_FPPyrrel_BGR_KL.h"
#include "member_signature.h"

namespace korvel::automation {
namespace {

using test::signature;

constexpr com::MemberKind Method = com::MemberKind::Method;
constexpr com::MemberKind Get = com::MemberKind::PropertyGet;
constexpr com::MemberKind Put = com::MemberKind::PropertyPut;

// ICS_BGR_Pyrrel_KL as its type library declares it, entry by entry.
struct Declared {
    int position;
    com::DISPID dispid;
    const char* name;
    com::MemberKind kind;
    const char* signature;
};

constexpr Declared kInterface[] = {
    {1, 201, "CMD_33_0_0", Method, "() -> long"},
    {2, 202, "CMD_34_0_0", Method, "(ToPrint, &ShortEndDate, &Left, &RegDtTm, &EIK, &EndDate) -> long"},
    {3, 203, "CMD_35_0_0", Method, "(TheText) -> long"},
    {4, 204, "CMD_38_0_0", Method, "(&AllReceipt, &ErrCode) -> long"},
    {5, 205, "CMD_39_0_0", Method, "(&AllReceipt) -> long"},
    {6, 206, "CMD_41_0_1", Method, "() -> long"},
    {7, 207, "CMD_41_0_0", Method, "(Switches) -> long"},
    {8, 208, "CMD_42_0_0", Method, "(TheText) -> long"},
    {9, 209, "CMD_43_0_0", Method, "(ITEM_INDEX, DATA_VALUE) -> long"},
    {10, 210, "CMD_43_0_1", Method, "(ITEM_INDEX, &OUT_STR) -> long"},
    {11, 211, "CMD_44_0_0", Method, "(TRGT_LINES) -> long"},
    {12, 212, "CMD_45_0_0", Method, "() -> long"},
    {13, 213, "CMD_47_0_0", Method, "(TRGT_TEXT) -> long"},
    {14, 214, "CMD_48_0_0", Method, "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {15, 215, "CMD_48_0_1", Method, "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {16, 216, "CMD_49_0_0", Method, "(L1, L2, TaxCd, Price, Qwan, Perc) -> long"},
    {17, 217, "CMD_49_0_1", Method, "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {18, 218, "CMD_49_0_2", Method, "(L2, TaxCd, Price, Qwan, Perc) -> long"},
    {19, 219, "CMD_49_1_0", Method, "(L1, L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {20, 220, "CMD_49_1_1", Method, "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {21, 221, "CMD_49_1_2", Method, "(L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {22, 222, "CMD_49_2_0", Method, "(L1, L2, TaxCd, Price, Qwan) -> long"},
    {23, 223, "CMD_49_2_1", Method, "(L1, TaxCd, Price, Qwan) -> long"},
    {24, 224, "CMD_49_2_2", Method, "(L2, TaxCd, Price, Qwan) -> long"},
    {25, 225, "CMD_49_3_0", Method, "(L1, L2, Dept, Price, Qwan, Perc) -> long"},
    {26, 226, "CMD_49_3_1", Method, "(L1, Dept, Price, Qwan, Perc) -> long"},
    {27, 227, "CMD_49_3_2", Method, "(L2, Dept, Price, Qwan, Perc) -> long"},
    {28, 228, "CMD_49_4_0", Method, "(L1, L2, Dept, Price, Qwan, AbsSum) -> long"},
    {29, 229, "CMD_49_4_1", Method, "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {30, 230, "CMD_49_4_2", Method, "(L2, Dept, Price, Qwan, AbsSum) -> long"},
    {31, 231, "CMD_49_5_0", Method, "(L1, L2, Dept, Price, Qwan) -> long"},
    {32, 232, "CMD_49_5_1", Method, "(L1, Dept, Price, Qwan) -> long"},
    {33, 233, "CMD_49_5_2", Method, "(L2, Dept, Price, Qwan) -> long"},
    {34, 234, "CMD_50_0_0", Method, "(StartDate, EndDate, &F_RESULT, &AA, &BB, &CC, &DD, &EE, &FF, &GG, &HH, &DDMMYY) -> long"},
    {35, 235, "CMD_51_0_0", Method,
     "(ToPrint, ToDisplay, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {36, 236, "CMD_51_0_1", Method,
     "(ToPrint, ToDisplay, Perc, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {37, 237, "CMD_51_0_2", Method,
     "(ToPrint, ToDisplay, AbsSum, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {38, 238, "CMD_52_0_0", Method, "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {39, 239, "CMD_52_0_1", Method, "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {40, 240, "CMD_52_0_2", Method, "(L1, TaxCd, Price, Qwan) -> long"},
    {41, 241, "CMD_52_1_0", Method, "(L1, Dept, Price, Qwan, Perc) -> long"},
    {42, 242, "CMD_52_1_1", Method, "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {43, 243, "CMD_52_1_2", Method, "(L1, Dept, Price, Qwan) -> long"},
    {44, 244, "CMD_53_0_0", Method, "(Line1, Line2, PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {45, 245, "CMD_53_0_1", Method, "(PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {46, 246, "CMD_54_0_0", Method, "(Input_Text) -> long"},
    {47, 247, "CMD_56_0_0", Method, "(&AllReceipt, &FiscReceipt) -> long"},
    {48, 248, "CMD_57_0_0", Method, "(Bulstat, Seller, Receiver, ClientName, TaxNo, Address1, Address2) -> long"},
    {49, 249, "CMD_57_0_1", Method, "(Bulstat) -> long"},
    {50, 250, "CMD_58_0_0", Method, "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {51, 251, "CMD_58_0_1", Method, "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {52, 252, "CMD_58_0_2", Method, "(SIGN, PLU, Dept, Qwan) -> long"},
    {53, 253, "CMD_58_1_0", Method, "(SIGN, PLU, Qwan, Perc) -> long"},
    {54, 254, "CMD_58_1_1", Method, "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {55, 255, "CMD_58_1_2", Method, "(SIGN, PLU, Qwan) -> long"},
    {56, 256, "CMD_58_2_0", Method, "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {57, 257, "CMD_58_2_1", Method, "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {58, 258, "CMD_58_2_2", Method, "(SIGN, PLU, Dept, Qwan) -> long"},
    {59, 259, "CMD_58_3_0", Method, "(SIGN, PLU, Qwan, Perc) -> long"},
    {60, 260, "CMD_58_3_1", Method, "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {61, 261, "CMD_58_3_2", Method, "(SIGN, PLU, Qwan) -> long"},
    {62, 262, "CMD_60_0_0", Method, "() -> long"},
    {63, 263, "CMD_61_0_0", Method, "(TRGT_DATE, TRGT_TIME) -> long"},
    {64, 264, "CMD_62_0_0", Method, "(&FP_ANSWER) -> long"},
    {65, 265, "CMD_62_0_1", Method, "(&DD, &MM, &YY, &HH, &MMM, &SS) -> long"},
    {66, 266, "CMD_63_0_0", Method, "() -> long"},
    {67, 267, "CMD_64_0_0", Method,
     "(&ErrCode, &LastFiscNum, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TaxG, &TaxH, &ClosureDate) -> long"},
    {68, 268, "CMD_65_0_0", Method, "(Option, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TaxG, &TaxH) -> long"},
    {69, 269, "CMD_66_0_0", Method, "(START_NUM, END_NUM) -> long"},
    {70, 270, "CMD_66_0_1", Method, "(&START_NUM, &END_NUM, &CURRENT) -> long"},
    {71, 271, "CMD_68_0_0", Method, "(&Logical) -> long"},
    {72, 272, "CMD_69_0_0", Method,
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {73, 273, "CMD_70_0_0", Method, "(Amount, &ExitCode, &CashSum, &ServIn, &ServOut) -> long"},
    {74, 274, "CMD_71_0_0", Method, "() -> long"},
    {75, 275, "CMD_73_0_0", Method, "(StartRec, EndRec) -> long"},
    {76, 276, "CMD_74_0_0", Method, "(Option, &S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {77, 277, "CMD_74_0_1", Method, "(&S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {78, 278, "CMD_76_0_0", Method, "(&FT_Opened, &Sales_Num, &Amount, &Tender) -> long"},
    {79, 279, "CMD_79_0_0", Method, "(StartDate, EndDate) -> long"},
    {80, 280, "CMD_80_0_0", Method, "(SoundData) -> long"},
    {81, 281, "CMD_83_0_0", Method,
     "(INPUT_Multiplier, INPUT_Decimals, INPUT_Currency, INPUT_EnabledT, INPUT_TaxA, INPUT_TaxB, INPUT_TaxC, "
     "INPUT_TaxD, INPUT_TaxE, INPUT_TaxF, INPUT_TaxG, INPUT_TaxH, &OUTPUT_Multiplier, &OUTPUT_Decimals, "
     "&OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, &OUTPUT_TaxB, &OUTPUT_TaxC, &OUTPUT_TaxD, &OUTPUT_TaxE, "
     "&OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {82, 282, "CMD_83_0_1", Method,
     "(&OUTPUT_Multiplier, &OUTPUT_Decimals, &OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, &OUTPUT_TaxB, "
     "&OUTPUT_TaxC, &OUTPUT_TaxD, &OUTPUT_TaxE, &OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {83, 283, "CMD_84_0_0", Method, "(BC_Type, BC_Data) -> long"},
    {84, 284, "CMD_84_0_1", Method, "(BC_Type, BC_Data) -> long"},
    {85, 285, "CMD_85_0_0", Method, "(Option, INPUT_NAME, &FP_Result) -> long"},
    {86, 286, "CMD_85_0_1", Method, "(Option, &OUTPUT_NAME) -> long"},
    {87, 287, "CMD_86_0_0", Method, "(&LFMR_DT) -> long"},
    {88, 288, "CMD_86_0_1", Method, "(&DD, &MM, &YYYY, &HH, &MMM, &SS) -> long"},
    {89, 289, "CMD_87_0_0", Method, "(Dept, TaxGr, Line1, Line2) -> long"},
    {90, 290, "CMD_87_0_1", Method, "(Dept, TaxGr, Line1) -> long"},
    {91, 291, "CMD_88_0_0", Method,
     "(Dept, &ExitCode, &TaxGr, &RecSales, &RecSum, &TotSales, &TotSum, &Line1, &Line2) -> long"},
    {92, 292, "CMD_90_0_0", Method, "(&PrinterName, &FwRev, &FwDate, &FwTime, &Chk, &Sw, &Serial, &FM) -> long"},
    {93, 293, "CMD_92_0_0", Method, "(LineType) -> long"},
    {94, 294, "CMD_94_0_0", Method, "(StartDate, EndDate) -> long"},
    {95, 295, "CMD_95_0_0", Method, "(StartNumber, EndNumber) -> long"},
    {96, 296, "CMD_97_0_0", Method, "(&TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {97, 297, "CMD_99_0_0", Method, "(&EIK_Text, &EIK_Name) -> long"},
    {98, 298, "CMD_100_0_0", Method, "(Input_Text) -> long"},
    {99, 299, "CMD_101_0_0", Method, "(OpCode, OldPwd, NewPwd) -> long"},
    {100, 300, "CMD_102_0_0", Method, "(OpCode, Pwd, OpName) -> long"},
    {101, 301, "CMD_103_0_0", Method, "(&CanVd, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH, Inv, &InvNmb) -> long"},
    {102, 302, "CMD_105_0_0", Method, "() -> long"},
    {103, 303, "CMD_106_0_0", Method, "(mSec) -> long"},
    {104, 304, "CMD_107_0_0", Method, "(&ErrorCode, &Total, &Progr, &Len) -> long"},
    {105, 305, "CMD_107_1_0", Method, "(TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName, &ErrorCode) -> long"},
    {106, 306, "CMD_107_2_0", Method, "(PLU, Quantity, &ErrorCode) -> long"},
    {107, 307, "CMD_107_4_0", Method, "(&ErrorCode) -> long"},
    {108, 308, "CMD_107_4_1", Method, "(PLU, &ErrorCode) -> long"},
    {109, 309, "CMD_107_4_2", Method, "(PLU1, PLU2, &ErrorCode) -> long"},
    {110, 310, "CMD_107_5_0", Method,
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {111, 311, "CMD_107_6_0", Method,
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {112, 312, "CMD_107_7_0", Method,
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {113, 313, "CMD_107_8_0", Method,
     "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {114, 314, "CMD_107_9_0", Method,
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {115, 315, "CMD_107_10_0", Method,
     "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {116, 316, "CMD_107_11_0", Method,
     "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {117, 317, "CMD_107_12_0", Method, "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {118, 318, "CMD_107_12_1", Method, "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {119, 319, "CMD_108_0_0", Method,
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {120, 320, "CMD_109_0_0", Method, "(EcrCount) -> long"},
    {121, 321, "CMD_110_0_0", Method,
     "(&Cash, &Credit, &Debit, &Cheque, &Pay1, &Pay2, &Pay3, &Pay4, &Closure, &Receipt) -> long"},
    {122, 322, "CMD_111_0_0", Method, "(Option, StartNum, EndNum, &ErrorCode) -> long"},
    {123, 323, "CMD_111_1_0", Method, "(Option, StartNum, EndNum, GroupNum, &ErrorCode) -> long"},
    {124, 324, "CMD_111_2_0", Method, "(Option, &ErrorCode) -> long"},
    {125, 325, "CMD_112_0_0", Method,
     "(OperatorNumber, &ReceiptsNumber, &RegisteredSalesNumber, &TotalAccumulatedSum, &DiscountsNumber, "
     "&TotalDiscounts, &SurchargeNumber, &TotalSurcharge, &VoidsNumber, &VoidsTotal, &OperatorName, "
     "&OperatorPassword) -> long"},
    {126, 326, "CMD_113_0_0", Method, "(&DocNum) -> long"},
    {127, 327, "CMD_114_0_0", Method,
     "(Closure1, &ErrorCode, &DecRec, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &PercE, &PercF, "
     "&PercG, &PercH, &DT) -> long"},
    {128, 328, "CMD_114_1_0", Method,
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {129, 329, "CMD_114_2_0", Method,
     "(Closure1, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, &NetG, &NetH) -> long"},
    {130, 330, "CMD_114_3_0", Method,
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {131, 331, "CMD_114_1_1", Method,
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, "
     "&TotH) -> long"},
    {132, 332, "CMD_114_2_1", Method,
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, &NetG, "
     "&NetH) -> long"},
    {133, 333, "CMD_114_3_1", Method,
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, "
     "&TaxH) -> long"},
    {134, 334, "CMD_114_4_0", Method, "(Closure1, &ErrorCode, &Closure, &DecRec, &ResetRec, &KLEN_NUM, &DT) -> long"},
    {135, 335, "CMD_114_5_0", Method,
     "(Closure1, &ErrorCode, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &DT) -> long"},
    {136, 336, "CMD_114_6_0", Method, "(Closure1, &ErrorCode, &DT) -> long"},
    {137, 337, "CMD_115_0_0", Method, "(RowNum, RowData) -> long"},
    {138, 338, "CMD_115_1_0", Method, "(RowNum, &RowData) -> long"},
    {139, 339, "CMD_117_0_0", Method,
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {140, 340, "CMD_118_0_0", Method,
     "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {141, 341, "CMD_119_0_0", Method, "() -> long"},
    {142, 342, "CMD_119_0_1", Method, "(Z_NUM, &F_RESULT, &FDocs, &DT, &SK) -> long"},
    {143, 343, "CMD_119_0_2", Method, "(Z_NUM, &F_RESULT, &Doc_Num, &DT, &SK) -> long"},
    {144, 344, "CMD_119_1_0", Method, "(&F_RESULT, &Tot_Size, &Used_Size, &C1, &C2, &D1, &D2) -> long"},
    {145, 345, "CMD_119_2_0", Method, "(D1, D2, &F_RESULT, &THE_TEXT) -> long"},
    {146, 346, "CMD_119_2_1", Method, "(Cl, D1, D2, &F_RESULT, &THE_TEXT) -> long"},
    {147, 347, "CMD_119_2_2", Method, "(Cl, &F_RESULT, &THE_TEXT) -> long"},
    {148, 348, "CMD_119_2_3", Method, "(Flg, DT1, DT2, &F_RESULT, &THE_TEXT) -> long"},
    {149, 349, "CMD_119_3_0", Method, "(&F_RESULT, &THE_TEXT) -> long"},
    {150, 350, "CMD_119_4_0", Method, "(D1, D2, &PrintedCount) -> long"},
    {151, 351, "CMD_119_4_1", Method, "(D1, D2, &PrintedCount) -> long"},
    {152, 352, "CMD_119_4_2", Method, "(Cl, D1, D2, &PrintedCount) -> long"},
    {153, 353, "CMD_119_4_3", Method, "(Cl, D1, D2, &PrintedCount) -> long"},
    {154, 354, "CMD_119_4_4", Method, "(Cl, &PrintedCount) -> long"},
    {155, 355, "CMD_119_4_5", Method, "(Cl, &PrintedCount) -> long"},
    {156, 356, "CMD_119_4_6", Method, "(Flg, DT1, DT2, &PrintedCount) -> long"},
    {157, 357, "CMD_119_4_7", Method, "(Flg, DT1, DT2, &PrintedCount) -> long"},
    {158, 358, "CUSTOM_CMD", Method, "(long CMD, INPUT_STR, &OUTPUT_STR) -> bool"},
    {159, 359, "GET_LASTERROR", Method, "(long LANG_TRGT) -> text"},
    {160, 360, "GET_STATUS_DESCRIPTIONEX", Method, "(long BYTE_INDEX, long BIT_INDEX, long LANG_TRGT) -> text"},
    {161, 361, "GET_BIT_STATE", Method, "(long BYTE_INDEX, long BIT_INDEX) -> bool"},
    {162, 362, "CUSTOM_CMD_2", Method, "(long CMD, &INPUT_STR) -> text"},
    {163, 363, "INIT_Ex1", Method, "(long Port, long BoudRate)"},
    {164, 364, "INIT_EX3", Method,
     "(long Port, long BoudRate, ulong ReadIntervalTimeout, ulong ReadTotalTimeoutMultiplier, "
     "ulong ReadTotalTimeoutConstant, ulong WriteTotalTimeoutMultiplier, ulong WriteTotalTimeoutConstant, "
     "long REPEAT_COUNT, bool MoreInstances, bool WithInputCheck, bool WithOutpCheck, bool AlwaysGetOutput, "
     "bool AutoCutText)"},
    {165, 365, "CMD_49_0_3", Method, "(TaxCd, Price, Qwan, Perc) -> long"},
    {166, 366, "CMD_49_1_3", Method, "(TaxCd, Price, Qwan, AbsSum) -> long"},
    {167, 367, "CMD_49_2_3", Method, "(TaxCd, Price, Qwan) -> long"},
    {168, 368, "CMD_49_3_3", Method, "(Dept, Price, Qwan, Perc) -> long"},
    {169, 369, "CMD_49_4_3", Method, "(Dept, Price, Qwan, AbsSum) -> long"},
    {170, 370, "CMD_49_5_3", Method, "(Dept, Price, Qwan) -> long"},
    {171, 371, "CMD_49_6_0", Method, "(L1, L2, TaxCd, Price) -> long"},
    {172, 372, "CMD_49_6_1", Method, "(L1, TaxCd, Price) -> long"},
    {173, 373, "CMD_49_6_2", Method, "(L2, TaxCd, Price) -> long"},
    {174, 374, "CMD_49_6_3", Method, "(TaxCd, Price) -> long"},
    {175, 375, "CMD_49_7_0", Method, "(L1, L2, TaxCd, Price, Perc) -> long"},
    {176, 376, "CMD_49_7_1", Method, "(L1, TaxCd, Price, Perc) -> long"},
    {177, 377, "CMD_49_7_2", Method, "(L2, TaxCd, Price, Perc) -> long"},
    {178, 378, "CMD_49_7_3", Method, "(TaxCd, Price, Perc) -> long"},
    {179, 379, "CMD_49_8_0", Method, "(L1, L2, TaxCd, Price, AbsSum) -> long"},
    {180, 380, "CMD_49_8_1", Method, "(L1, TaxCd, Price, AbsSum) -> long"},
    {181, 381, "CMD_49_8_2", Method, "(L2, TaxCd, Price, AbsSum) -> long"},
    {182, 382, "CMD_49_8_3", Method, "(TaxCd, Price, AbsSum) -> long"},
    {183, 383, "CMD_49_9_0", Method, "(L1, L2, Dept, Price) -> long"},
    {184, 384, "CMD_49_9_1", Method, "(L1, Dept, Price) -> long"},
    {185, 385, "CMD_49_9_2", Method, "(L2, Dept, Price) -> long"},
    {186, 386, "CMD_49_9_3", Method, "(Dept, Price) -> long"},
    {187, 387, "CMD_49_10_0", Method, "(L1, L2, Dept, Price, Perc) -> long"},
    {188, 388, "CMD_49_10_1", Method, "(L1, Dept, Price, Perc) -> long"},
    {189, 389, "CMD_49_10_2", Method, "(L2, Dept, Price, Perc) -> long"},
    {190, 390, "CMD_49_10_3", Method, "(Dept, Price, Perc) -> long"},
    {191, 391, "CMD_49_11_0", Method, "(L1, L2, Dept, Price, AbsSum) -> long"},
    {192, 392, "CMD_49_11_1", Method, "(L1, Dept, Price, AbsSum) -> long"},
    {193, 393, "CMD_49_11_2", Method, "(L2, Dept, Price, AbsSum) -> long"},
    {194, 394, "CMD_49_11_3", Method, "(Dept, Price, AbsSum) -> long"},
    {195, 396, "defaultTimeOut", Get, "() -> uint"},
    {196, 396, "defaultTimeOut", Put, "(uint Value)"},
    {197, 395, "repeatCount", Get, "() -> long"},
    {198, 395, "repeatCount", Put, "(long Value)"},
    {199, 397, "codePage", Get, "() -> ushort"},
};

const com::InterfaceInfo& iface() { return ICS_BGR_Pyrrel_KL_info(); }

TEST(PyrrelMembers, EveryEntryHasItsPlaceDispidKindAndParameters) {
    ASSERT_EQ(std::size(kInterface), 199u);
    for (const Declared& d : kInterface) {
        SCOPED_TRACE(std::to_string(d.position) + " " + d.name);
        const com::MemberInfo* m = iface().by_position(d.position);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, d.name);
        EXPECT_EQ(m->dispid, d.dispid);
        EXPECT_EQ(m->kind, d.kind);
        EXPECT_EQ(signature(*m), d.signature);
        // A late-bound call reaches the entry: a property's write with its one value.
        EXPECT_EQ(iface().for_invoke(d.dispid, d.kind == Put ? 1 : m->arg_count()), m);
        if (d.kind != Put) {
            EXPECT_EQ(iface().by_dispid(d.dispid), m);
            EXPECT_EQ(iface().by_name(d.name), m);
        }
    }
}

// The properties: repeatCount has the lower DISPID though defaultTimeOut stands first, and
// codePage has no write entry, so a call with a value still reaches its read.
TEST(PyrrelMembers, PropertiesAreReachedByTheirDispidsAndNames) {
    EXPECT_EQ(iface().by_dispid(395)->name, "repeatCount");
    EXPECT_EQ(iface().by_dispid(396)->name, "defaultTimeOut");
    EXPECT_EQ(iface().for_invoke(395, 1)->position, 198);
    EXPECT_EQ(iface().for_invoke(396, 1)->position, 196);
    EXPECT_EQ(iface().for_invoke(397, 1)->kind, Get);
    EXPECT_EQ(iface().by_name("REPEATCOUNT")->position, 197);
    EXPECT_EQ(com::dbus_member_name(*iface().by_position(196)), "put_defaultTimeOut");
    EXPECT_EQ(com::dbus_member_name(*iface().by_position(199)), "get_codePage");
}

// A command member whose driver row is missing fails here by name.
TEST(PyrrelMembers, EveryCommandMemberHasADriverRow) {
    const auto& table = pyrrel::pyrrel_table();
    for (const MemberRow& row : CS_BGR_Pyrrel_KL_descriptor().members) {
        if (row.entry != Entry::Method || find_builtin_member(row.name)) continue;
        EXPECT_NE(table.find(row.name), nullptr) << row.name << " has no driver row";
    }
}

// One member per command method of the driver, which has no commands 36, 49_12 and 122 to 124.
TEST(PyrrelMembers, EveryDriverMethodHasAMember) {
    for (const engine::Command& command : pyrrel::pyrrel_table().commands())
        EXPECT_NE(iface().by_name(command.name), nullptr) << command.name;
    EXPECT_EQ(pyrrel::pyrrel_table().commands().size(), 185u);
    for (const char* absent : {"INIT_EX2", "GET_STATUS_DESCRIPTION", "CMD_36_0_0", "CMD_49_12_0", "CMD_122_0_0",
                               "CMD_123_0_0", "CMD_124_0_0"})
        EXPECT_EQ(iface().by_name(absent), nullptr) << absent;
}

}  // namespace
}  // namespace korvel::automation
