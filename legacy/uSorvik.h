#pragma once
// TSorvik: the driver of the older printers of the legacy line (twelve model variants, chosen by
// printer type and model: sorvik_variants.h). Every method is one printer command, or a few,
// through the link of LegacyLink; results are Booleans with the reason in LastErrorCode and
// LastErrorMessage. Texts go to the printer in code page 1251.
//
// A method that does not serve the configured type or model refuses before anything is sent.
// A field that its place in the data field cannot carry (a price longer than its nine characters,
// a percentage out of range, an amount that would need an exponent) is refused with a text,
// never cut or dropped. Answer fields that are no number raise std::invalid_argument out of the
// method; a field that is missing leaves its output as it was.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "legacy/legacy_link.h"
#include "legacy/sale_records.h"
#include "legacy/sorvik_variants.h"

namespace korvel::legacy {

class TSorvik : public LegacyLink {
public:
    static constexpr uint16_t kCodePage = 1251;

    // The port is set to 8 data bits, no parity and one stop bit whatever is passed; it opens at
    // the first command.
    TSorvik(int32_t Port, int32_t BaudRate, uint8_t StopBits, uint8_t Parity, uint8_t ByteSize);

    // Shared-port mode: the port is opened and closed around every attempt.
    bool MORE_INSTANCES = false;

    // The process format settings the printers' texts are written and read in.
    static void SetPrinterFormats();
    void SetLastErrorCode(int32_t Value) override;

    // Journal (command 120).
    bool JS_NEEDED() const;
    bool GET_JOURNAL_INFO(int32_t& Num, int32_t& Cnt, int32_t& Line, int32_t& TotLines, int32_t& FreeBytes,
                          int32_t& TotBytes);
    // Downloads the journal into FileName (an absolute path; the file appears only when the whole
    // journal was read), hands back its CRC-32 and SHA-1 and, with ReadAndErase, erases it.
    bool GET_JOURNAL(bool ReadAndErase, bool SaveToFile, const std::u16string& FileName, std::string& CRC32,
                     std::string& SHA1);

    // Emergency void, barcode, raw commands.
    bool CANCEL_FRECEIPT();
    bool FiscalBonOperation(bool Paid);
    bool TryToVoid();
    bool VoidTaxGroup(char16_t Group, double Sum);
    bool PRINT_BARCODE(uint8_t bcdType, const std::u16string& bcdDATA);
    // OUTPUT_STR is the answer of this command, or empty when none came.
    bool CUSTOM_CMD_1(int32_t Cmd, std::string& INPUT_STR, std::string& OUTPUT_STR);
    std::string CUSTOM_CMD_2(int32_t Cmd, std::u16string& INPUT_STR);
    int32_t GetLastDoc_2();
    bool GET_STATUS(bool WaitForPrinter, uint8_t& S0, uint8_t& S1, uint8_t& S2, uint8_t& S3, uint8_t& S4, uint8_t& S5);

    // Answer readers. Fields count from 1 and end at "," or at the first zero byte.
    std::string Get_FAnswer2AnsiString() const { return GetFAnswer2String(); }
    // Field n read as hundredths; -1 when the answer has no such field, when it is empty or when
    // it is no whole number.
    double AnswerAmount(int n) const;
    int32_t AnswerDigits(int Position, int Count) const;
    std::optional<int32_t> AnswerInteger(int n) const;

