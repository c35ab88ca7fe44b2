#pragma once
// TOmbrel_KEN: the printer adapter of the Kenya printer Ombrel. It owns one Kenya driver, made at
// each serial claim attempt (initPrinter) and given up at Release, and maps every operation of
// TFiscalPrintersWrapper onto the driver's command methods and raw commands.
//
// Results beyond those of the base: -1 a raw command the driver reports as failed, a payment
// answer "F", a decimals answer that is no number, an error inside printNonFiscalText or
// closeNonFiscalReceipt; -2 to -5 the command methods' own; 203, 207, 208, 209 status verdicts.
#include <functional>
#include <memory>
#include <string>

#include "kestova/kenya_driver.h"
#include "kestova/uFiscalPrinterWrapper.h"

namespace korvel::kestova {

// Makes the driver of a serial port (COM port number, baud rate).
using KenyaDriverFactory = std::function<std::unique_ptr<KenyaDriver>(int32_t port, int32_t baudRate)>;

class TOmbrel_KEN final : public TFiscalPrintersWrapper {
public:
    explicit TOmbrel_KEN(KenyaDriverFactory factory);
    // Closes the driver's connection.
    ~TOmbrel_KEN() override;

    int32_t checkStatus(TOPOSStatus& status) override;
    int32_t Open() override;
    int32_t initPrinter(int32_t connType, int32_t comPort, int32_t baudRate, const std::u16string& ipAddr,
                        int32_t ipPort) override;
    int32_t openNonFiscalReceipt() override;
    int32_t printNonFiscalText(const std::u16string& myText) override;
    int32_t closeNonFiscalReceipt() override;
    int32_t openFiscalReceipt(int32_t opNum, const std::u16string& pwd, int32_t place, bool invoice) override;
    int32_t printFiscalText(const std::u16string& myText) override;
    int32_t subtotal() override;
    int32_t total(std::u16string_view myText, std::u16string_view paidMode, int64_t amount,
                  int64_t& retAmount) override;
    int32_t closeFiscalReceipt() override;
    int32_t getDateAndTime(std::u16string& fpDate, int32_t dateLength) override;
    int32_t setDateAndTime(const std::u16string& newDate) override;
    int32_t printDuplicate() override;
    int32_t sell(std::u16string_view myText, int32_t tax, int64_t price, int32_t qty,
                 std::u16string_view myUnit) override;
    int32_t cancelFiscalReceipt() override;
    int32_t printFMReportNumber(int32_t startNum, int32_t endNum) override;
    int32_t printFMReportDate(const std::u16string& startDate, const std::u16string& endDate) override;
    int32_t printZrepNumber(int32_t startNum, int32_t endNum) override;
    int32_t xReport() override;
    int32_t zReport() override;
    int32_t setHeaderLine(int32_t textLine, const std::u16string& myText) override;
    int32_t cashInOut(int64_t amountInOut) override;
    int32_t printClientInfo(const std::u16string& clientInfo) override;
    int32_t getDayOpened(bool& dayOpened) override;
    int32_t getRecInfo(int32_t& recOpened, int32_t& prState) override;
    int32_t getFMFreeRecs(int32_t& freeRecs) override;
    int32_t getLastZrepDate(int32_t& lastZrepNum, std::u16string& textDate) override;
    int32_t getDiagnosticInfo(std::u16string& strName, std::u16string& strFwRev, std::u16string& strFwDate,
                              std::u16string& strFwTime, std::u16string& strChk, std::u16string& strSW,
                              std::u16string& strSer, std::u16string& strFMNum) override;
    int32_t getCurRecTotal(std::u16string& strAmt) override;
    int32_t getDayTotal(std::u16string& strAmt) override;
    int32_t Release() override;
    int32_t getAdditionalDayInfo(std::u16string& strCash, std::u16string& strCredit, std::u16string& strDebit,
                                 std::u16string& strCheque, std::u16string& strPay1, std::u16string& strPay2,
                                 std::u16string& strPay3, std::u16string& strPay4, std::u16string& strClosure,
                                 std::u16string& strReceipt) override;
    int32_t parseStringsForPrint(const std::u16string& strText, const std::u16string& strRows, int32_t rows) override;
    int32_t getTotalizerGrossReceipt(int32_t vatID, std::u16string& strData) override;
    int32_t getTotalizerGrossDay(int32_t vatID, std::u16string& strData) override;
    int32_t getTotalizerGrossGrand(int32_t vatID, std::u16string& strData) override;
    int32_t getTotalizerNetReceipt(int32_t vatID, std::u16string& strData) override;
    int32_t getTotalizerNetDay(int32_t vatID, std::u16string strData) override;
    int32_t getTotalizerNetGrand(int32_t vatID, std::u16string strData) override;
    int32_t getGrandTotal(std::u16string& strData) override;
    int32_t customCMD(int32_t cmd, const std::u16string& inputData, std::u16string& outputData) override;
    int32_t refund(const std::u16string& myText, int32_t tax, int64_t price) override;
    int32_t checkHealth(int32_t Level) override;
    int32_t getCoverStatus(bool& state) override;
    int32_t getRecPaperEmptyStatus(bool& state) override;
    int32_t getRecPaperNearEndStatus(bool& state) override;
    bool getTrainingModeStatus() override;
    int32_t resetFiscPrinter() override;
    bool checkConnectionStatus() override;
    bool answerLost() override { return myFP && myFP->answer_lost(); }
    bool answerHeard() override { return myFP && myFP->answer_heard(); }
    int32_t readPrinterReceipt(opos::PrinterReceipt& receipt) override;
    int32_t readCount(opos::Effect effect, int64_t& count) override;
    void carriedOutAfterLoss(opos::Effect effect) override;

