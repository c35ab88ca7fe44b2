// The entries of the family's interfaces in the order their type libraries list them, each with
// its parameters as most of them declare them, and a class's entries expanded from its runs of it.
#include <stdexcept>
#include <string>

#include "class_members.h"

namespace korvel::automation::test {
namespace {

// One row of the family table. Its fields match those of OwnSignature, so that signature_of can
// compare the two by name and kind and put one text in place of the other.
struct FamilyEntry {
    // Not a unique key by itself: defaultTimeOut and repeatCount have a row for reading and
    // another for writing, told apart by kind.
    std::string_view name;
    // An & marks a parameter passed by reference, and a type stands before the name where one is
    // declared, as in "long Port". The part after the arrow is the result; entries without a
    // result, such as INIT_Ex1, have no arrow.
    std::string_view signature;
    // Methods are the default, so just the property rows have to state their kind.
    com::MemberKind kind = Method;
};

// The order of the rows is data. Runs are cut from it and positions are counted along it, so a row
// inserted, removed or moved inside a run shifts the later positions, and with them the DISPIDs,
// of the classes whose runs span it. The order is not numeric: CMD_41_0_1 stands before
// CMD_41_0_0, CMD_114_4_1 before CMD_114_4_0, and CMD_49_0_3 comes long after CMD_49_0_2. A class
// that lists such a pair the other way round needs a run for each. A property's read row must stay
// directly before its write row.
constexpr FamilyEntry kFamilyEntries[] = {
    {"CMD_33_0_0", "() -> long"},
    {"CMD_34_0_0", "(ToPrint, &ShortEndDate, &Left, &RegDtTm, &EIK, &EndDate) -> long"},
    {"CMD_35_0_0", "(TheText) -> long"},
    {"CMD_36_0_0", "(&Left, &RegDtTm, &EndDate, &EIK) -> long"},
    {"CMD_36_0_1", "(&Left, &RegDtTm, &EndDate, &EIK) -> long"},
    {"CMD_36_0_2", "(IPAddr, SubnetMask, TCPPort, DefGateway) -> long"},
    {"CMD_38_0_0", "(&AllReceipt, &ErrCode) -> long"},
    {"CMD_39_0_0", "(&AllReceipt) -> long"},
    {"CMD_41_0_1", "() -> long"},
    {"CMD_41_0_0", "(Switches) -> long"},
    {"CMD_42_0_0", "(TheText) -> long"},
    {"CMD_43_0_0", "(ITEM_INDEX, DATA_VALUE) -> long"},
    {"CMD_43_0_1", "(INP_STR, &OUTP_STR) -> long"},
    {"CMD_44_0_0", "(TRGT_LINES) -> long"},
    {"CMD_45_0_0", "() -> long"},
    {"CMD_47_0_0", "(TRGT_TEXT) -> long"},
    {"CMD_48_0_0", "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {"CMD_48_0_1", "(OpCode, OpPwd, TillNmb, &AllReceipt, &FiscReceipt) -> long"},
    {"CMD_49_0_0", "(L1, L2, TaxCd, Price, Qwan, Perc) -> long"},
    {"CMD_49_0_1", "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {"CMD_49_0_2", "(L2, TaxCd, Price, Qwan, Perc) -> long"},
    {"CMD_49_1_0", "(L1, L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {"CMD_49_1_1", "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {"CMD_49_1_2", "(L2, TaxCd, Price, Qwan, AbsSum) -> long"},
    {"CMD_49_2_0", "(L1, L2, TaxCd, Price, Qwan) -> long"},
    {"CMD_49_2_1", "(L1, TaxCd, Price, Qwan) -> long"},
    {"CMD_49_2_2", "(L2, TaxCd, Price, Qwan) -> long"},
    {"CMD_49_3_0", "(L1, L2, Dept, Price, Qwan, Perc) -> long"},
    {"CMD_49_3_1", "(L1, Dept, Price, Qwan, Perc) -> long"},
    {"CMD_49_3_2", "(L2, Dept, Price, Qwan, Perc) -> long"},
    {"CMD_49_4_0", "(L1, L2, Dept, Price, Qwan, AbsSum) -> long"},
    {"CMD_49_4_1", "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {"CMD_49_4_2", "(L2, Dept, Price, Qwan, AbsSum) -> long"},
    {"CMD_49_5_0", "(L1, L2, Dept, Price, Qwan) -> long"},
    {"CMD_49_5_1", "(L1, Dept, Price, Qwan) -> long"},
    {"CMD_49_5_2", "(L2, Dept, Price, Qwan) -> long"},
    {"CMD_50_0_0", "(StartDate, EndDate, &F_RESULT, &AA, &BB, &CC, &DD, &EE, &FF, &GG, &HH, &DDMMYY) -> long"},
    {"CMD_51_0_0", "(ToPrint, ToDisplay, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {"CMD_51_0_1", "(ToPrint, ToDisplay, Perc, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {"CMD_51_0_2", "(ToPrint, ToDisplay, AbsSum, &SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {"CMD_52_0_0", "(L1, TaxCd, Price, Qwan, Perc) -> long"},
    {"CMD_52_0_1", "(L1, TaxCd, Price, Qwan, AbsSum) -> long"},
    {"CMD_52_0_2", "(L1, TaxCd, Price, Qwan) -> long"},
    {"CMD_52_1_0", "(L1, Dept, Price, Qwan, Perc) -> long"},
    {"CMD_52_1_1", "(L1, Dept, Price, Qwan, AbsSum) -> long"},
    {"CMD_52_1_2", "(L1, Dept, Price, Qwan) -> long"},
    {"CMD_52_2_0", "(L1, TaxCd, Price) -> long"},
    {"CMD_52_2_1", "(L1, Dept, Price) -> long"},
    {"CMD_52_3_0", "(TaxCd, Price) -> long"},
    {"CMD_52_3_1", "(Dept, Price) -> long"},
    {"CMD_53_0_0", "(Line1, Line2, PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {"CMD_53_0_1", "(PaidMode, Amount_In, &PaidCode, &Amount_Out) -> long"},
    {"CMD_54_0_0", "(Input_Text) -> long"},
    {"CMD_56_0_0", "(&AllReceipt, &FiscReceipt) -> long"},
    {"CMD_57_0_0", "(Bulstat, Seller, Receiver, ClientName, TaxNo, Address1, Address2) -> long"},
    {"CMD_57_0_1", "(Bulstat) -> long"},
    {"CMD_58_0_0", "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {"CMD_58_0_1", "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {"CMD_58_0_2", "(SIGN, PLU, Dept, Qwan) -> long"},
    {"CMD_58_1_0", "(SIGN, PLU, Qwan, Perc) -> long"},
    {"CMD_58_1_1", "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {"CMD_58_1_2", "(SIGN, PLU, Qwan) -> long"},
    {"CMD_58_2_0", "(SIGN, PLU, Dept, Qwan, Perc) -> long"},
    {"CMD_58_2_1", "(SIGN, PLU, Dept, Qwan, AbsSum) -> long"},
    {"CMD_58_2_2", "(SIGN, PLU, Dept, Qwan) -> long"},
    {"CMD_58_3_0", "(SIGN, PLU, Qwan, Perc) -> long"},
    {"CMD_58_3_1", "(SIGN, PLU, Qwan, AbsSum) -> long"},
    {"CMD_58_3_2", "(SIGN, PLU, Qwan) -> long"},
    {"CMD_60_0_0", "() -> long"},
    {"CMD_61_0_0", "(TRGT_DATE, TRGT_TIME) -> long"},
    {"CMD_62_0_0", "(&FP_ANSWER) -> long"},
    {"CMD_62_0_1", "(&DD, &MM, &YY, &HH, &MMM, &SS) -> long"},
    {"CMD_63_0_0", "() -> long"},
    {"CMD_64_0_0", "(&ErrCode, &LastFiscNum, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TaxG, &TaxH, &ClosureDate) -> long"},
    {"CMD_65_0_0", "(Option, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TaxG, &TaxH) -> long"},
    {"CMD_66_0_0", "(START_NUM, END_NUM) -> long"},
    {"CMD_66_0_1", "(&START_NUM, &END_NUM, &CURRENT) -> long"},
    {"CMD_68_0_0", "(&Logical) -> long"},
    {"CMD_69_0_0", "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {"CMD_70_0_0", "(Amount, &ExitCode, &CashSum, &ServIn, &ServOut) -> long"},
    {"CMD_71_0_0", "() -> long"},
    {"CMD_73_0_0", "(StartRec, EndRec) -> long"},
    {"CMD_74_0_0", "(Option, &S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {"CMD_74_0_1", "(&S0, &S1, &S2, &S3, &S4, &S5) -> long"},
    {"CMD_76_0_0", "(&FT_Opened, &Sales_Num, &Amount, &Tender) -> long"},
    {"CMD_79_0_0", "(StartDate, EndDate) -> long"},
    {"CMD_80_0_0", "(SoundData) -> long"},
    {"CMD_83_0_0",
     "(INPUT_Multiplier, INPUT_Decimals, INPUT_Currency, INPUT_EnabledT, INPUT_TaxA, INPUT_TaxB, INPUT_TaxC, "
     "INPUT_TaxD, INPUT_TaxE, INPUT_TaxF, INPUT_TaxG, INPUT_TaxH, &OUTPUT_Multiplier, &OUTPUT_Decimals, "
     "&OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, &OUTPUT_TaxB, &OUTPUT_TaxC, &OUTPUT_TaxD, "
     "&OUTPUT_TaxE, &OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {"CMD_83_0_1",
     "(&OUTPUT_Multiplier, &OUTPUT_Decimals, &OUTPUT_Currency, &OUTPUT_EnabledT, &OUTPUT_TaxA, &OUTPUT_TaxB, "
     "&OUTPUT_TaxC, &OUTPUT_TaxD, &OUTPUT_TaxE, &OUTPUT_TaxF, &OUTPUT_TaxG, &OUTPUT_TaxH) -> long"},
    {"CMD_84_0_0", "(BC_Type, BC_Data) -> long"},
    {"CMD_84_0_1", "(BC_Type, BC_Data) -> long"},
    {"CMD_85_0_0", "(Option, INPUT_NAME, &FP_Result) -> long"},
    {"CMD_85_0_1", "(Option, &OUTPUT_NAME) -> long"},
    {"CMD_86_0_0", "(&LFMR_DT) -> long"},
    {"CMD_86_0_1", "(&DD, &MM, &YYYY, &HH, &MMM, &SS) -> long"},
    {"CMD_87_0_0", "(Dept, TaxGr, Line1, Line2) -> long"},
    {"CMD_87_0_1", "(Dept, TaxGr, Line1) -> long"},
    {"CMD_88_0_0", "(Dept, &ExitCode, &TaxGr, &RecSales, &RecSum, &TotSales, &TotSum, &Line1, &Line2) -> long"},
    {"CMD_90_0_0", "(&PrinterName, &FwRev, &FwDate, &FwTime, &Chk, &Sw, &Serial, &FM) -> long"},
    {"CMD_92_0_0", "(LineType) -> long"},
    {"CMD_94_0_0", "(StartDate, EndDate) -> long"},
    {"CMD_95_0_0", "(StartNumber, EndNumber) -> long"},
    {"CMD_97_0_0", "(&TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH) -> long"},
    {"CMD_99_0_0", "(&EIK_Text, &EIK_Name) -> long"},
    {"CMD_100_0_0", "(Input_Text) -> long"},
    {"CMD_101_0_0", "(OpCode, OldPwd, NewPwd) -> long"},
    {"CMD_102_0_0", "(OpCode, Pwd, OpName) -> long"},
    {"CMD_103_0_0", "(&CanVd, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH, &Inv, &InvNmb) -> long"},
    {"CMD_105_0_0", "() -> long"},
    {"CMD_106_0_0", "(mSec) -> long"},
    {"CMD_107_0_0", "(&ErrorCode, &Total, &Progr, &Len) -> long"},
    {"CMD_107_1_0", "(TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName, &ErrorCode) -> long"},
    {"CMD_107_2_0", "(PLU, Quantity, &ErrorCode) -> long"},
    {"CMD_107_4_0", "(&ErrorCode) -> long"},
    {"CMD_107_4_1", "(PLU, &ErrorCode) -> long"},
    {"CMD_107_4_2", "(PLU1, PLU2, &ErrorCode) -> long"},
    {"CMD_107_5_0", "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {"CMD_107_6_0", "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {"CMD_107_7_0", "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {"CMD_107_8_0", "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {"CMD_107_9_0", "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {"CMD_107_10_0", "(PLU, &ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {"CMD_107_11_0", "(&ErrorCode, &ANSWER_PLU, &TaxGr, &Group, &SPrice, &Total, &Sold, &Available, &ItemName) -> long"},
    {"CMD_107_12_0", "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {"CMD_107_12_1", "(PLU, &ErrorCode, &ANSWER_PLU) -> long"},
    {"CMD_108_0_0", "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {"CMD_109_0_0", "(EcrCount) -> long"},
    {"CMD_110_0_0", "(&Cash, &Credit, &Debit, &Cheque, &Pay1, &Pay2, &Pay3, &Pay4, &Closure, &Receipt) -> long"},
    {"CMD_111_0_0", "(Option, StartNum, EndNum, &ErrorCode) -> long"},
    {"CMD_111_1_0", "(Option, StartNum, EndNum, GroupNum, &ErrorCode) -> long"},
    {"CMD_111_2_0", "(Option, &ErrorCode) -> long"},
    {"CMD_112_0_0",
     "(OperatorNumber, &ReceiptsNumber, &RegisteredSalesNumber, &TotalAccumulatedSum, &DiscountsNumber, "
     "&TotalDiscounts, &SurchargeNumber, &TotalSurcharge, &VoidsNumber, &VoidsTotal, &OperatorName, "
     "&OperatorPassword) -> long"},
    {"CMD_113_0_0", "(&DocNum) -> long"},
    {"CMD_114_0_0",
     "(Closure1, &ErrorCode, &DecRec, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &PercE, "
     "&PercF, &PercG, &PercH, &DT) -> long"},
    {"CMD_114_1_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, "
     "&TotH) -> long"},
    {"CMD_114_2_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, &NetG, "
     "&NetH) -> long"},
    {"CMD_114_3_0",
     "(Closure1, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, "
     "&TaxH) -> long"},
    {"CMD_114_1_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, "
     "&TotH) -> long"},
    {"CMD_114_2_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &NetA, &NetB, &NetC, &NetD, &NetE, &NetF, &NetG, "
     "&NetH) -> long"},
    {"CMD_114_3_1",
     "(Closure1, Closure2, &ErrorCode, &Closure, &Receipts, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, "
     "&TaxH) -> long"},
    {"CMD_114_4_1", "(Closure1, &ErrorCode, &Closure, &DecRec, &ResetRec, &DT) -> long"},
    {"CMD_114_4_0", "(Closure1, &ErrorCode, &Closure, &DecRec, &ResetRec, &KLEN_NUM, &DT) -> long"},
    {"CMD_114_5_0", "(Closure1, &ErrorCode, &DecimalsCount, &VATEnabled, &PercA, &PercB, &PercC, &PercD, &DT) -> long"},
    {"CMD_114_6_0", "(Closure1, &ErrorCode, &DT) -> long"},
    {"CMD_115_0_0", "(RowNum, RowData) -> long"},
    {"CMD_115_0_1", "() -> long"},
    {"CMD_115_0_2", "(Height) -> long"},
    {"CMD_115_1_0", "(RowNum, &RowData) -> long"},
    {"CMD_117_0_0", "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {"CMD_118_0_0", "(Option, N, &Closure, &FM_Total, &TotA, &TotB, &TotC, &TotD, &TotE, &TotF, &TotG, &TotH) -> long"},
    {"CMD_119_0_0", "() -> long"},
    {"CMD_119_0_1", "(Z_NUM, &F_RESULT, &FDocs, &DT, &SK) -> long"},
    {"CMD_119_0_2", "(Z_NUM, &F_RESULT, &Doc_Num, &DT, &SK) -> long"},
    {"CMD_119_1_0", "(&F_RESULT, &Tot_Size, &Used_Size, &C1, &C2, &D1, &D2) -> long"},
    {"CMD_119_2_0", "(D1, D2, &F_RESULT, &THE_TEXT) -> long"},
    {"CMD_119_2_1", "(Cl, D1, D2, &F_RESULT, &THE_TEXT) -> long"},
    {"CMD_119_2_2", "(Cl, &F_RESULT, &THE_TEXT) -> long"},
    {"CMD_119_2_3", "(Flg, DT1, DT2, &F_RESULT, &THE_TEXT) -> long"},
    {"CMD_119_3_0", "(&F_RESULT, &THE_TEXT) -> long"},
    {"CMD_119_4_0", "(D1, D2, &PrintedCount) -> long"},
    {"CMD_119_4_1", "(D1, D2, &PrintedCount) -> long"},
    {"CMD_119_4_2", "(Cl, D1, D2, &PrintedCount) -> long"},
    {"CMD_119_4_3", "(Cl, D1, D2, &PrintedCount) -> long"},
    {"CMD_119_4_4", "(Cl, &PrintedCount) -> long"},
    {"CMD_119_4_5", "(Cl, &PrintedCount) -> long"},
    {"CMD_119_4_6", "(Flg, DT1, DT2, &PrintedCount) -> long"},
    {"CMD_119_4_7", "(Flg, DT1, DT2, &PrintedCount) -> long"},
    {"CMD_120_0_0", "(FP_ANSWER) -> long"},
    {"CMD_120_0_1", "(Align, Data) -> long"},
    {"CMD_121_0_0", "(&DocNum) -> long"},
    {"CMD_122_0_0", "(&RotRec) -> long"},
    {"CMD_123_0_0", "(THE_TEXT) -> long"},
    {"CMD_124_0_0", "(&RotRec) -> long"},
    {"CUSTOM_CMD", "(long CMD, INPUT_STR, &OUTPUT_STR) -> bool"},
    {"INIT_Ex1", "(long Port, long BoudRate)"},
    {"GET_STATUS_DESCRIPTION", "(long BYTE_INDEX, long BIT_INDEX) -> text"},
    {"GET_BIT_STATE", "(long BYTE_INDEX, long BIT_INDEX) -> bool"},
    {"GET_LASTERROR", "(long LANG_TRGT) -> text"},
    {"GET_STATUS_DESCRIPTIONEX", "(long BYTE_INDEX, long BIT_INDEX, long LANG_TRGT) -> text"},
    {"CUSTOM_CMD_2", "(long CMD, &INPUT_STR) -> text"},
    {"INIT_EX3",
     "(long Port, long BoudRate, ulong ReadIntervalTimeout, ulong ReadTotalTimeoutMultiplier, "
     "ulong ReadTotalTimeoutConstant, ulong WriteTotalTimeoutMultiplier, ulong WriteTotalTimeoutConstant, "
     "long REPEAT_COUNT, bool MoreInstances, bool WithInputCheck, bool WithOutpCheck, bool AlwaysGetOutput, "
     "bool AutoCutText)"},
    {"CMD_49_0_3", "(TaxCd, Price, Qwan, Perc) -> long"},
    {"CMD_49_1_3", "(TaxCd, Price, Qwan, AbsSum) -> long"},
    {"CMD_49_2_3", "(TaxCd, Price, Qwan) -> long"},
    {"CMD_49_3_3", "(Dept, Price, Qwan, Perc) -> long"},
    {"CMD_49_4_3", "(Dept, Price, Qwan, AbsSum) -> long"},
    {"CMD_49_5_3", "(Dept, Price, Qwan) -> long"},
    {"CMD_49_6_0", "(L1, L2, TaxCd, Price) -> long"},
    {"CMD_49_6_1", "(L1, TaxCd, Price) -> long"},
    {"CMD_49_6_2", "(L2, TaxCd, Price) -> long"},
    {"CMD_49_6_3", "(TaxCd, Price) -> long"},
    {"CMD_49_7_0", "(L1, L2, TaxCd, Price, Perc) -> long"},
    {"CMD_49_7_1", "(L1, TaxCd, Price, Perc) -> long"},
    {"CMD_49_7_2", "(L2, TaxCd, Price, Perc) -> long"},
    {"CMD_49_7_3", "(TaxCd, Price, Perc) -> long"},
    {"CMD_49_8_0", "(L1, L2, TaxCd, Price, AbsSum) -> long"},
    {"CMD_49_8_1", "(L1, TaxCd, Price, AbsSum) -> long"},
    {"CMD_49_8_2", "(L2, TaxCd, Price, AbsSum) -> long"},
    {"CMD_49_8_3", "(TaxCd, Price, AbsSum) -> long"},
    {"CMD_49_9_0", "(L1, L2, Dept, Price) -> long"},
    {"CMD_49_9_1", "(L1, Dept, Price) -> long"},
    {"CMD_49_9_2", "(L2, Dept, Price) -> long"},
    {"CMD_49_9_3", "(Dept, Price) -> long"},
    {"CMD_49_10_0", "(L1, L2, Dept, Price, Perc) -> long"},
    {"CMD_49_10_1", "(L1, Dept, Price, Perc) -> long"},
    {"CMD_49_10_2", "(L2, Dept, Price, Perc) -> long"},
    {"CMD_49_10_3", "(Dept, Price, Perc) -> long"},
    {"CMD_49_11_0", "(L1, L2, Dept, Price, AbsSum) -> long"},
    {"CMD_49_11_1", "(L1, Dept, Price, AbsSum) -> long"},
    {"CMD_49_11_2", "(L2, Dept, Price, AbsSum) -> long"},
    {"CMD_49_11_3", "(Dept, Price, AbsSum) -> long"},
    {"defaultTimeOut", "() -> uint", Get},
    {"defaultTimeOut", "(uint Value)", Put},
    {"repeatCount", "() -> long", Get},
    {"repeatCount", "(long Value)", Put},
    {"codePage", "() -> ushort", Get},
    {"INIT_EX2", "(IP_ADDRESS, PORT_NUMBER) -> text"},
    {"CMD_49_12_0", "(L1, L2, TaxCd, Price, Qwan, UN, Perc) -> long"},
    {"CMD_49_12_1", "(L1, TaxCd, Price, Qwan, UN, Perc) -> long"},
    {"CMD_49_12_2", "(L2, TaxCd, Price, Qwan, UN, Perc) -> long"},
    {"CMD_49_12_3", "(L1, L2, TaxCd, Price, Qwan, UN, AbsSum) -> long"},
    {"CMD_49_12_4", "(L1, TaxCd, Price, Qwan, UN, AbsSum) -> long"},
    {"CMD_49_12_5", "(L2, TaxCd, Price, Qwan, UN, AbsSum) -> long"},
    {"CMD_49_12_6", "(L1, L2, TaxCd, Price, Qwan, UN) -> long"},
    {"CMD_49_12_7", "(L1, TaxCd, Price, Qwan, UN) -> long"},
    {"CMD_49_12_8", "(L2, TaxCd, Price, Qwan, UN) -> long"},
    {"CMD_49_12_9", "(L1, L2, Dept, Price, Qwan, UN, Perc) -> long"},
    {"CMD_49_12_10", "(L1, Dept, Price, Qwan, UN, Perc) -> long"},
    {"CMD_49_12_11", "(L2, Dept, Price, Qwan, UN, Perc) -> long"},
    {"CMD_49_12_12", "(L1, L2, Dept, Price, Qwan, UN, AbsSum) -> long"},
    {"CMD_49_12_13", "(L1, Dept, Price, Qwan, UN, AbsSum) -> long"},
    {"CMD_49_12_14", "(L2, Dept, Price, Qwan, UN, AbsSum) -> long"},
    {"CMD_49_12_15", "(L1, L2, Dept, Price, Qwan, UN) -> long"},
    {"CMD_49_12_16", "(L1, Dept, Price, Qwan, UN) -> long"},
    {"CMD_49_12_17", "(L2, Dept, Price, Qwan, UN) -> long"},
    {"CMD_49_12_18", "(TaxCd, Price, Qwan, UN, AbsSum) -> long"},
    {"CMD_49_12_19", "(TaxCd, Price, Qwan, UN, Perc) -> long"},
    {"CMD_49_12_20", "(TaxCd, Price, Qwan, UN) -> long"},
    {"CMD_49_12_21", "(Dept, Price, Qwan, UN, Perc) -> long"},
    {"CMD_49_12_22", "(Dept, Price, Qwan, UN, AbsSum) -> long"},
    {"CMD_49_12_23", "(Dept, Price, Qwan, UN) -> long"},
};

// A property's read and write are two entries of one name: a run starts at its first and ends
// at its last.
size_t first_of(std::string_view name) {
    // Searches from the front, so a property's name finds its read row, which stands before its
    // write row. Indices count from 0: CMD_33_0_0 is 0 and CMD_36_0_0 is 3.
    for (size_t i = 0; i < std::size(kFamilyEntries); ++i)
        if (kFamilyEntries[i].name == name) return i;
    // A misspelled name in a run stops the expansion here with the name in the message, instead of
    // yielding an index that lies outside the table. The name is turned into a std::string so that
    // it can be appended to the literal.
    throw std::invalid_argument("no family entry " + std::string(name));
}

// The counterpart of first_of for the end of a run. For a name with one row both return the same
// index, which is how a run of a single entry comes about; for defaultTimeOut they return two
// neighbouring indices, so a run that names it at both ends takes in its read and its write.
size_t last_of(std::string_view name) {
    // The test compares i before lowering it, so the body sees the last index first and 0 last.
    // The index is unsigned: a loop that went on while i >= 0 would not end, because 0 minus 1
    // wraps to the largest value.
    for (size_t i = std::size(kFamilyEntries); i-- > 0;)
        if (kFamilyEntries[i].name == name) return i;
    // In declared_entries the first name of a run is looked up before its last one, so when this
    // throws there, the start of the run was found and its end was not.
    throw std::invalid_argument("no family entry " + std::string(name));
}

// Picks the parameters for one entry: the class's own declaration where it has one, otherwise the
// family's. The result is a view of the text in one of those two places, not a copy, so the
// characters behind own_signatures must live as long as the view is used.
std::string_view signature_of(std::span<const OwnSignature> own_signatures, const FamilyEntry& entry) {
    // Kind is compared as well as name, so an own declaration of a property's read leaves its
    // write as the family has it. OwnSignature's kind defaults to Method, so an own declaration
    // for a property has to state Get or Put to match. If two declarations fit, the earlier one
    // wins.
    for (const OwnSignature& own : own_signatures)
        if (own.name == entry.name && own.kind == entry.kind) return own.signature;
    // Reached too when own_signatures is empty, which is how a class without deviations gets the
    // family's parameters throughout.
    return entry.signature;
}

}  // namespace

// Looks up by name alone and takes the first row: for a property that is the read, so
// defaultTimeOut gives "() -> uint". An unknown name throws from first_of. The view points into a
// string literal and stays valid for the whole program.
std::string_view family_signature(std::string_view name) { return kFamilyEntries[first_of(name)].signature; }

// Walks the runs and appends a Declared for each family row they cover, numbering as it goes. With
// the runs CMD_36_0_0 to CMD_36_0_1 and CMD_38_0_0 to CMD_39_0_0, and DISPIDs from 201 at position
// 1, it takes rows 3, 4, 6 and 7, gives them positions 1 to 4 and DISPIDs 201 to 204, and passes
// over CMD_36_0_2 in row 5. A layout without runs gives an empty vector. An unknown name or a
// position without a DISPID ends it with std::invalid_argument.
std::vector<Declared> declared_entries(const MemberLayout& layout, std::span<const OwnSignature> own_signatures) {
    std::vector<Declared> entries;
    // Runs are taken in the order of the layout, which need not be the table's. A run for
    // CMD_41_0_0 followed by one for CMD_41_0_1 puts row 9 before row 8, the reverse of the
    // family's order.
    for (const MemberRun& run : layout.runs) {
        // Both ends belong to the run, hence i <= last. Each is looked up once, before the first
        // pass. The run's first name must not stand after its last one in the table: then the
        // condition fails at once and the run adds no entries.
        for (size_t i = first_of(run.first), last = last_of(run.last); i <= last; ++i) {
            const FamilyEntry& entry = kFamilyEntries[i];
            // Positions count from 1 and run on across the runs, because they come from the number
            // of entries already stored. The position has to be taken before push_back; rows
            // skipped between two runs use up no number.
            const int position = static_cast<int>(entries.size()) + 1;
            // Stays null until a numbering that starts at or before this position is found. It
            // then points into the layout's own list, so nothing is copied.
            const DispidsFrom* from = nullptr;
            // There is no break, so the last start that fits wins, and the list must be in
            // ascending order of position. With {1, 201} and then {50, 400}, position 49 gets 249,
            // position 50 gets 400 and position 60 gets 410. In the opposite order position 60
            // would end up with {1, 201} and get 260.
            for (const DispidsFrom& d : layout.dispids)
                if (d.position <= position) from = &d;
            // Happens when the list is empty or its first start lies beyond the position, for
            // example a list that begins at 2 when position 1 is numbered. It also guards the use
            // of from in the next statement. The entries gathered so far are dropped with the
            // exception.
            if (!from) throw std::invalid_argument("no DISPID for position " + std::to_string(position));
            // The DISPID is the start's own number plus the distance from it: position 4 with a
            // start of {1, 201} gives 201 + 3 = 204, and at the start itself the distance is 0.
            // Name and kind come from the family row, so a class can replace an entry's parameters
            // here but not what it is called or whether it is a method or a property.
            entries.push_back({position, from->dispid + (position - from->position), entry.name, entry.kind,
                               signature_of(own_signatures, entry)});
        }
    }
    // Entries are in position order without gaps, so the entry at index n has position n + 1 and
    // the last position equals the size.
    return entries;
}

}  // namespace korvel::automation::test