    // Receipts and sales.
    bool OpenNonFiscalCheck(int32_t& AllReceipt, uint8_t& ErrorCode);
    bool CloseNonFiscalCheck(int32_t& AllReceipt);
    bool PrintNonFiscalText(const std::u16string& Text);
    bool Feed(uint8_t LineCount);
    bool TruncatePaper();
    bool OpenFiscalCheck(uint8_t OpCode, const std::string& OpPwd, uint8_t TillNmb);
    bool OpenFiscalCheck(uint8_t OpCode, const std::string& OpPwd, uint8_t TillNmb, int32_t& AllReceipt,
                         int32_t& FiscReceipt);
    bool OpenInvoiceCheck(int32_t OperatorCode, const std::string& OperatorPassword, uint8_t TillNumber, bool Invoice,
                          int32_t& AllReceipt, int32_t& FiscReceipt);
    bool Sell(TSellInfo& SellInfo);
    bool SellEx(TSellInfo& SellInfo);
    bool Sell_ABS(TSellInfo& SellInfo);
    bool SellEx_ABS(TSellInfo& SellInfo);
    bool SellQ(TSellInfo2& SellInfo);
    bool SellQ_ABS(TSellInfo2& SellInfo);
    bool SellQ_B(TSellInfo3& SellInfo);
    bool SellSr(bool Void, int32_t PLU, double Quantity);
    bool PrintFiscalText(const std::u16string& Text);
    bool CheckSums(bool ToPrint, bool ToDisplay, double Perc, double& Total, double& A, double& B, double& C, double& D);
    bool CheckSums_8(bool ToPrint, bool ToDisplay, double Perc, double& Total, double& A, double& B, double& C, double& D,
                     double& E, double& F, double& G, double& H);
    bool CheckSumsEx(bool ToPrint, bool ToDisplay, double ABS, double& Total, double& A, double& B, double& C,
                     double& D);
    bool CheckSumsEx_8(bool ToPrint, bool ToDisplay, double ABS, double& Total, double& A, double& B, double& C,
                       double& D, double& E, double& F, double& G, double& H);
    bool SCheckSums(bool ToDisplay, double& SubTotal, double& TaxA, double& TaxB, double& TaxC, double& TaxD,
                    double& TaxE, double& TaxF, double& TaxG, double& TaxH, double& TaxI);
    bool Total(TTotalInfo& TotalInfo);
    bool CloseFiscalCheck();
    bool PrintClientInfo(const std::string& TaxNumber, const std::string& Seller, const std::string& Receiver,
                         const std::string& Client, const std::string& Bulstat, const std::string& Address1,
                         const std::string& Address2);
    bool PrintDoubleCheck(int32_t Count);
    bool OpenTill(int32_t& mSec);

    // Reports and fiscal memory. Dates are days since 30 December 1899.
    bool GetTaxesByPeriod(double& A, double& B, double& C, double& D, double& tmpDate);
    bool GetTaxesByPeriod_Ex(double FromDate, double ToDate, double& A, double& B, double& C, double& D,
                             double& LastDate);
    bool GetTaxesByPeriod_8(double& A, double& B, double& C, double& D, double& E, double& F, double& G, double& H,
                            double& tmpDate);
    bool GetTaxesByPeriod_Ex_8(double FromDate, double ToDate, double& A, double& B, double& C, double& D, double& E,
                               double& F, double& G, double& H, double& LastDate);
    bool GetSumsForPeriod(double StartDate, double EndDate, double& FM_Total, double& A, double& B, double& C,
                          double& D);
    bool DailyTaxes(double& Zrate, double& A, double& B, double& C, double& D);
    bool DailyTaxes(double& Total, double& A, double& B, double& C, double& D, double& E, double& F, double& G,
                    double& H, double& I);
    bool DailySums(double& Zrate, double& NegTotal, double& NotPaid, int32_t& FiscReceipt, int32_t& AllReceipt);
    bool FiscalMemoryReview(int32_t Closure, double& DailyTotal, double& ProgTotal);
    bool GetFreeFiscalRecords(int32_t& Logical);
    bool DailyReport(int32_t ReportKind, int32_t& Closure, double& FM_Total, double& A, double& B, double& C, double& D);
    bool DailyReportExp(int32_t ReportKind, int32_t& Closure, double& FM_Total, double& A, double& B, double& C,
                        double& D);
    bool Daily_Report(int32_t ReportKind, bool ClearOpInfo, int32_t& Closure, double& FM_Total, double& A, double& B,
                      double& C, double& D);
    bool Daily_Report_8(int32_t ReportKind, bool ClearOpInfo, int32_t& Closure, double& FM_Total, double& A,
                        double& B, double& C, double& D, double& E, double& F, double& G, double& H);
    bool DailyReportSr(int32_t ReportKind, bool ClrOpData, bool ClrQuantData, int32_t& Closure, double& FM_Total,
                       double& TaxA, double& TaxB, double& TaxC, double& TaxD, double& TaxE, double& TaxF,
                       double& TaxG, double& TaxH, double& TaxI);
    bool DAILY_REPORT_B(int32_t ReportKind, bool ClearOpInfo, int32_t& Closure, std::string& FM_Total,
                        std::string& TaxA, std::string& TaxB, std::string& TaxC, std::string& TaxD);
    bool SetServiceMoney(double Amount, double& Cash_Sum, double& Serv_In, double& Serv_Out);
    bool GetExtraDailyInfo(double& Cash, double& Credit, double& Debit, double& Cheque, int32_t& Closure,
                           int32_t& Receipt);
    bool GetLastFiscalRecordInfo(int32_t& Number, double& Total, double& A, double& B, double& C, double& D,
                                 double& tmpDate);
    bool GET_LFR_Info_8(int32_t& Number, double& Total, double& A, double& B, double& C, double& D, double& E,
                        double& F, double& G, double& H, double& tmpDate);
    std::string GetLastFiscalRecordInfoEx();
    bool PrintMemoryRecords(int32_t StartRec, int32_t EndRec);
    bool ShortRepMemByRec(int32_t StartRec, int32_t EndRec);
    bool PrintFiscalMemoryByDates(const std::u16string& FromDate, const std::u16string& ToDate);
    bool PrintFiscMemByDatesShort(const std::u16string& FromDate, const std::u16string& ToDate);
    bool PRINT_FMBYDATES1(double StartDate, double EndDate, bool Detailed);
    bool ItemsReport();
    bool ItemsReport_Daily();
    bool PrintOperatorInfo();

