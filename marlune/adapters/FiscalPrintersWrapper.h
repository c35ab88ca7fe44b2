#pragma once

// The printer adapter of the service object: one per opened device. The service object
// reaches the printer only through these virtual operations; which automation server stands
// behind them, and which commands it wants, is the business of the derived adapter.
//
// Amounts are OPOS currency values (64-bit, four implied decimals: 12.50 is 125000);
// quantities are thousandths. Printer operations return 0 on success, the server's negative
// Result on a printer failure, -1 / -2 for the adapter's own refusals, or 106 / an OPOS
// extended code (201, 203, 207, 208, 209).
//
// "Buffer" arguments are caller-owned texts that the operation replaces; pointer buffers may
// be null (absent) and are then skipped.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "opos/adapter_results.h"
#include "opos/printer_adapter.h"

namespace korvel::marlune {

// Filled by checkStatus: 1 = true, 0 = false.
struct StatusFlags {
    int32_t coverOpen = 0;
    int32_t jrnEmpty = 0;
    int32_t jrnNearEnd = 0;
    int32_t recEmpty = 0;
    int32_t recNearEnd = 0;
    int32_t spare = 0;  // no adapter sets it
};

// Adapter results that are not the server's own.
inline constexpr int32_t kAdapterRefused = -1;
inline constexpr int32_t kAdapterNoConnection = -2;
// A server call that failed as a call (the server gone, marshalling failed) or an operation
// called before Open is reported as kExchangeFailed, like a printer command that failed without
// outputs, which the service object maps to offline.
using opos::kExchangeFailed;
using opos::kExchangeFailedWithOutputs;
inline constexpr int32_t kIllegal = 106;

inline constexpr int kTaxGroups = 8;
// Rate texts of groups A to H as the printer answers them; absent ones keep their rate.
using TaxRateTexts = std::array<std::optional<std::u16string>, kTaxGroups>;

class FiscalPrintersWrapper : public opos::PrinterAdapter {
public:
    FiscalPrintersWrapper() = default;
    FiscalPrintersWrapper(const FiscalPrintersWrapper&) = delete;
    FiscalPrintersWrapper& operator=(const FiscalPrintersWrapper&) = delete;
    // Does nothing: the owner calls Release first.
    virtual ~FiscalPrintersWrapper() = default;

    // --- implemented here ---

    // Enabled groups from the "1" characters of enabledGroups; each present rate text read
    // from its first five characters without "." and multiplied by 100 (18.00 gives 180000,
    // so 1000000 stands for 100 percent).
    virtual void fillTaxes(std::u16string_view enabledGroups, const TaxRateTexts& rates);
    // ddmmyyyyhhmm[ss] -> DD-MM-YY HH:MM:SS
    virtual void convertOPOSToFPDate(std::u16string_view oposDate, std::u16string& buffer);
    // DD-MM-YY HH:MM:SS -> ddmm20yyhhmmss
    virtual void convertFPToOPOSDate(std::u16string_view fpDate, std::u16string& buffer);
    // value in units of 10^-decimals (quantities: thousandths, 3 decimals)
    virtual void formatNumber(int32_t value, int32_t decimals, std::u16string& buffer);
    // OPOS currency amount, cut (not rounded) to at most four decimals
    virtual void formatNumber(int64_t amount, int32_t decimals, std::u16string& buffer);
    // printer decimal text -> digits of the OPOS currency amount
    virtual void fpToOPOSCur(std::u16string_view text, int32_t decimals, std::u16string& buffer);
    virtual int64_t fpToOPOSCur(std::u16string_view text, int32_t decimals);
    // value in units of 10^-decimals -> OPOS currency amount
    virtual int64_t fpToOPOSCur(int32_t value, int32_t decimals);
    // Net of a gross amount at a rate on the scale of taxVal (1000000 = 100 percent),
    // rounded to `decimals` decimals.
    virtual int64_t getNetPrice(int64_t gross, int32_t rate, int32_t decimals);
    virtual int32_t Base10Pow(int32_t exponent);
    // Store the adjustment for the next subtotal / sale; discounts (types 1, 3, 5, 6) negated.
    virtual int32_t setAdjustmentOnNextSubtotal(uint32_t type, int64_t amount);
    virtual int32_t setAdjustmentOnNextSale(uint32_t type, int64_t amount);
    // The sale sequence's form: the Harvin printers print no text of an adjustment.
    int32_t setAdjustmentOnNextSubtotal(int32_t type, int64_t amount, std::u16string_view text) override;
    int32_t setAdjustmentOnNextSale(int32_t type, int64_t amount, std::u16string_view text) override;
    bool cancelAdjustmentOnNextSale(int32_t type, int64_t amount) override;
    virtual void getDecimalsAndTax(int32_t& decimals, std::array<bool, kTaxGroups>& enabled,
                                   std::array<int32_t, kTaxGroups>& rates);
    bool saleAdjustmentPending() const override { return adjustmentSellType != 0; }
    bool subtotalAdjustmentPending() const override { return adjustmentSubTotalType != 0; }
    // PrintRecRefund books a refund line.
    int32_t refundInReceipt(std::u16string_view text, int64_t amount, int32_t vat_info) override {
        return refund(text, vat_info, amount);
    }

