#pragma once

// The adapter of the Harvin printers of Tanzania and Zimbabwe, over Pelmora's class Pelmora.

#include "marlune/adapters/FiscalPrintersWrapper.h"
#include "marlune/adapters/server_interface.h"

namespace korvel::marlune {

class Harvin_TZA : public FiscalPrintersWrapper {
public:
    int32_t checkStatus(StatusFlags& flags) override;
    int32_t Open() override;
    int32_t initPrinter(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                        int32_t tcpPort) override;
    int32_t openNonFiscalReceipt() override;
    int32_t printNonFiscalText(std::u16string_view text) override;
    int32_t closeNonFiscalReceipt() override;
    int32_t openFiscalReceipt(int32_t operatorNumber, std::u16string_view operatorPassword, int32_t tillNumber,
                              bool invoice) override;
    int32_t printFiscalText(std::u16string_view text) override;
    int32_t subtotal() override;
    int32_t total(std::u16string_view description, std::u16string_view paymentMode, int64_t amount,
                  int64_t& change) override;
    int32_t closeFiscalReceipt() override;
    int32_t getDateAndTime(std::u16string& oposDate, int32_t capacity) override;
    int32_t setDateAndTime(std::u16string_view oposDate) override;
    int32_t printDuplicate() override;
    int32_t sell(std::u16string_view text, int32_t group, int64_t unitPrice, int32_t quantity,
                 std::u16string_view unit) override;
    int32_t cancelFiscalReceipt() override;
    int32_t printFMReportNumber(int32_t first, int32_t last) override;
    int32_t printFMReportDate(std::u16string_view firstDate, std::u16string_view lastDate) override;
    int32_t printZrepNumber(int32_t first, int32_t last) override;
    int32_t xReport() override;
    int32_t zReport() override;
    int32_t setHeaderLine(int32_t lineIndex, std::u16string_view text) override;
    int32_t cashInOut(int64_t amount) override;
    int32_t printClientInfo(std::u16string_view clientTaxNumber) override;
    int32_t getDayOpened(bool& opened) override;
    int32_t getRecInfo(int32_t& receiptKind, int32_t& printerState) override;
    int32_t getFMFreeRecs(int32_t& freeRecords) override;
    int32_t getLastZrepDate(int32_t* number, std::u16string* oposDate) override;
    int32_t getDiagnosticInfo(std::u16string* printerName, std::u16string* firmwareRevision,
                              std::u16string* firmwareDate, std::u16string* firmwareTime, std::u16string* checksum,
                              std::u16string* switches, std::u16string* serialNumber,
                              std::u16string* fiscalMemoryNumber) override;
    int32_t getCurRecTotal(std::u16string& buffer) override;
    int32_t getDayTotal(std::u16string& buffer) override;
    void Release() override;
    int32_t getAdditionalDayInfo(std::u16string* cash, std::u16string* credit, std::u16string* debit,
                                 std::u16string* cheque, std::u16string* payment1, std::u16string* payment2,
                                 std::u16string* payment3, std::u16string* payment4, std::u16string* closureNumber,
                                 std::u16string* receiptNumber) override;
    void parseStringsForPrint(std::u16string_view first, std::u16string_view second,
                              std::u16string_view third) override;
    int32_t getTotalizerGrossReceipt(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerGrossDay(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerGrossGrand(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerNetReceipt(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerNetDay(int32_t group, std::u16string& buffer) override;
    int32_t getTotalizerNetGrand(int32_t group, std::u16string& buffer) override;
    int32_t getGrandTotal(std::u16string& buffer) override;
    int32_t customCMD(int32_t command, std::u16string& buffer, int32_t capacity) override;
    int32_t refund(std::u16string_view text, int32_t group, int64_t amount) override;
    int32_t checkHealth(int32_t level) override;
    int32_t getCoverStatus(bool& coverOpen) override;
    int32_t getRecPaperEmptyStatus(bool& paperEmpty) override;
    int32_t getRecPaperNearEndStatus(bool& paperNearEnd) override;
    bool getTrainingModeStatus() override;
    int32_t resetFiscPrinter() override;
    bool checkConnectionStatus() override;

private:
    // Group 1..6 as its Latin letter; any other number as empty text.
    static std::u16string tax_letter(int32_t group);

    int32_t chrPerRow = 0;
    ServerInterface myFP{pelmora_contract()};
};

}  // namespace korvel::marlune
