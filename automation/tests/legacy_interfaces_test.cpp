// The interfaces ICSSorvik and ICSFP_KENYA against their published member tables: position,
// DISPID, name and every parameter with its direction and type.
#include <gtest/gtest.h>

#include <string>

#include "automation/CSSorvik.h"
#include "automation/class_factories.h"

namespace korvel::automation::test {
namespace {

struct MemberLine {
    int position;
    com::DISPID dispid;
    const char* name;
    const char* params;   // "dir name type, ...": in, io, out, ret
};

const MemberLine kICSSorvik[] = {
    {1, 1, "PaperFeed", "in LineCount I4, ret Result BOOL"},
    {2, 2, "Init", "in Port I4, in BoudRate I4, in StopBits UI1, in Parity UI1, in ByteSize UI1"},
    {3, 4, "GetLastErrorMessage", "ret Result BSTR"},
    {4, 5, "GetLastErrorCode", "ret Result I4"},
    {5, 6, "ClearDisplay", "ret Result BOOL"},
    {6, 7, "OpenNonFiscalCheck", "io AllReceipt I4, io ErrorCode UI1, ret Result BOOL"},
    {7, 8, "CloseNonFiscalCheck", "io AllReceipt I4, ret Result BOOL"},
    {8, 9, "PrintNonFiscalText", "in Text BSTR, ret Result BOOL"},
    {9, 10, "SetHeaderAndFooter", "in LineNumber I4, in Text BSTR, ret Result BOOL"},
    {10, 11, "SetHeaderAndFooterOptions", "in EmptyLineAfterHeader BOOL, in EmptyLineAfterTaxNumber BOOL, in EmptyLineAfterFooter BOOL, in LineBeforeTotalSum BOOL, ret Result BOOL"},
    {11, 12, "AllowHeader", "in Allow BOOL, ret Result BOOL"},
    {12, 13, "OpenFiscalCheck", "in OperatorCode I4, in OperatorPassword BSTR, in TillNumber UI1, ret Result BOOL"},
    {13, 14, "CloseFiscalCheck", "ret Result BOOL"},
    {14, 3, "Sell", "in Line1 BSTR, in Line2 BSTR, in TaxCode UI1, in Price R8, in Percent R8, ret Result BOOL"},
    {15, 15, "SellEx", "in Line1 BSTR, in TaxCode UI1, in Price R8, in Percent R8, ret Result BOOL"},
    {16, 16, "Total", "in Line1 BSTR, in Line2 BSTR, in PayMode UI1, in Amount R8, ret Result BOOL"},
    {17, 17, "DisplayText", "in OnUpperLine BOOL, in Text BSTR, ret Result BOOL"},
    {18, 18, "DisplayDateTime", "ret Result BOOL"},
    {19, 19, "DisplayTextEx", "in Text BSTR, ret Result BOOL"},
    {20, 21, "SubTotal", "in ToPrint BOOL, in ToDisplay BOOL, in Perc R8, io Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, ret Result BOOL"},
    {21, 22, "PrintFiscalText", "in Text BSTR, ret Result BOOL"},
    {22, 23, "GetDateTime", "io DateTime DATE, ret Result BOOL"},
    {23, 24, "SetDateTime", "in DateTime DATE, ret Result BOOL"},
    {24, 20, "GetLastFiscalRecordInfo", "io Number I4, io Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io DateTime DATE, ret Result BOOL"},
    {25, 25, "GetDailyTaxes", "io ZRate R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, ret Result BOOL"},
    {26, 26, "FiscalMemoryReview", "in Closure I4, io DailyTotal R8, io ProgTotal R8, ret Result BOOL"},
    {27, 27, "GetDailySums", "io ZRate R8, io NegTotal R8, io NotPaied R8, io FiscalReceipt I4, io AllReceipt I4, ret Result BOOL"},
    {28, 28, "GetTaxesByPeriod", "io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io DateTime DATE, ret Result BOOL"},
    {29, 29, "GetTaxesByPeriodEx", "in FromDate DATE, in ToDate DATE, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io LastDate DATE, ret Result BOOL"},
    {30, 30, "GetFreeFisclalRecords", "io FreeRecords I4, ret Result BOOL"},
    {31, 31, "DailyReport", "in ReportKind I4, io Closure INT, io FM_Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, ret Result BOOL"},
    {32, 32, "SetServiceMoney", "in Amount R8, io CashSum R8, io ServIn R8, io ServOut R8, ret Result BOOL"},
    {33, 33, "PrintDiagnostic", "ret Result BOOL"},
    {34, 34, "Fiscalize", "in Serial BSTR, ret Result BOOL"},
    {35, 35, "PrintMemoryRecords", "in StartRec I4, in EndRec I4, ret Result BOOL"},
    {36, 36, "GetPrinterStatus", "in WaitForPrinter BOOL, io S0 UI1, io S1 UI1, io S2 UI1, io S3 UI1, io S4 UI1, io S5 UI1, ret Result BOOL"},
    {37, 37, "CheckFiscalCloseStatus", "in AskForCurrentAmount BOOL, io Open I4, io Items I4, io Amount R8, io Tender R8, ret Result BOOL"},
    {38, 38, "GetSumsByPeriod", "in StartDate DATE, in EndDate DATE, io FM_Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, ret Result BOOL"},
    {39, 39, "GetDiagnosticInfo", "in CalcCRC BOOL, io fvrew BSTR, io CRC BSTR, io Country I4, io DateTime BSTR, io SerialNumber BSTR, io FiscalMemoryNumber BSTR, io Switches BSTR, ret Result BOOL"},
    {40, 40, "PrintFiscalMemoryByDates", "in FromDate BSTR, in ToDate BSTR, ret Result BOOL"},
    {41, 41, "SetTaxes", "in TaxA I4, in TaxB I4, in TaxC I4, in TaxD I4, ret Result BOOL"},
    {42, 42, "GetTaxes", "io TaxA I4, io TaxB I4, io TaxC I4, io TaxD I4, ret Result BOOL"},
    {43, 43, "SetTaxNumber", "in TaxNumber BSTR, ret Result BOOL"},
    {44, 44, "GetTaxNumber", "io TaxNumber BSTR, ret Result BOOL"},
    {45, 45, "SetOperatorPassword", "in OpCode I4, in OldPassword BSTR, in NewPassword BSTR, ret Result BOOL"},
    {46, 46, "SetOperatorName", "in OpCode I4, in Password BSTR, in Name BSTR, ret Result BOOL"},
    {47, 47, "GetCurrentCheckInfo", "io CanVoid BOOL, io Inv BOOL, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io InvNumber I4, ret Result BOOL"},
    {48, 48, "PrintDoubleCheck", "in Count I4, ret Result BOOL"},
    {49, 49, "GetExtraDailyInfo", "io Cash R8, io Credit R8, io Debit R8, io Cheque R8, io Closure I4, io Receipt I4, ret Result BOOL"},
    {50, 53, "GetLastPrintDoc", "io DocNum I4, ret Result BOOL"},
    {51, 51, "OpenTill", "io mSec I4, ret Result BOOL"},
    {52, 52, "DayliReportExp", "in ReportKind I4, io Closure I4, io FM_Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, ret Result BOOL"},
    {53, 54, "PrintFiscMemByDatesShort", "in FromDate BSTR, in ToDate BSTR, ret Result BOOL"},
    {54, 55, "ShortRepMemByRec", "in StartRec I4, in EndRec I4, ret Result BOOL"},
    {55, 56, "AllowLogo", "in Allow1 BOOL, in Allow2 BOOL, ret Param3 BOOL"},
    {56, 57, "AllowInvoice_Sorvik", "in Allow BOOL, ret Result BOOL"},
    {57, 58, "SetLogoRow_Sorvik", "in Command UI1, in RowNum UI1, in String45Bytes BSTR, ret Result BOOL"},
    {58, 59, "CheckFCloseStat", "ret Result BSTR"},
    {59, 60, "SellQ", "in Line1 BSTR, in Line2 BSTR, in TaxCode UI1, in Price R8, in Quantity R8, in Percent R8, ret Result BOOL"},
    {60, 61, "PrintClientInfo", "in TaxNumber BSTR, in Seller BSTR, in Receiver BSTR, in Client BSTR, in Bulstat BSTR, in Address1 BSTR, in Address2 BSTR, ret Result BOOL"},
    {61, 62, "OpenInvoiceCheck", "in OperatorCode I4, in OperatorPassword BSTR, in TillNumber UI1, in Invoice BOOL, io AllReceipt I4, io FiscReceipt I4, ret Result BOOL"},
    {62, 63, "GetOperatorInfo", "in Operator I1, io Receipts I4, io SalesNumber I4, io SalesSum CY, io DiscountNumber I4, io DiscountSum CY, io SurchargeNumber I4, io SurchargeSum CY, io VoidNumber I4, io VoidSum CY, io Name BSTR, ret Result BOOL"},
    {63, 201, "TruncatePaper", "ret Result BOOL"},
    {64, 202, "GetLastFiscalRecordInfoEx", "ret Result BSTR"},
    {65, 203, "ItemsReport_Daily", "ret Result BOOL"},
    {66, 204, "ItemsReport", "ret Result BOOL"},
    {67, 205, "SubTotalSr", "in ToDisplay BOOL, io SubTotal R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, io TaxF R8, io TaxG R8, io TaxH R8, io TaxI R8, ret Result BOOL"},
    {68, 206, "ReadItemSr", "in PLU I4, io TaxGroup BSTR, io SinglePrice BSTR, io Amount BSTR, io Name BSTR, ret Result BOOL"},
    {69, 207, "ReadFirstItemSr", "io PLU BSTR, io TaxGroup BSTR, io SinglePrice BSTR, io Amount BSTR, io Name BSTR, ret Result BOOL"},
    {70, 208, "ReadNextItemSr", "io PLU BSTR, io TaxGroup BSTR, io SinglePrice BSTR, io Amount BSTR, io Name BSTR, ret Result BOOL"},
    {71, 209, "NewItemPriceSr", "in PLU I4, in NewPrice R8, ret Result BOOL"},
    {72, 210, "DeleteItemSr", "in PLU I4, ret Result BOOL"},
    {73, 211, "WriteItemSr", "in PLU I4, in TaxGroupNumber UI1, in SinglePrice R8, in ItemName BSTR, ret Result BOOL"},
    {74, 212, "DailyReportSr", "in ReportKind I4, in ClrOpData BOOL, in ClrQuantData BOOL, io Closure I4, io FM_Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, io TaxF R8, io TaxG R8, io TaxH R8, io TaxI R8, ret Result BOOL"},
    {75, 213, "SellSr", "in Void BOOL, in PLU I4, in Quantity R8, ret Result BOOL"},
    {76, 214, "OpenFiscalCheckEx", "in OperatorCode I4, in OperatorPassword BSTR, in TillNumber UI1, io AllReceipt I4, io FiscReceipt I4, ret Result BOOL"},
    {77, 215, "GetCurrentCheckInfoSr", "io CanVoid BOOL, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, io TaxF R8, io TaxG R8, io TaxH R8, io TaxI R8, ret Result BOOL"},
    {78, 216, "GetDailyTaxesSr", "io Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, io TaxF R8, io TaxG R8, io TaxH R8, io TaxI R8, ret Result BOOL"},
    {79, 217, "PrintOperatorInfo", "ret Result BOOL"},
    {80, 218, "ClearOperatorInfo", "in OperatorCode I1, in Password BSTR, ret Result BOOL"},
    {81, 219, "DAILY_REPORT", "in ReportKind I4, in ClearOpInfo BOOL, io Closure I4, io FM_Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, ret Result BOOL"},
    {82, 220, "PRINT_FMBYDATES", "in StartDate DATE, in EndDate DATE, in Detailed BOOL, ret Result BOOL"},
    {83, 221, "PRINT_FMBYDATES2", "in Start_DAY BSTR, in Start_MONTH BSTR, in Start_YEAR BSTR, in End_DAY BSTR, in End_MONTH BSTR, in End_YEAR BSTR, in Detailed BOOL, ret Result BOOL"},
    {84, 222, "GET_PRINTERSTATUS", "in WaitForPrint BOOL, io S0 I4, io S1 I4, io S2 I4, io S3 I4, io S4 I4, io S5 I4, ret Result BOOL"},
    {85, 223, "SET_DEPARTMENT_B", "in Dept UI1, in TaxGr UI1, in Line1 BSTR, in Line2 BSTR, ret Result BOOL"},
    {86, 224, "GET_DEPDATA_B", "in Dept UI1, io ExitCode BSTR, io TaxGr BSTR, io Sales I4, io RecSum BSTR, io TotSum BSTR, io Line1 BSTR, io Line2 BSTR, ret Result BOOL"},
    {87, 225, "GET_HF_OPTIONS", "io AutoPaperCut BOOL, io PrintLOGO BOOL, io PrintDepartment BOOL, ret Result BOOL"},
    {88, 226, "SET_HF_OPTIONS", "in AutoPaperCut BOOL, in PrintLOGO BOOL, in PrintDepartment BOOL, in PrintEJSmallFont BOOL, ret Result BOOL"},
    {89, 227, "DAILY_REPORT_B", "in ReportKind I4, in ClearOpInfo BOOL, io Closure I4, io FM_Total BSTR, io TaxA BSTR, io TaxB BSTR, io TaxC BSTR, io TaxD BSTR, ret Result BOOL"},
    {90, 228, "SELLQ_B", "in Line1 BSTR, in Line2 BSTR, in Dept UI1, in Price R8, in Quantity R8, in Percent R8, ret Result BOOL"},
    {91, 229, "GetTaxes2", "io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, ret Result BOOL"},
    {92, 230, "GET_JOURNAL_INFO", "io Num I4, io Cnt I4, io Line I4, io TotLines I4, io FreeBytes I4, io TotBytes I4, ret Result BOOL"},
    {93, 231, "GET_JOURNAL", "in ReadAndErase BOOL, in FileName BSTR, io CRC32 BSTR, io SHA1 BSTR, ret Result BOOL"},
    {94, 232, "PRINT_BARCODE", "in bcdType UI1, in bcdDATA BSTR, ret Result BOOL"},
    {95, 233, "CANCEL_FRECEIPT", "ret Result BOOL"},
    {96, 234, "SUBTOTAL_ABS", "in ToPrint BOOL, in ToDisplay BOOL, in ABS R8, io SubTotal R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, ret Result BOOL"},
    {97, 235, "SELLQ_ABS", "in Line1 BSTR, in Line2 BSTR, in TaxCode UI1, in Price R8, in Quantity R8, in ABS R8, ret Result BOOL"},
    {98, 236, "SELL_EX_ABS", "in Line1 BSTR, in TaxCode UI1, in Price R8, in ABS R8, ret Result BOOL"},
    {99, 237, "SELL_ABS", "in Line1 BSTR, in Line2 BSTR, in TaxCode UI1, in Price R8, in ABS R8, ret Result BOOL"},
    {100, 238, "GetTaxesByPeriod_8", "io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, io TaxF R8, io TaxG R8, io TaxH R8, io DateTime DATE, ret Result BOOL"},
    {101, 239, "GetTaxesByPeriodEx_8", "in FromDate DATE, in ToDate DATE, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, io TaxF R8, io TaxG R8, io TaxH R8, io DateTime DATE, ret Result BOOL"},
    {102, 240, "SubTotal_8", "in ToPrint BOOL, in ToDisplay BOOL, in Perc R8, io Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, io TaxF R8, io TaxG R8, io TaxH R8, ret Result BOOL"},
    {103, 241, "DAILY_REPORT_8", "in ReportKind I4, in ClearOpInfo BOOL, io Closure I4, io FM_Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, io TaxF R8, io TaxG R8, io TaxH R8, ret Result BOOL"},
    {104, 242, "GET_LFR_Info_8", "io Number I4, io Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, io TaxF R8, io TaxG R8, io TaxH R8, io DateTime DATE, ret Result BOOL"},
    {105, 243, "INIT_Ex1", "in Port I4, in BoudRate I4, in StopBits UI1, in Parity UI1, in ByteSize UI1, in PrnType I4, in PrnModel I4"},
    {106, 244, "GET_DEPDATA_B2", "in Dept UI1, io ExitCode BSTR, io TaxGr BSTR, io Sales I4, io RecSum BSTR, io TotSales BSTR, io TotSum BSTR, io Line1 BSTR, io Line2 BSTR, ret Result BOOL"},
    {107, 245, "CUSTOM_CMD_1", "in CMD I4, io INPUT_STR BSTR, io OUTPUT_STR BSTR, ret Result BOOL"},
    {108, 246, "GetLastPrintDoc_2", "ret Result I4"},
    {109, 247, "CUSTOM_CMD_2", "in CMD I4, io INPUT_STR BSTR, ret Result BSTR"},
};
const MemberLine kICSFP_KENYA[] = {
    {1, 201, "Init", "in Port I4, in BoudRate I4, in StopBits UI1, in Parity UI1, in ByteSize UI1"},
    {2, 202, "GET_DIAGNOSTICINFO", "in Calc BOOL, out FwRev BSTR, out FwDate BSTR, out FwTime BSTR, out Chk BSTR, out Switches BSTR, out SerNum BSTR, out FM BSTR, ret Result BOOL"},
    {3, 203, "GET_LAST_ERRMSG", "ret Result BSTR"},
    {4, 204, "OPEN_FISCALCHECK", "in OpCode I4, in OpPwd BSTR, in TillNmb I4, out AllReceipt I4, out FiscReceipt I4, ret Result BOOL"},
    {5, 205, "PRINT_FISCALTXT", "in Text BSTR, ret Result BOOL"},
    {6, 206, "Total", "in Line1 BSTR, in Line2 BSTR, in PaidMode UI1, in PAmount R8, out PaidCode UI1, out Amount R8, ret Result BOOL"},
    {7, 207, "CLOSE_FISCALCHECK", "out AllReceipt I4, out FiscReceipt I4, ret Result BOOL"},
    {8, 208, "SellQ", "in L1 BSTR, in L2 BSTR, in TaxCd UI1, in Price R8, in Quan R8, in Perc R8, ret Result BOOL"},
    {9, 209, "SubTotal", "in ToPrint BOOL, in ToDisplay BOOL, in Perc R8, out SubTotal R8, out TaxA R8, out TaxB R8, out TaxC R8, out TaxD R8, out TaxE R8, ret Result BOOL"},
    {10, 210, "PRINT_DUPLICATE", "in Count I4, ret Result BOOL"},
    {11, 211, "DAILY_REPORT", "in ReportKind I4, in ClearOpInfo BOOL, io Closure I4, io FM_Total R8, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, ret Result BOOL"},
    {12, 212, "OPEN_NONFISCALCHECK", "io AllReceipt I4, io ErrCode UI1, ret Result BOOL"},
    {13, 213, "CLOSE_NONFISCALCHECK", "io AllReceipt I4, ret Result BOOL"},
    {14, 214, "PRINT_NONFISCALTXT", "in Txt BSTR, ret Result BOOL"},
    {15, 215, "SELL_EX", "in Line BSTR, in TaxCd UI1, in Price R8, in Quantity R8, in Perc R8, ret Result BOOL"},
    {16, 216, "GET_TAXRATES", "io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io LastDate DATE, ret Result BOOL"},
    {17, 217, "GET_TAXRATES_EX", "in FromDate DATE, in ToDate DATE, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io LastDate DATE, ret Result BOOL"},
    {18, 218, "PRINT_MEMREC", "in StartRec I4, in EndRec I4, in Detailed BOOL, ret Result BOOL"},
    {19, 219, "PRINT_FMBYDATES", "in StartDate DATE, in EndDate DATE, in Detailed BOOL, ret Result BOOL"},
    {20, 220, "PRINT_MREPORT", "in Monthly BOOL, in Detailed BOOL, in StartDate DATE, ret Result BOOL"},
    {21, 221, "OPERATORS_REPORT", "ret Result BOOL"},
    {22, 222, "ITEMS_REPORT", "in All BOOL, ret Result BOOL"},
    {23, 223, "ADVANCE_PAPER", "in Lines UI1, in Option UI1, ret Result BOOL"},
    {24, 224, "TRUNCATE_PAPER", "ret Result BOOL"},
    {25, 225, "READ_DATETIME", "io DAY UI1, io MONTH UI1, io YEAR UI1, io HOUR UI1, io MINUTE UI1, io SECOND UI1, ret Result BOOL"},
    {26, 226, "LAST_FCLOSURE", "io Rec I4, io TotalA R8, io TotalB R8, io TotalC R8, io TotalD R8, io TotalE R8, io DateStr BSTR, ret Result BOOL"},
    {27, 227, "DAILY_TOTALS", "io TotalA R8, io TotalB R8, io TotalC R8, io TotalD R8, io TotalE R8, ret Result BOOL"},
    {28, 228, "GET_FREE_FREC", "io Logical I4, ret Result BOOL"},
    {29, 229, "GET_STATUS", "in WaitForPrint BOOL, io S0 UI1, io S1 UI1, io S2 UI1, io S3 UI1, io S4 UI1, io S5 UI1, ret Result BOOL"},
    {30, 230, "GET_TRANSACTIONSTATUS", "in CurrentState BOOL, io OpenReceipt BOOL, io ReceiptType UI1, io SellCount I4, io Amount R8, io Tender R8, ret Result BOOL"},
    {31, 231, "GET_TAXES", "io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, ret Result BOOL"},
    {32, 232, "GET_TAXNUMBER", "io VATNt BSTR, io PIN BSTR, ret Result BOOL"},
    {33, 233, "GET_CRINFO", "io CanVd BOOL, io TaxA R8, io TaxB R8, io TaxC R8, io TaxD R8, io TaxE R8, ret Result BOOL"},
    {34, 234, "GET_DAILYINFOEx", "io Cash R8, io Credit R8, io Debit R8, io Cheque R8, io Closure I4, io Receipt I4, ret Result BOOL"},
    {35, 235, "GET_OPERATORINFO", "in Operator UI1, io Receipts I4, io SalesNumber I4, io SalesSum R8, io DiscountNumber I4, io DiscountSum R8, io SurchargeNumber I4, io SurchargeSum R8, io VoidNumber I4, io VoidSum R8, io Name BSTR, ret Result BOOL"},
    {36, 236, "GET_JOURNAL_INFO", "io Num I4, io Cnt I4, io Line I4, io TotLines I4, io FreeBytes I4, io TotBytes I4, ret Result BOOL"},
    {37, 237, "GET_JOURNAL", "in ReadAndErase BOOL, in FileName BSTR, io CRC32 BSTR, io SHA1 BSTR, ret Result BOOL"},
    {38, 238, "SET_DATE_TIME", "in newDateTime DATE, ret Result BOOL"},
    {39, 239, "PRINT_BARCODE", "in bcdType UI1, in bcdDATA BSTR, in Human_Readable BOOL, ret Result BOOL"},
    {40, 240, "CANCEL_FRECEIPT", "ret Result BOOL"},
    {41, 241, "TECHNICAL_INTERVENTION", "in Comment BSTR, ret Result BOOL"},
    {42, 242, "SET_TAXNUMBER", "in VATNt BSTR, in PIN BSTR, ret Result BOOL"},
    {43, 243, "SET_HEADER", "in Line1 BSTR, in Line2 BSTR, in Line3 BSTR, in Line4 BSTR, in Line5 BSTR, in Line6 BSTR, ret Result BOOL"},
    {44, 244, "SET_FOOTER", "in Line1 BSTR, in Line2 BSTR, ret Result BOOL"},
    {45, 245, "SUBTOTAL_ABS", "in ToPrint BOOL, in ToDisplay BOOL, in ABS R8, out SubTotal R8, out TaxA R8, out TaxB R8, out TaxC R8, out TaxD R8, out TaxE R8, ret Result BOOL"},
    {46, 246, "SELLQ_ABS", "in Line1 BSTR, in Line2 BSTR, in TaxCd UI1, in Price R8, in Quantity R8, in ABS R8, ret Result BOOL"},
    {47, 247, "SELL_EX_ABS", "in Line1 BSTR, in TaxCd UI1, in Price R8, in Quantity R8, in ABS R8, ret Result BOOL"},
    {48, 248, "GET_JOURNAL_LINE", "in LineNumber I4, io RespData BSTR, ret Result BOOL"},
    {49, 249, "GET_FIRST_JOURNAL_LINE", "io RespData BSTR, ret Result BOOL"},
    {50, 250, "GET_NEXT_JOURNAL_LINE", "io RespData BSTR, ret Result BOOL"},
    {51, 251, "DRAWER_KICK_OUT", "io mSec I4, ret Result BOOL"},
    {52, 252, "ERASE_JOURNAL", "in SIGN BSTR, ret Result BOOL"},
    {53, 253, "GET_SHA1", "in trgtFile BSTR, ret Result BSTR"},
    {54, 254, "GET_CRC32", "in trgtFile BSTR, ret Result BSTR"},
    {55, 255, "GET_LAST_FMRD", "io RespDate BSTR, ret Result BOOL"},
    {56, 256, "GET_NEXT_JPORTION", "in LineCount I4, io RespData BSTR, ret Result BOOL"},
    {57, 257, "GET_FJ_LINE", "io RespData BSTR, io LineCount I4, ret Result BOOL"},
    {58, 258, "GET_NJ_LINE", "io RespData BSTR, io LineCount I4, ret Result BOOL"},
    {59, 259, "CUSTOM_CMD_1", "in CMD I4, io INPUT_STR BSTR, io OUTPUT_STR BSTR, ret Result BOOL"},
    {60, 260, "INIT_Ex1", "in Port I4, in BoudRate I4, in PrinterModel BSTR"},
    {61, 261, "OPEN_CONNECTION", "ret Result BOOL"},
    {62, 262, "CLOSE_CONNECTION", "ret Result BOOL"},
};

std::string type_name(com::VARTYPE vt) {
    switch (vt) {
        case com::VT_I4: return "I4";
        case com::VT_UI1: return "UI1";
        case com::VT_BOOL: return "BOOL";
        case com::VT_R8: return "R8";
        case com::VT_DATE: return "DATE";
        case com::VT_CY: return "CY";
        case com::VT_BSTR: return "BSTR";
        case com::VT_I1: return "I1";
        case com::VT_INT: return "INT";
        default: return "?" + std::to_string(vt);
    }
}

std::string params_of(const com::MemberInfo& m) {
    static const char* const kDir[] = {"in", "io", "out", "ret"};
    std::string text;
    for (const com::ParamInfo& p : m.params) {
        if (!text.empty()) text += ", ";
        text += std::string(kDir[static_cast<int>(p.dir)]) + " " + p.name + " " + type_name(p.type);
    }
    return text;
}

void expect_interface(const com::InterfaceInfo& info, std::span<const MemberLine> expected) {
    ASSERT_EQ(info.members().size(), expected.size());
    for (const MemberLine& line : expected) {
        const com::MemberInfo* m = info.by_position(line.position);
        ASSERT_NE(m, nullptr) << line.name;
        EXPECT_EQ(m->name, line.name) << line.position;
        EXPECT_EQ(m->dispid, line.dispid) << line.name;
        EXPECT_EQ(params_of(*m), line.params) << line.name;
        EXPECT_EQ(info.by_dispid(line.dispid), m) << line.name;
    }
}

TEST(LegacyInterfaces, ICSSorvik) {
    const com::InterfaceInfo& info = ICSSorvik_info();
    EXPECT_EQ(info.name(), "ICSSorvik");
    EXPECT_EQ(info.iid(), com::make_guid("{6182798D-B4CD-439A-A30F-CC86E6DFF201}"));
    EXPECT_TRUE(info.dual());
    EXPECT_EQ(info.help(), "Dispatch interface for CSSorvik Object");
    expect_interface(info, kICSSorvik);
}

TEST(LegacyInterfaces, ICSFP_KENYA) {
    const com::InterfaceInfo& info = ICSFP_KENYA_info();
    EXPECT_EQ(info.name(), "ICSFP_KENYA");
    EXPECT_EQ(info.iid(), com::make_guid("{E6AE9B3A-EC32-4839-88F8-7FCFF0D17075}"));
    expect_interface(info, kICSFP_KENYA);
}

// Both classes are the first two of the server's factories, under their ProgIDs.
TEST(LegacyInterfaces, FirstTwoFactories) {
    const auto infos = sorvik_class_infos();
    ASSERT_GE(infos.size(), 2u);
    EXPECT_EQ(infos[0].prog_id, "Sorvik.CSSorvik");
    EXPECT_EQ(infos[0].clsid(), com::make_guid("{8A22F25B-3E9A-4B47-86DC-B922CE424DD7}"));
    EXPECT_EQ(infos[0].description(), "CSSorvik Object");
    EXPECT_EQ(infos[1].prog_id, "Sorvik.CSFP_KENYA");
    EXPECT_EQ(infos[1].clsid(), com::make_guid("{2BB2AA88-5FFF-4B59-AE8D-41E42CCCF2EE}"));
    EXPECT_EQ(infos[1].threading_model, "Apartment");
}

}  // namespace
}  // namespace korvel::automation::test
