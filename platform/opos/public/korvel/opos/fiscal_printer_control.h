#pragma once
// The OPOS Fiscal Printer control object for point-of-sale programs.
//
// Open finds the service object of a device name by the ProgID in
// HKEY_LOCAL_MACHINE\SOFTWARE\OLEforRetail\ServiceOPOS\FiscalPrinter\<name> and loads it into the
// program; the methods below are forwarded to it. Every method answers an OPOS result code
// (korvel/opos/result_codes.h); after a failure ResultCode and ResultCodeExtended tell more.
//
// Text is UTF-8. Amounts are OPOS currency: an integer of ten-thousandths (1.20 is 12000).
// Quantities are thousandths (2 is 2000). Link with `pkg-config --cflags --libs korvel-opos`.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "korvel/opos/result_codes.h"

#define KORVEL_OPOS_API __attribute__((visibility("default")))

namespace korvel::opos {

class KORVEL_OPOS_API FiscalPrinterControl {
public:
    FiscalPrinterControl();
    // Closes the device when it is still open.
    ~FiscalPrinterControl();
    FiscalPrinterControl(const FiscalPrinterControl&) = delete;
    FiscalPrinterControl& operator=(const FiscalPrinterControl&) = delete;

    // The device's life: open it by name, claim it (exclusive across processes, timeout in
    // milliseconds), enable it; then disable, release and close.
    int32_t Open(std::string_view device_name);
    int32_t Close();
    int32_t ClaimDevice(int32_t timeout);
    int32_t ReleaseDevice();
    int32_t SetDeviceEnabled(bool enabled);
    int32_t CheckHealth(int32_t level);
    int32_t ClearOutput();
    int32_t ResetPrinter();
    int32_t SetPOSID(std::string_view pos_id, std::string_view cashier_id);

    // A fiscal receipt.
    int32_t BeginFiscalReceipt(bool print_header);
    int32_t PrintRecItem(std::string_view description, int64_t price, int32_t quantity, int32_t vat_info,
                         int64_t unit_price, std::string_view unit_name);
    int32_t PrintRecItemAdjustment(int32_t adjustment_type, std::string_view description, int64_t amount,
                                   int32_t vat_info);
    int32_t PrintRecMessage(std::string_view message);
    int32_t PrintRecSubtotal(int64_t amount);
    int32_t PrintRecTotal(int64_t total, int64_t payment, std::string_view description);
    int32_t PrintRecVoid(std::string_view description);
    int32_t EndFiscalReceipt(bool print_header);

    // The reports. With the Kenya device set to download its electronic journal first
    // ("internalZReport"), PrintZReport shows the download in the modal window "Z-Report" only
    // when the program runs a Qt application (QApplication) and calls from that application's
    // thread; otherwise the download runs without a window, its progress written to the
    // service object's log, and the call returns when it is done.
    int32_t PrintXReport();
    int32_t PrintZReport();

    // A printer command passed through; data and text are in and out.
    int32_t DirectIO(int32_t command, int32_t& data, std::string& text);

    // Any Fiscal Printer property by its name ("ResultCode", "ResultCodeExtended", "State",
    // "PrinterState", "DeviceDescription", ...), letter case ignored. A name that is not a
    // property of that kind throws std::invalid_argument. While closed: State is closed,
    // ResultCode 101, the others 0 or "".
    int32_t GetNumber(std::string_view property);
    std::string GetText(std::string_view property);
    // The ResultCode that follows the write.
    int32_t SetNumber(std::string_view property, int32_t value);
    int32_t SetText(std::string_view property, std::string_view value);

    // Why the last Open failed (no device key, no class under its ProgID, ...); empty after an
    // Open that worked.
    std::string OpenFailure() const;

    int32_t ResultCode() { return GetNumber("ResultCode"); }
    int32_t ResultCodeExtended() { return GetNumber("ResultCodeExtended"); }

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace korvel::opos