    // Settings, display, operators, items, departments.
    bool ClearDisplay();
    bool DisplayDateTime();
    bool DisplayText(bool Upper, const std::u16string& Text);
    bool DisplayTextOnDisplay(const std::u16string& TextToDisplay);
    bool SetDateTime(double DateTime);
    bool GetDateHour(double& DateTime);
    bool SetPrintLine(uint8_t LineNum, const std::u16string& Text);
    bool SetPrintOptions(bool Op1, bool Op2, bool Op3, bool Op4);
    bool SetPreliminaryHeader(bool PrelHead);
    bool SetLogo(bool Red1, bool Red2);
    bool SetInvoice(bool Allow);
    bool SetLogoRow(uint8_t Command, uint8_t RowNum, const std::u16string& String45Bytes);
    bool GET_HF_OPTIONS(bool& AutoPaperCut, bool& PrintLOGO, bool& PrintDepartment);
    bool SET_HF_OPTIONS(bool AutoPaperCut, bool PrintLOGO, bool PrintDepartment, bool PrintEJSmallFont);
    bool SetTaxes(int32_t A, int32_t B, int32_t C, int32_t D);
    bool GetTaxes(int32_t& A, int32_t& B, int32_t& C, int32_t& D);
    bool GetTaxes(double& A, double& B, double& C, double& D);
    bool SetTaxNumber(const std::u16string& Number);
    bool GetTaxNumber(std::u16string& Number);
    bool Fiscalisation(const std::u16string& Serial);
    // Fiscal settings (command 83): read, or written and read back. The currency name is appended
    // to Currency_Name, which is not emptied first; Rates_fewer is left when the answer has no
    // field after the name.
    bool MiscFiscalSettings(int32_t& Multiplier, int32_t& Decimals, int32_t& Rates_fewer, std::u16string& Currency_Name);
    bool MiscFiscalSettings(int32_t mult, int32_t dec, int32_t rates, const std::string& currency, int32_t& Multiplier,
                            int32_t& Decimals, int32_t& Rates_fewer, std::u16string& Currency_Name);
    // The test area of the fiscal memory (command 89): FreeRecords is -1 when the printer refuses.
    bool ProgramTestArea(bool Test, int32_t& FreeRecords);
    bool SetOperatorPassword(int32_t OpCode, const std::u16string& OldPassword, const std::u16string& NewPassword);
    bool SetOperatorName(int32_t OpCode, const std::u16string& Password, const std::u16string& Name);
    bool ClearOperatorInfo(int8_t OperatorCode, const std::u16string& Password);
    // Sums are Currency values: ten-thousandths.
    bool GetOperatorInfo(int8_t Operator, int32_t& Receipts, int32_t& SalesNumber, int64_t& SalesSum,
                         int32_t& DiscountNumber, int64_t& DiscountSum, int32_t& SurchargeNumber,
                         int64_t& SurchargeSum, int32_t& VoidNumber, int64_t& VoidSum, std::u16string& Name);
    bool ReadItemSr(int32_t PLU, std::string& TaxGroup, std::string& SinglePrice, std::string& Amount,
                    std::string& Name);
    bool ReadFirstItemSr(std::u16string& PLU, std::u16string& TaxGroup, std::u16string& SinglePrice,
                         std::u16string& Amount, std::u16string& Name);
    bool ReadNextItemSr(std::u16string& PLU, std::u16string& TaxGroup, std::u16string& SinglePrice,
                        std::u16string& Amount, std::u16string& Name);
    bool NewItemPriceSr(int32_t PLU, double NewPrice);
    bool DeleteItemSr(int32_t PLU);
    bool WriteItemSr(int32_t PLU, uint8_t TaxGroupNumber, double SinglePrice, const std::u16string& Name);
    bool SET_DEPARTMENT_B(uint8_t Dept, uint8_t TaxGr, const std::u16string& Line1, const std::u16string& Line2);
    bool GET_DEPDATA_B(uint8_t Dept, std::string& ExitCode, std::string& TaxGr, int32_t& Sales, std::string& RecSum,
                       std::string& TotSum, std::string& Line1, std::string& Line2);
    bool GET_DEPDATA_B2(uint8_t Dept, std::string& ExitCode, std::string& TaxGr, int32_t& Sales, std::string& RecSum,
                        std::string& TotSales, std::string& TotSum, std::string& Line1, std::string& Line2);

