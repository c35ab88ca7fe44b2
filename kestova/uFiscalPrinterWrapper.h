#pragma once
// TFiscalPrintersWrapper: the printer adapter of the service object. The service object reaches
// the printer only through these virtual operations, in this order; the conversions between the
// OPOS form and the printer's form of dates and amounts, the tax table and the adjustments held
// for the next sale and the next subtotal are implemented here, the printer operations by the
// adapter of a printer (uOmbrel_KEN.h).
//
// Units: OPOS currency is a 64-bit count of ten-thousandths (12.5 is 125000); printer units count
// 10^-printerDecimals (with 2 decimals 12.50 is 1250); quantities are thousandths; amount texts
// use "." and no thousands separator. Tax rates are held on the scale where 1000000 is 100 percent.
// Integer results: 0 done; 106 refused (nothing sent); 111 failure; the printer's and the
// driver's codes otherwise (uOmbrel_KEN.h).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "opos/printer_adapter.h"

namespace korvel::kestova {

inline constexpr int kTaxGroups = 8;
using TEnabledTaxes = std::array<bool, kTaxGroups>;   // index 0 is tax group 1
using TTaxValues = std::array<int32_t, kTaxGroups>;
// Cover open, journal empty, journal near end, receipt empty, receipt near end (1 when set), and
// one that no adapter sets.
using TOPOSStatus = std::array<int32_t, 6>;

// An amount in OPOS currency where an operation must tell it from a count of printer units.
struct Currency {
    int64_t value = 0;
};

class TFiscalPrintersWrapper : public opos::PrinterAdapter {
public:
    TFiscalPrintersWrapper() = default;
    TFiscalPrintersWrapper(const TFiscalPrintersWrapper&) = delete;
    TFiscalPrintersWrapper& operator=(const TFiscalPrintersWrapper&) = delete;
    virtual ~TFiscalPrintersWrapper() = default;

    // 1. Group i is enabled when character i of enabledTax is "1"; a non-empty rate text is read
    //    from its first five characters without their points, times 100 ("16.00" is 160000). A
    //    rate that is no number then raises.
    virtual void fillTaxes(const std::u16string& enabledTax, const std::u16string& wcsTaxA,
                           const std::u16string& wcsTaxB, const std::u16string& wcsTaxC,
                           const std::u16string& wcsTaxD, const std::u16string& wcsTaxE,
                           const std::u16string& wcsTaxF, const std::u16string& wcsTaxG,
                           const std::u16string& wcsTaxH);
    // 2. ddmmyyyyhhnn[ss] to DD-MM-YY HH:MM:SS; an empty text raises.
    virtual void convertOPOSToFPDate(const std::u16string& oposDate, std::u16string& fpDate);
    // 3. DD-MM-YY HH:MM:SS to DDMM20YYHHMMSS; an empty text raises.
    virtual void convertFPToOPOSDate(const std::u16string& fpDate, std::u16string& oposDate);
    // 4. 10^pow, 1 for pow 0 or less.
    virtual int32_t Base10Pow(int32_t pow);
    // 5. A number of printer units as text with decimalPlace decimals: (1500, 3) gives 1.500.
    virtual void formatNumber(int64_t number, int32_t decimalPlace, std::u16string& strNumber);
    // 6. OPOS currency rounded stepwise to whole printer units, as text with two decimals; raises
    //    NumberOutOfRange (KMathTools.h) where a step leaves the 64-bit range.
    virtual void formatNumber(Currency number, int32_t decimalPlace, std::u16string& strNumber);
    // 7. Printer units to OPOS currency, in 64 bits.
    virtual int64_t fpToOPOSCur(int64_t num, int32_t decimalPlace);
    // 8. A printer amount text to OPOS currency: with a point its own decimals count, without one
    //    decimalPlace; a text that is no number gives 0.
    virtual int64_t fpToOPOSCur(const std::u16string& strNumber, int32_t decimalPlace);
    // 9. The same as a decimal text.
    virtual void fpToOPOSCur(const std::u16string& strNumber, int32_t decimalPlace, std::u16string& strOutNumber);
    // 10. The net of a gross OPOS amount at a rate held as fillTaxes holds it; raises
    //     NumberOutOfRange for a net beyond the 64-bit range.
    virtual int64_t getNetPrice(int64_t pr, int32_t vat, int32_t prDecim);
    // 11, 12. Hold an adjustment (OPOS type 1..6) for the next subtotal or sale: percentages
    //     (3, 4, 6) kept within 0..99, discounts (1, 3, 5, 6) negated. Result 0, or 106 with
    //     nothing held for a discount whose negation no 64-bit number carries.
    int32_t setAdjustmentOnNextSubtotal(int32_t discType, int64_t discount, std::u16string_view Description) override;
    int32_t setAdjustmentOnNextSale(int32_t myType, int64_t myValue, std::u16string_view Description) override;
    bool cancelAdjustmentOnNextSale(int32_t myType, int64_t myValue) override;
    // 13.
    virtual void getDecimalsAndTax(int32_t& decimals, TEnabledTaxes& enTaxes, TTaxValues& taxVals);

