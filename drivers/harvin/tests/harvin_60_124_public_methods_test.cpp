// Every public command method 60 to 124 by its head: its parameters are those of its row, in the
// same order, and calling it sends and returns what a call by name does.
#include "public_method_check.h"

namespace korvel::harvin::test {
namespace {

// Each row pairs a head, written as text, with the address of the member it describes. In a head,
// "var" marks an output and a name without it an input, and the inputs stand first: CMD_70_0_0 has
// one input and four outputs. Several members share one signature, such as CMD_107_5_0 and
// CMD_107_6_0, so a pointer set beside the wrong head still compiles; change both together. A long
// head is split into adjacent literals that the compiler joins, so each piece but the last keeps
// its ", " ending. Rows don't follow numeric order: 84 stands before 64, and 119 after 124.
const PublicMethod kMethods[] = {
    {"CMD_60_0_0()", &THarvin_BGR_KL::CMD_60_0_0},
    {"CMD_61_0_0(TRGT_DATE, TRGT_TIME)", &THarvin_BGR_KL::CMD_61_0_0},
    {"CMD_62_0_0(var FP_ANSWER)", &THarvin_BGR_KL::CMD_62_0_0},
    {"CMD_62_0_1(var DD, var MM, var YY, var HH, var MMM, var SS)", &THarvin_BGR_KL::CMD_62_0_1},
    {"CMD_63_0_0()", &THarvin_BGR_KL::CMD_63_0_0},
    {"CMD_76_0_0(var FT_Opened, var Sales_Num, var Amount, var Tender)", &THarvin_BGR_KL::CMD_76_0_0},
    {"CMD_80_0_0(SoundData)", &THarvin_BGR_KL::CMD_80_0_0},
    {"CMD_84_0_0(BC_Type, BC_Data)", &THarvin_BGR_KL::CMD_84_0_0},
    {"CMD_84_0_1(BC_Type, BC_Data)", &THarvin_BGR_KL::CMD_84_0_1},
    {"CMD_64_0_0(var ErrCode, var LastFiscNum, var TotA, var TotB, var TotC, var TotD, var TotE, "
     "var TotF, var TaxG, var TaxH, var ClosureDate)",
     &THarvin_BGR_KL::CMD_64_0_0},
    {"CMD_65_0_0(Option, var TotA, var TotB, var TotC, var TotD, var TotE, var TotF, var TaxG, var TaxH)",
     &THarvin_BGR_KL::CMD_65_0_0},
    {"CMD_66_0_0(START_NUM, END_NUM)", &THarvin_BGR_KL::CMD_66_0_0},
    {"CMD_66_0_1(var START_NUM, var END_NUM, var CURRENT)", &THarvin_BGR_KL::CMD_66_0_1},
    {"CMD_68_0_0(var Logical)", &THarvin_BGR_KL::CMD_68_0_0},
    {"CMD_69_0_0(Option, N, var Closure, var FM_Total, var TotA, var TotB, var TotC, var TotD, var TotE, "
     "var TotF, var TotG, var TotH)",
     &THarvin_BGR_KL::CMD_69_0_0},
    {"CMD_70_0_0(Amount, var ExitCode, var CashSum, var ServIn, var ServOut)", &THarvin_BGR_KL::CMD_70_0_0},
    {"CMD_71_0_0()", &THarvin_BGR_KL::CMD_71_0_0},
    {"CMD_73_0_0(StartRec, EndRec)", &THarvin_BGR_KL::CMD_73_0_0},
    {"CMD_79_0_0(StartDate, EndDate)", &THarvin_BGR_KL::CMD_79_0_0},
    {"CMD_86_0_0(var LFMR_DT)", &THarvin_BGR_KL::CMD_86_0_0},
    {"CMD_86_0_1(var DD, var MM, var YYYY, var HH, var MMM, var SS)", &THarvin_BGR_KL::CMD_86_0_1},
    {"CMD_83_0_0(INPUT_Multiplier, INPUT_Decimals, INPUT_Currency, INPUT_EnabledT, INPUT_TaxA, "
     "INPUT_TaxB, INPUT_TaxC, INPUT_TaxD, INPUT_TaxE, INPUT_TaxF, INPUT_TaxG, INPUT_TaxH, "
     "var OUTPUT_Multiplier, var OUTPUT_Decimals, var OUTPUT_Currency, var OUTPUT_EnabledT, "
     "var OUTPUT_TaxA, var OUTPUT_TaxB, var OUTPUT_TaxC, var OUTPUT_TaxD, var OUTPUT_TaxE, "
     "var OUTPUT_TaxF, var OUTPUT_TaxG, var OUTPUT_TaxH)",
     &THarvin_BGR_KL::CMD_83_0_0},
    {"CMD_83_0_1(var OUTPUT_Multiplier, var OUTPUT_Decimals, var OUTPUT_Currency, var OUTPUT_EnabledT, "
     "var OUTPUT_TaxA, var OUTPUT_TaxB, var OUTPUT_TaxC, var OUTPUT_TaxD, var OUTPUT_TaxE, "
     "var OUTPUT_TaxF, var OUTPUT_TaxG, var OUTPUT_TaxH)",
     &THarvin_BGR_KL::CMD_83_0_1},
    {"CMD_85_0_0(OPTION, INPUT_NAME, var FP_RESULT)", &THarvin_BGR_KL::CMD_85_0_0},
    {"CMD_85_0_1(OPTION, var OUTPUT_NAME)", &THarvin_BGR_KL::CMD_85_0_1},
    {"CMD_87_0_0(Dept, TaxGr, Line1, Line2)", &THarvin_BGR_KL::CMD_87_0_0},
    {"CMD_87_0_1(Dept, TaxGr, Line1)", &THarvin_BGR_KL::CMD_87_0_1},
    {"CMD_88_0_0(Dept, var ExitCode, var TaxGr, var RecSales, var RecSum, var TotSales, var TotSum, "
     "var Line1, var Line2)",
     &THarvin_BGR_KL::CMD_88_0_0},
    {"CMD_90_0_0(var PrinterName, var FwRev, var FwDate, var FwTime, var Chk, var Sw, var Serial, var FM)",
     &THarvin_BGR_KL::CMD_90_0_0},
    {"CMD_97_0_0(var TaxA, var TaxB, var TaxC, var TaxD, var TaxE, var TaxF, var TaxG, var TaxH)",
     &THarvin_BGR_KL::CMD_97_0_0},
    {"CMD_99_0_0(var EIK_Text, var EIK_Name)", &THarvin_BGR_KL::CMD_99_0_0},
    {"CMD_103_0_0(var CanVd, var TaxA, var TaxB, var TaxC, var TaxD, var TaxE, var TaxF, var TaxG, "
     "var TaxH, var Inv, var InvNmb)",
     &THarvin_BGR_KL::CMD_103_0_0},
    {"CMD_110_0_0(var Cash, var Credit, var Debit, var Cheque, var Pay1, var Pay2, var Pay3, var Pay4, "
     "var Closure, var Receipt)",
     &THarvin_BGR_KL::CMD_110_0_0},
    {"CMD_113_0_0(var DocNum)", &THarvin_BGR_KL::CMD_113_0_0},
    {"CMD_101_0_0(OpCode, OldPwd, NewPwd)", &THarvin_BGR_KL::CMD_101_0_0},
    {"CMD_102_0_0(OpCode, Pwd, OpName)", &THarvin_BGR_KL::CMD_102_0_0},
    {"CMD_105_0_0()", &THarvin_BGR_KL::CMD_105_0_0},
    {"CMD_112_0_0(OperatorNumber, var ReceiptsNumber, var RegisteredSalesNumber, var TotalAccumulatedSum, "
     "var DiscountsNumber, var TotalDiscounts, var SurchargeNumber, var TotalSurcharge, var VoidsNumber, "
     "var VoidsTotal, var OperatorName, var OperatorPassword)",
     &THarvin_BGR_KL::CMD_112_0_0},
    {"CMD_94_0_0(StartDate, EndDate)", &THarvin_BGR_KL::CMD_94_0_0},
    {"CMD_95_0_0(StartNumber, EndNumber)", &THarvin_BGR_KL::CMD_95_0_0},
    {"CMD_108_0_0(Option, N, var Closure, var FM_Total, var TotA, var TotB, var TotC, var TotD, var TotE, "
     "var TotF, var TotG, var TotH)",
     &THarvin_BGR_KL::CMD_108_0_0},
    {"CMD_109_0_0(EcrCount)", &THarvin_BGR_KL::CMD_109_0_0},
    {"CMD_111_0_0(Option, StartNum, EndNum, var ErrorCode)", &THarvin_BGR_KL::CMD_111_0_0},
    {"CMD_111_1_0(Option, StartNum, EndNum, GroupNum, var ErrorCode)", &THarvin_BGR_KL::CMD_111_1_0},
    {"CMD_111_2_0(Option, var ErrorCode)", &THarvin_BGR_KL::CMD_111_2_0},
    {"CMD_92_0_0(LineType)", &THarvin_BGR_KL::CMD_92_0_0},
    {"CMD_100_0_0(INPUT_TEXT)", &THarvin_BGR_KL::CMD_100_0_0},
    {"CMD_106_0_0(mSec)", &THarvin_BGR_KL::CMD_106_0_0},
    {"CMD_107_0_0(var ErrorCode, var Total, var Progr, var Len)", &THarvin_BGR_KL::CMD_107_0_0},
    {"CMD_107_1_0(TaxGr, PLU, Group, SPrice, Replace, Quantity, ItemName, var ErrorCode)",
     &THarvin_BGR_KL::CMD_107_1_0},
    {"CMD_107_2_0(PLU, Quantity, var ErrorCode)", &THarvin_BGR_KL::CMD_107_2_0},
    {"CMD_107_4_0(var ErrorCode)", &THarvin_BGR_KL::CMD_107_4_0},
    {"CMD_107_4_1(PLU, var ErrorCode)", &THarvin_BGR_KL::CMD_107_4_1},
    {"CMD_107_4_2(PLU1, PLU2, var ErrorCode)", &THarvin_BGR_KL::CMD_107_4_2},
    {"CMD_107_5_0(PLU, var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, "
     "var Sold, var Available, var ItemName)",
     &THarvin_BGR_KL::CMD_107_5_0},
    {"CMD_107_6_0(PLU, var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, "
     "var Sold, var Available, var ItemName)",
     &THarvin_BGR_KL::CMD_107_6_0},
    {"CMD_107_7_0(PLU, var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, "
     "var Sold, var Available, var ItemName)",
     &THarvin_BGR_KL::CMD_107_7_0},
    {"CMD_107_8_0(var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, var Sold, "
     "var Available, var ItemName)",
     &THarvin_BGR_KL::CMD_107_8_0},
    {"CMD_107_9_0(PLU, var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, "
     "var Sold, var Available, var ItemName)",
     &THarvin_BGR_KL::CMD_107_9_0},
    {"CMD_107_10_0(PLU, var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, "
     "var Sold, var Available, var ItemName)",
     &THarvin_BGR_KL::CMD_107_10_0},
    {"CMD_107_11_0(var ErrorCode, var ANSWER_PLU, var TaxGr, var Group, var SPrice, var Total, var Sold, "
     "var Available, var ItemName)",
     &THarvin_BGR_KL::CMD_107_11_0},
    {"CMD_107_12_0(PLU, var ErrorCode, var ANSWER_PLU)", &THarvin_BGR_KL::CMD_107_12_0},
    {"CMD_107_12_1(PLU, var ErrorCode, var ANSWER_PLU)", &THarvin_BGR_KL::CMD_107_12_1},
    {"CMD_114_0_0(Closure1, var ErrorCode, var DecRec, var DecimalsCount, var VATEnabled, var PercA, "
     "var PercB, var PercC, var PercD, var PercE, var PercF, var PercG, var PercH, var DT)",
     &THarvin_BGR_KL::CMD_114_0_0},
    {"CMD_114_1_0(Closure1, var ErrorCode, var Closure, var Receipts, var TotA, var TotB, var TotC, "
     "var TotD, var TotE, var TotF, var TotG, var TotH)",
     &THarvin_BGR_KL::CMD_114_1_0},
    {"CMD_114_1_1(Closure1, Closure2, var ErrorCode, var Closure, var Receipts, var TotA, var TotB, "
     "var TotC, var TotD, var TotE, var TotF, var TotG, var TotH)",
     &THarvin_BGR_KL::CMD_114_1_1},
    {"CMD_114_2_0(Closure1, var ErrorCode, var Closure, var Receipts, var NetA, var NetB, var NetC, "
     "var NetD, var NetE, var NetF, var NetG, var NetH)",
     &THarvin_BGR_KL::CMD_114_2_0},
    {"CMD_114_2_1(Closure1, Closure2, var ErrorCode, var Closure, var Receipts, var NetA, var NetB, "
     "var NetC, var NetD, var NetE, var NetF, var NetG, var NetH)",
     &THarvin_BGR_KL::CMD_114_2_1},
    {"CMD_114_3_0(Closure1, var ErrorCode, var Closure, var Receipts, var TaxA, var TaxB, var TaxC, "
     "var TaxD, var TaxE, var TaxF, var TaxG, var TaxH)",
     &THarvin_BGR_KL::CMD_114_3_0},
    {"CMD_114_3_1(Closure1, Closure2, var ErrorCode, var Closure, var Receipts, var TaxA, var TaxB, "
     "var TaxC, var TaxD, var TaxE, var TaxF, var TaxG, var TaxH)",
     &THarvin_BGR_KL::CMD_114_3_1},
    {"CMD_114_4_0(Closure1, var ErrorCode, var Closure, var DecRec, var ResetRec, var KLEN_NUM, var DT)",
     &THarvin_BGR_KL::CMD_114_4_0},
    {"CMD_114_5_0(Closure1, var ErrorCode, var DecimalsCount, var VATEnabled, var PercA, var PercB, "
     "var PercC, var PercD, var DT)",
     &THarvin_BGR_KL::CMD_114_5_0},
    {"CMD_114_6_0(Closure1, var ErrorCode, var DT)", &THarvin_BGR_KL::CMD_114_6_0},
    {"CMD_115_0_0(RowNum, RowData)", &THarvin_BGR_KL::CMD_115_0_0},
    {"CMD_115_1_0(RowNum, var RowData)", &THarvin_BGR_KL::CMD_115_1_0},
    {"CMD_117_0_0(Option, N, var Closure, var FM_Total, var TotA, var TotB, var TotC, var TotD, var TotE, "
     "var TotF, var TotG, var TotH)",
     &THarvin_BGR_KL::CMD_117_0_0},
    {"CMD_118_0_0(Option, N, var Closure, var FM_Total, var TotA, var TotB, var TotC, var TotD, var TotE, "
     "var TotF, var TotG, var TotH)",
     &THarvin_BGR_KL::CMD_118_0_0},
    {"CMD_122_0_0(var RotRec)", &THarvin_BGR_KL::CMD_122_0_0},
    {"CMD_123_0_0(THE_TEXT)", &THarvin_BGR_KL::CMD_123_0_0},
    {"CMD_124_0_0(var RotRec)", &THarvin_BGR_KL::CMD_124_0_0},
    {"CMD_119_0_0()", &THarvin_BGR_KL::CMD_119_0_0},
    {"CMD_119_0_1(Z_NUM, var F_RESULT, var FDocs, var DT, var SK)", &THarvin_BGR_KL::CMD_119_0_1},
    {"CMD_119_0_2(Z_NUM, var F_RESULT, var Doc_Num, var DT, var SK)", &THarvin_BGR_KL::CMD_119_0_2},
    {"CMD_119_1_0(var F_RESULT, var Tot_Size, var Used_Size, var C1, var C2, var D1, var D2)",
     &THarvin_BGR_KL::CMD_119_1_0},
    {"CMD_119_2_0(D1, D2, var F_RESULT, var THE_TEXT)", &THarvin_BGR_KL::CMD_119_2_0},
    {"CMD_119_2_1(Cl, D1, D2, var F_RESULT, var THE_TEXT)", &THarvin_BGR_KL::CMD_119_2_1},
    {"CMD_119_2_2(Cl, var F_RESULT, var THE_TEXT)", &THarvin_BGR_KL::CMD_119_2_2},
    {"CMD_119_2_3(Flg, DT1, DT2, var F_RESULT, var THE_TEXT)", &THarvin_BGR_KL::CMD_119_2_3},
    {"CMD_119_3_0(var F_RESULT, var THE_TEXT)", &THarvin_BGR_KL::CMD_119_3_0},
    {"CMD_119_4_0(D1, D2, var PrintedCount)", &THarvin_BGR_KL::CMD_119_4_0},
    {"CMD_119_4_1(D1, D2, var PrintedCount)", &THarvin_BGR_KL::CMD_119_4_1},
    {"CMD_119_4_2(Cl, D1, D2, var PrintedCount)", &THarvin_BGR_KL::CMD_119_4_2},
    {"CMD_119_4_3(Cl, D1, D2, var PrintedCount)", &THarvin_BGR_KL::CMD_119_4_3},
    {"CMD_119_4_4(Cl, var PrintedCount)", &THarvin_BGR_KL::CMD_119_4_4},
    {"CMD_119_4_5(Cl, var PrintedCount)", &THarvin_BGR_KL::CMD_119_4_5},
    {"CMD_119_4_6(Flg, DT1, DT2, var PrintedCount)", &THarvin_BGR_KL::CMD_119_4_6},
    {"CMD_119_4_7(Flg, DT1, DT2, var PrintedCount)", &THarvin_BGR_KL::CMD_119_4_7},
};

// The answers are set up before the first call, since every method in the table runs against them.
// The count of 14 is tied to the heads in kMethods: CMD_114_0_0 has the most outputs, 13 (four
// leading fields, eight percentages and DT), so 14 items fill them all and leave one over. A
// method with more than 14 outputs needs a larger count here, or its last outputs get no item of
// their own.
TEST_F(HarvinPublicMethods, EveryPublicMethod60To124RunsItsRow) {
    // Enough comma items for the longest answer; the journal's text reads keep it whole.
    answer_with_items(60, 124, 14);
    // LowByte matters for CMD_122_0_0, CMD_123_0_0 and CMD_124_0_0, whose codes go out as their
    // low byte: the printer sees 62, 63 and 64, not the numbers in the method names. Those bytes
    // also lie within 60 to 124, so the answers set up above serve these three methods as well.
    // The methods to run come from kMethods, so a new public method in this range needs a row
    // there to be called here.
    expect_each_runs_its_row(kMethods, SentCode::LowByte);
}

}  // namespace
}  // namespace korvel::harvin::test