    // Diagnostics and status queries.
    bool GetDiagnosticInfo(bool CalcCRC, std::string& outfwrev, std::string& outCRC, int32_t& Country,
                           std::string& outfwDateTime, std::string& outSerialNum, std::string& outFMNum,
                           std::string& outSwitches);
    bool GetStatus(bool WaitForPrinter, uint8_t& S0, uint8_t& S1, uint8_t& S2, uint8_t& S3, uint8_t& S4, uint8_t& S5);
    bool FiscalCloseStatus(bool AskForCurrentAmount, int32_t& Open, int32_t& Items, double& Amount, double& Tender);
    std::string CheckFCloseStat();
    bool GetCurrentCheckInfo(bool& CanVoid, bool& Inv, double& A, double& B, double& C, double& D, int32_t& InvNumb);
    bool GetCurrentCheckInfo(bool& CanVoid, double& A, double& B, double& C, double& D, double& E, double& F,
                             double& G, double& H, double& I);
    bool GetCurrentCheckInfo(bool& CanVoid, double& A, double& B, double& C, double& D, double& E, double& F,
                             double& G, double& H, bool& Inv, std::string& InvNumb);
    bool GetLastDoc(int32_t& DocNum);
    bool PrintDiagnostic();

    // The rows of sorvik_variants.h for PrinterInfo.PrnModel and PrinterInfo.PrnType.
    const SorvikVariant& variant() const { return sorvik_variant(PrinterInfo.PrnModel); }
    const SorvikFirmware& firmware() const { return sorvik_firmware(PrinterInfo.PrnType); }

protected:
    bool close_around_attempt() const override { return MORE_INSTANCES; }
    bool CheckStatusBytes() override;

private:
    struct DiagnosticTexts {
        std::string fwrev, fwDateTime, CRC, switches, serial, fm;
    };

    // SendCommand of a text in code page 1251 (already converted).
    bool send(uint8_t cmd, const std::string& data = {});
    // Refuses with a text and without sending.
    bool refuse(std::string text);
    // The data field of a sale line: text part, tab, tax and sign, price, quantity and the
    // percent or sum part; nullopt (with LastErrorMessage set) when a field does not fit.
    std::optional<std::string> sale_field(const std::string& line1, const std::string& line2, LineWidths widths,
                                          const std::string& tax, char16_t sign, double price,
                                          const double* quantity, double perc, bool absolute);
    bool subtotal(SubtotalDigits digits, bool ToPrint, bool ToDisplay, const std::string& tail);
    // CheckSumsEx and CheckSumsEx_8: the answer's items scaled into the outputs in order.
    bool subtotal_by_sum(bool ToPrint, bool ToDisplay, double ABS, std::span<double* const> outputs);
    void read_fiscal_settings(bool printer_letters, int32_t& Multiplier, int32_t& Decimals, int32_t& Rates_fewer,
                              std::u16string& Currency_Name);
    std::optional<std::string> subtotal_percent(double Perc);
    bool read_command_50(const std::string& data, double* const* groups, int count, double& date);
    bool daily_report(uint8_t cmd, int32_t ReportKind, const std::string& suffix);
    bool read_items_sr(const std::string& data, std::u16string* const* outputs);
    std::string printer_text(const std::u16string& text, int width, bool shift) const;

    void GETD_BULGARIAN(const std::string& answer, DiagnosticTexts& out, int32_t& Country);
    void GETD_OLDBULGARIAN(const std::string& answer, DiagnosticTexts& out, int32_t& Country);
    void GetD_SERBIAN(const std::string& answer, DiagnosticTexts& out, int32_t& Country);
};

// The twelve model identifiers, by PrnModel.
extern const char16_t* const kLegacyModelNames[12];

}  // namespace korvel::legacy