    // --- printer operations, per server, with those of opos::PrinterAdapter ---

    virtual int32_t checkStatus(StatusFlags& flags) = 0;
    // kind: 1 serial (port, baudRate), 2 TCP/IP (ipAddress, tcpPort)
    virtual int32_t initPrinter(int32_t kind, int32_t port, int32_t baudRate, std::u16string_view ipAddress,
                                int32_t tcpPort) = 0;
    virtual int32_t printNonFiscalText(std::u16string_view text) = 0;
    virtual int32_t openFiscalReceipt(int32_t operatorNumber, std::u16string_view operatorPassword, int32_t tillNumber,
                                      bool invoice) = 0;
    virtual int32_t printFiscalText(std::u16string_view text) = 0;
    virtual int32_t getDateAndTime(std::u16string& oposDate, int32_t capacity) = 0;
    virtual int32_t setDateAndTime(std::u16string_view oposDate) = 0;
    virtual int32_t printFMReportDate(std::u16string_view firstDate, std::u16string_view lastDate) = 0;
    virtual int32_t setHeaderLine(int32_t lineIndex, std::u16string_view text) = 0;
    virtual int32_t printClientInfo(std::u16string_view clientTaxNumber) = 0;
    virtual int32_t getRecInfo(int32_t& receiptKind, int32_t& printerState) = 0;
    virtual int32_t getLastZrepDate(int32_t* number, std::u16string* oposDate) = 0;
    virtual int32_t getDiagnosticInfo(std::u16string* printerName, std::u16string* firmwareRevision,
                                      std::u16string* firmwareDate, std::u16string* firmwareTime,
                                      std::u16string* checksum, std::u16string* switches, std::u16string* serialNumber,
                                      std::u16string* fiscalMemoryNumber) = 0;
    virtual void Release() = 0;
    // After a failed claim attempt: the server gives the printer's port or connection back and
    // ends any wait for the printer (a new server object in place of the old), so that the port
    // can be looked at from here and the next attempt is not queued behind the last. Adapters
    // without a server of their own have nothing to give back.
    virtual void renewServerObject() {}
    virtual int32_t getAdditionalDayInfo(std::u16string* cash, std::u16string* credit, std::u16string* debit,
                                         std::u16string* cheque, std::u16string* payment1, std::u16string* payment2,
                                         std::u16string* payment3, std::u16string* payment4,
                                         std::u16string* closureNumber, std::u16string* receiptNumber) = 0;
    virtual void parseStringsForPrint(std::u16string_view first, std::u16string_view second,
                                      std::u16string_view third) = 0;
    virtual int32_t getTotalizerNetDay(int32_t group, std::u16string& buffer) = 0;
    virtual int32_t getTotalizerNetGrand(int32_t group, std::u16string& buffer) = 0;
    // buffer holds the input data and receives the answer (at most capacity - 1 characters)
    virtual int32_t customCMD(int32_t command, std::u16string& buffer, int32_t capacity) = 0;
    virtual int32_t refund(std::u16string_view text, int32_t group, int64_t amount) = 0;
    // Why the printer server went away during the last calls ("the printer server sorvik went
    // away (...)"), for a person; empty while it serves.
    virtual std::string lostServer() const { return {}; }
    // Why calls into the printer server failed since the last take because it has stopped or
    // hangs, for a person; empty when none did.
    virtual std::string takeHungServer() { return {}; }
    // The printer server left the last call unanswered in time (the caller's deadline ended the
    // wait), in the words of takeHungServer, for when that may be the server's fault and not the
    // printer's; empty when the last call was answered.
    virtual std::string unansweredServer() const { return {}; }

protected:
    void clear_adjustments();
    void clear_sale_adjustment();
    void clear_subtotal_adjustment();

    uint32_t adjustmentSellType = 0;
    int64_t adjustmentSellVal = 0;
    uint32_t adjustmentSubTotalType = 0;
    int64_t adjustmentSubTotalVal = 0;
    int32_t printerDecimals = 0;
    std::array<bool, kTaxGroups> enabledTaxes{};
    std::array<int32_t, kTaxGroups> taxVal{};
};

}  // namespace korvel::marlune
