#pragma once
// TFP_KENYA: the driver of the Kenya printers inside sorvik (printer type 3; models 1
// "Mirvo_v100_KEN", 2 "Brenna_v100_KEN", 4 "Ombrel_v110_KEN", 5 "Ombrel_v150_KEN"). It sends the
// frames of the legacy line through LegacyLink; texts go in code page 1252 and answers are read
// from it. Methods return Booleans with an English text in LastErrorMessage; those that do not
// serve the configured type or model refuse before anything is sent.
//
// The Kenya service object builds its own driver on this one: its operations are protected here,
// so that it adds methods and never copies these.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "legacy/legacy_link.h"
#include "legacy/sale_records.h"

namespace korvel::legacy {

// A set of model indexes: bit n stands for model n.
using KenyaModels = uint32_t;
constexpr KenyaModels kenya_models(std::initializer_list<int> indexes) {
    KenyaModels set = 0;
    for (int i : indexes) set |= KenyaModels{1} << i;
    return set;
}

class TFP_KENYA : public LegacyLink {
public:
    static constexpr uint16_t kCodePage = 1252;

    // The port is set to 8 data bits, no parity and one stop bit whatever is passed.
    TFP_KENYA(int32_t Port, int32_t BaudRate, uint8_t StopBits, uint8_t Parity, uint8_t ByteSize);

    // Keeps the port open between commands (else it is opened and closed around every attempt).
    bool AccelerateComPort = false;

    // Stores the code and sets its text (codes 0 to 52; "Unknown error!" for any other).
    void SetLastErrorCode(int32_t Value) override;

    bool OPEN_CONNECTION();
    bool CLOSE_CONNECTION();
    // Command codes 33..127; OUTPUT_STR is the answer of a command that succeeded, else empty.
    virtual bool CUSTOM_CMD_1(int32_t Cmd, std::u16string& INPUT_STR, std::u16string& OUTPUT_STR);

    // Receipts and sales.
    bool OpenFiscalCheck(uint8_t OpCode, const std::u16string& OpPwd, int32_t TillNmb, int32_t& AllReceipt,
                         int32_t& FiscReceipt);
    bool PrintFiscalText(const std::u16string& Text);
    bool SellQ(TSellInfo2& SellInfo);
    bool SellQ_ABS(TSellInfo2& SellInfo);
    bool SellEx(TSellInfo2& SellInfo);
    bool SellEx_ABS(TSellInfo2& SellInfo);
    bool CheckSums(bool ToPrint, bool ToDisplay, double Perc, double& Total, double& A, double& b, double& C, double& D,
                   double& E);
    bool CheckSumsEx(bool ToPrint, bool ToDisplay, double ABS, double& Total, double& A, double& b, double& C,
                     double& D, double& E);
    // Writes PaidCode (the answer's result letter) and Amount (the rest of the answer) back.
    bool Total(TTotalInfo& TotalInfo);
    bool CloseFiscalCheck(int32_t& AllReceipt, int32_t& FiscReceipt);
    bool OpenNonFiscalCheck(int32_t& AllReceipt, uint8_t& ErrorCode);
    bool PrintNonFiscalText(const std::u16string& Txt);
    bool CloseNonFiscalCheck(int32_t& AllReceipt);
    bool CANCEL_FRECEIPT();
    bool PrintDoubleCheck(int32_t Count);

    // Reports. Dates are days since 30 December 1899.
    bool DailyReport(int32_t ReportKind, bool ClearOpInfo, int32_t& Closure, double& FM_Total, double& A, double& b,
                     double& C, double& D, double& E);
    bool PrintFMBYDATES(double StartDate, double EndDate, bool Detailed);
    bool PrintMemoryRecords(int32_t StartRec, int32_t EndRec, bool Detailed);
    bool PrintMonthlyReport(bool Monthly, bool Detailed, double StartDate);
    bool ItemsReport(bool All);
    bool PrintOperatorInfo();

    // Reads.
    bool DailyTaxes(double& A, double& b, double& C, double& D, double& E);
    bool GetTaxesRates(double& A, double& b, double& C, double& D, double& tmpDATE);
    bool GetTaxesRatesEx(double FromDate, double ToDate, double& A, double& b, double& C, double& D, double& tmpDATE);
    bool GET_TAXES(double& TaxA, double& TaxB, double& TaxC, double& TaxD);
    bool GET_CRINFO(bool& CanVd, double& TaxA, double& TaxB, double& TaxC, double& TaxD, double& TaxE);
    bool GET_OPERATORINFO(uint8_t Operator, int32_t& Receipts, int32_t& SalesNumber, double& SalesSum,
                          int32_t& DiscountNumber, double& DiscountSum, int32_t& SurchargeNumber, double& SurchargeSum,
                          int32_t& VoidNumber, double& VoidSum, std::u16string& OpName);
    bool GET_TRANSACTIONSTATUS(bool CurrentState, bool& OpenReceipt, uint8_t& ReceiptType, int32_t& SellCount,
                               double& Amount, double& Tender);
    bool LAST_FCLOSURE(int32_t& Rec, double& TotalA, double& TotalB, double& TotalC, double& TotalD, double& TotalE,
                       std::u16string& DateStr);
    bool GetExtraDailyInfo(double& Cash, double& Credit, double& Debit, double& Cheque, int32_t& Closure,
                           int32_t& Receipt);
    bool GetDiagnosticInfo(bool CalcCRC, std::u16string& fwrev, std::u16string& CRC, std::u16string& fwDate,
                           std::u16string& fwTime, std::u16string& SerialNum, std::u16string& FMNum,
                           std::u16string& Switches, int32_t& Country);
    bool READ_DATETIME(uint8_t& DAY, uint8_t& MONTH, uint8_t& YEAR, uint8_t& HOUR, uint8_t& MINUTE, uint8_t& SECOND);
    bool GET_LAST_FMRD(std::u16string& RespDate);
    bool GetFreeFiscalRecords(int32_t& Logical, int32_t& Physical);
    bool GetStatus(bool WaitForPrinter, uint8_t& S0, uint8_t& S1, uint8_t& S2, uint8_t& S3, uint8_t& S4, uint8_t& S5);
    bool GetTaxNumber(std::u16string& VATNt, std::u16string& PIN);

