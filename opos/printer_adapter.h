#pragma once
// The printer operations that the adapters of both service objects offer alike: the same names,
// arguments and meaning. Each service object's adapter interface adds the operations whose form
// is its own. Integer results: 0 done, else the adapter's failure code.
#include <cstdint>
#include <string>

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
};

}  // namespace korvel::opos