    // A correction of the receipt in one tax group (1..6), sent as raw command 55 with the
    // amount's magnitude: 0, -1 when the driver reports failure, 106, 111.
    int32_t subtotalWithCorrectionInVatGroup(const std::u16string& description, int64_t amount, int32_t VatInfo);
    // PrintRecRefund books a correction in the tax group.
    int32_t refundInReceipt(std::u16string_view text, int64_t amount, int32_t vat_info) override {
        return subtotalWithCorrectionInVatGroup(std::u16string(text), amount, vat_info);
    }

    // The journal download before a Z report (uOmbrel_KEN_journal.cpp).
    // Whether the device key asks for it ("internalZReport" above 0), read without any right to write.
    bool itIsInternalZRep();
    // The six numbers of the journal information; true when all six came as numbers.
    bool getJournalInformation(int32_t& Num, int32_t& Cnt, int32_t& Line, int32_t& TotLines, int32_t& FreeBytes,
                               int32_t& TotBytes);
    // Downloads the whole journal into a new file of "ZReportsFolder" and erases it on the
    // printer with the file's SHA-1. True only when the download completed (the printer's end
    // mark, every portion read, the line count that the information announced) and the printer
    // accepted the erase; an empty journal needs neither and gives true.
    bool getAndEraseJournal();
    // Why the last getAndEraseJournal gave false, for the cashier: the cause, that no Z report
    // was made, where the journal is, and what to do.
    const std::string& journalFailure() const { return journalFailure_; }

    // Whether a driver exists (from the first serial claim attempt on).
    bool hasPrinterDriver() const { return static_cast<bool>(myFP); }
    // A moment on the clock in use past which the driver's exchanges do not wait, for the driver
    // there is and those initPrinter makes (none: the printer's own time-outs).
    void set_wait_limit(const rtl::WaitLimit& limit);
    KenyaDriver* driver() { return myFP.get(); }

private:
    // The driver's status bit: bit `bit` of status byte `byte` of its last answer.
    bool bit(int byte, int bit) const;
    // What follows a sale, or a subtotal, the printer booked: its held adjustment is used up and
    // the adjustment's text line printed.
    void finishSale();
    void finishSubtotal();
    // Closes the driver's connection and gives the driver up.
    void dropDriver();
    // The tax group letter "A".."F" of 1..6; empty for other numbers.
    static std::string taxLetter(int32_t tax);
    // An OPOS amount as the printer's amount text: "-" and the magnitude for a negative one.
    std::u16string signedAmountText(int64_t amount);
    std::string amountText(int64_t amount);

    KenyaDriverFactory factory_;
    std::unique_ptr<KenyaDriver> myFP;
    rtl::WaitLimit wait_limit_;
    std::string journalFailure_;
};

}  // namespace korvel::kestova