    // Settings and devices.
    bool SET_HEADER(const std::u16string& Line1, const std::u16string& Line2, const std::u16string& Line3,
                    const std::u16string& Line4, const std::u16string& Line5, const std::u16string& Line6);
    bool SET_FOOTER(const std::u16string& Line1, const std::u16string& Line2);
    // Sends the first 14 characters of VATNt, "," and the first 14 of PIN; refuses when both are
    // empty.
    bool SET_TAXNUMBER(const std::u16string& VATNt, const std::u16string& PIN);
    bool SET_DATE_TIME(double newDateTime);
    bool TECHNICAL_INTERVENTION(const std::u16string& Comment);
    bool PRINT_BARCODE(uint8_t bcdType, bool IsHumanReadable, const std::u16string& bcdDATA);
    bool Feed(int32_t LineCount, uint8_t Option);
    bool TruncatePaper();
    bool OpenTill(int32_t& mSec);

    // Journal (command 120).
    bool GET_JOURNAL_INFO(int32_t& Num, int32_t& Cnt, int32_t& Line, int32_t& TotLines, int32_t& FreeBytes,
                          int32_t& TotBytes);
    bool GET_JOURNAL_LINE(int32_t LineNumber, std::u16string& RespData);
    bool GET_FIRST_JOURNAL_LINE(std::u16string& RespData);
    bool GET_NEXT_JOURNAL_LINE(std::u16string& RespData);
    // The first and the next compressed portion. An answer "F" is the last portion: its text and
    // count come with false and "No journal line found", from GET_FJ_LINE too when the journal
    // fits one portion.
    bool GET_FJ_LINE(std::u16string& RespData, int32_t& LineCount);
    bool GET_NJ_LINE(std::u16string& RespData, int32_t& LineCount);
    bool GET_NEXT_JPORTION(int32_t LineCount, std::u16string& RespData);
    // Expands the compressed journal text (one byte per character of the answer).
    std::u16string GET_COMPRESSED(const std::string& trgt, int32_t& LineCount);
    // Downloads the journal into FileName (an absolute path; the file appears only when the whole
    // journal was read) and, with ReadAndErase, erases it with the digest the model confirms by.
    bool GET_JOURNAL(bool ReadAndErase, const std::u16string& FileName, std::u16string& CRC32, std::u16string& SHA1);
    bool ERASE_JOURNAL(const std::u16string& SIGN);
    std::u16string GET_CRC32(const std::u16string& trgtFile);
    std::u16string GET_SHA1(const std::u16string& trgtFile);

protected:
    using ModelSet = KenyaModels;
    static constexpr ModelSet kAllKenya = kenya_models({1, 2, 4, 5});
    static constexpr ModelSet kReportModels = kenya_models({2, 4, 5});

    bool close_around_attempt() const override { return !AccelerateComPort; }
    bool CheckStatusBytes() override;

    // PrnType is 3; else false, with "Wrong printer type" when `text`.
    bool type_gate(bool text);
    // PrnModel is in `set`; else false with "Wrong printer model".
    bool model_gate(ModelSet set);
    // SendCommand of UTF-16 text in code page 1252.
    bool send(uint8_t cmd, const std::u16string& data = {});
    // SendCommand of bytes already in code page 1252.
    bool send_bytes(uint8_t cmd, const std::string& data);
    bool refuse(std::string text);
    std::u16string answer_text() const;

private:
    std::optional<std::string> sale_field(const TSellInfo2& s, bool absolute);
    bool subtotal(bool ToPrint, bool ToDisplay, const std::string& tail, double* const* outputs);
    bool taxes_rates(const std::u16string& data, double* const* rates, double& date);
    bool journal_line(const std::u16string& data, std::u16string& RespData);
    // A portion answer that starts with "F": the last portion, its text from the third character
    // when there is more than the mark, delivered with the false that ends the journal.
    bool last_portion(const std::string& answer, std::u16string& RespData, int32_t& LineCount);
};

}  // namespace korvel::legacy