    // 14..63: the printer operations, with those of opos::PrinterAdapter.
    virtual int32_t checkStatus(TOPOSStatus& status) = 0;
    virtual int32_t initPrinter(int32_t connType, int32_t comPort, int32_t baudRate, const std::u16string& ipAddr,
                                int32_t ipPort) = 0;
    virtual int32_t printNonFiscalText(const std::u16string& myText) = 0;
    virtual int32_t openFiscalReceipt(int32_t opNum, const std::u16string& pwd, int32_t place, bool invoice) = 0;
    virtual int32_t printFiscalText(const std::u16string& myText) = 0;
    virtual int32_t getDateAndTime(std::u16string& fpDate, int32_t dateLength) = 0;
    virtual int32_t setDateAndTime(const std::u16string& newDate) = 0;
    virtual int32_t printFMReportDate(const std::u16string& startDate, const std::u16string& endDate) = 0;
    virtual int32_t setHeaderLine(int32_t textLine, const std::u16string& myText) = 0;
    virtual int32_t printClientInfo(const std::u16string& clientInfo) = 0;
    virtual int32_t getRecInfo(int32_t& recOpened, int32_t& prState) = 0;
    virtual int32_t getLastZrepDate(int32_t& lastZrepNum, std::u16string& textDate) = 0;
    virtual int32_t getDiagnosticInfo(std::u16string& strName, std::u16string& strFwRev, std::u16string& strFwDate,
                                      std::u16string& strFwTime, std::u16string& strChk, std::u16string& strSW,
                                      std::u16string& strSer, std::u16string& strFMNum) = 0;
    virtual int32_t Release() = 0;
    virtual int32_t getAdditionalDayInfo(std::u16string& strCash, std::u16string& strCredit, std::u16string& strDebit,
                                         std::u16string& strCheque, std::u16string& strPay1, std::u16string& strPay2,
                                         std::u16string& strPay3, std::u16string& strPay4, std::u16string& strClosure,
                                         std::u16string& strReceipt) = 0;
    virtual int32_t parseStringsForPrint(const std::u16string& strText, const std::u16string& strRows,
                                         int32_t rows) = 0;
    virtual int32_t getTotalizerNetDay(int32_t vatID, std::u16string strData) = 0;
    virtual int32_t getTotalizerNetGrand(int32_t vatID, std::u16string strData) = 0;
    virtual int32_t customCMD(int32_t cmd, const std::u16string& inputData, std::u16string& outputData) = 0;
    virtual int32_t refund(const std::u16string& myText, int32_t tax, int64_t price) = 0;

    bool saleAdjustmentPending() const override { return adjustmentSellType != 0; }
    bool subtotalAdjustmentPending() const override { return adjustmentSubTotalType != 0; }

protected:
    // Both held adjustments := none, their descriptions too: what a receipt held ends with it.
    void clearAdjustments();

    int32_t adjustmentSellType = 0;
    int64_t adjustmentSellVal = 0;
    int32_t adjustmentSubTotalType = 0;
    int64_t adjustmentSubTotalVal = 0;
    int32_t printerDecimals = 0;
    TEnabledTaxes enabledTaxes{};
    TTaxValues taxVal{};
    int32_t chrPerRow = 0;
    std::u16string adjustmentDescription;
    std::u16string adjustmentSubTotalDescription;
};

}  // namespace korvel::kestova
