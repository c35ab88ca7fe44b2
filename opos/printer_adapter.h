#pragma once
// The printer operations that the adapters of both service objects offer alike: the same names,
// arguments and meaning. Each service object's adapter interface adds the operations whose form
// is its own. Integer results: 0 done, else the adapter's failure code.
#include <cstdint>
#include <string>
#include <string_view>

#include "opos/lost_answer.h"

namespace korvel::opos {

class PrinterAdapter : public ReceiptPrinter {
public:
    virtual int32_t Open() = 0;
    virtual int32_t openNonFiscalReceipt() = 0;
    virtual int32_t closeNonFiscalReceipt() = 0;
    virtual int32_t subtotal() = 0;
    virtual int32_t closeFiscalReceipt() = 0;
    virtual int32_t printDuplicate() = 0;
    virtual int32_t cancelFiscalReceipt() = 0;
    virtual int32_t printFMReportNumber(int32_t first, int32_t last) = 0;
    virtual int32_t printZrepNumber(int32_t first, int32_t last) = 0;
    virtual int32_t xReport() = 0;
    virtual int32_t zReport() = 0;
    // A negative amount is cash taken out.
    virtual int32_t cashInOut(int64_t amount) = 0;
    virtual int32_t getDayOpened(bool& opened) = 0;
    virtual int32_t getFMFreeRecs(int32_t& freeRecords) = 0;
    virtual int32_t getCurRecTotal(std::u16string& amount) = 0;
    virtual int32_t getDayTotal(std::u16string& amount) = 0;
    // Totals of tax group `group`, as amount texts.
    virtual int32_t getTotalizerGrossReceipt(int32_t group, std::u16string& amount) = 0;
    virtual int32_t getTotalizerGrossDay(int32_t group, std::u16string& amount) = 0;
    virtual int32_t getTotalizerGrossGrand(int32_t group, std::u16string& amount) = 0;
    virtual int32_t getTotalizerNetReceipt(int32_t group, std::u16string& amount) = 0;
    virtual int32_t getGrandTotal(std::u16string& amount) = 0;
    virtual int32_t checkHealth(int32_t level) = 0;
    virtual int32_t getCoverStatus(bool& coverOpen) = 0;
    virtual int32_t getRecPaperEmptyStatus(bool& paperEmpty) = 0;
    virtual int32_t getRecPaperNearEndStatus(bool& paperNearEnd) = 0;
    virtual bool getTrainingModeStatus() = 0;
    virtual int32_t resetFiscPrinter() = 0;
    virtual bool checkConnectionStatus() = 0;

    // --- the sale operations, as the sale sequence calls them ---

    // A line of `quantity` thousandths at `unit_price` in tax group `vat_info`; a negative unit
    // price takes a line back.
    virtual int32_t sell(std::u16string_view text, int32_t vat_info, int64_t unit_price, int32_t quantity,
                         std::u16string_view unit_name) = 0;
    // PrintRecRefund's booking: `amount` given back in tax group `vat_info`, in the form the
    // adapter's printer books a refund.
    virtual int32_t refundInReceipt(std::u16string_view text, int64_t amount, int32_t vat_info) = 0;
    // Pays `amount` in `payment_mode`; `due` is what is left to pay after it (below 0: change).
    virtual int32_t total(std::u16string_view text, std::u16string_view payment_mode, int64_t amount,
                          int64_t& due) = 0;
    // Holds an adjustment (AdjustmentType and amount) for the next sale or the next subtotal,
    // with the text that a printer which prints one prints under it.
    virtual int32_t setAdjustmentOnNextSale(int32_t type, int64_t amount, std::u16string_view text) = 0;
    virtual int32_t setAdjustmentOnNextSubtotal(int32_t type, int64_t amount, std::u16string_view text) = 0;
    // Takes back the adjustment held for the next sale when it is this one; false when it is not.
    virtual bool cancelAdjustmentOnNextSale(int32_t type, int64_t amount) = 0;
    // An adjustment held for the next sale / subtotal and not yet used.
    virtual bool saleAdjustmentPending() const = 0;
    virtual bool subtotalAdjustmentPending() const = 0;
};

}  // namespace korvel::opos
