#pragma once
// The OPOS Fiscal Printer control object for point-of-sale programs.
//
// Open finds the service object of a device name by the ProgID in
// HKEY_LOCAL_MACHINE\SOFTWARE\OLEforRetail\ServiceOPOS\FiscalPrinter\<name> and loads it into the
// program; the methods below are forwarded to it. Every method answers an OPOS result code
// (korvel/opos/result_codes.h): 0 success, 101 not open, 103 not claimed, 105 not enabled, 106
// illegal (a method the service object does not offer, a text that is not UTF-8 or longer than
// 65536 bytes), 114 the printer refused (ResultCodeExtended says why); after a failure
// ResultCode and ResultCodeExtended tell more.
//
// Text is UTF-8. Amounts are OPOS currency: an integer of ten-thousandths (1.20 is 12000).
// Quantities are thousandths (2 is 2000). VatInfo and VatID are the printer's tax group (1 the
// first). Dates are the service object's text (ddmmyyyyhhmm). A parameter passed by reference is
// an output, or read and then replaced (in/out). Link with `pkg-config --cflags --libs korvel-opos`;
// the same library has the plain-C form korvel/opos/fiscal_printer.h.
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

    // --- the device's life ---

    // Opens the device of that name (109 no such device, 104 its service object is missing).
    int32_t Open(std::string_view device_name);
    // Closes the device (also releases and disables it).
    int32_t Close();
    // Claims the device for this program, exclusive across processes; timeout in milliseconds, -1 waits.
    int32_t ClaimDevice(int32_t timeout);
    // Gives up the claim.
    int32_t ReleaseDevice();
    // Enables (true) or disables the claimed device; the ResultCode that follows.
    int32_t SetDeviceEnabled(bool enabled);
    // Tests the printer: level 1 internal, 2 external, 3 interactive.
    int32_t CheckHealth(int32_t level);
    // 0 when this program holds the claim, 102 when another one does.
    int32_t ClearOutput();
    // Sends a printer command (command number) with data and text in, the printer's answer out.
    int32_t DirectIO(int32_t command, int32_t& data, std::string& text);

    // --- fiscal receipts ---

    // Opens a fiscal receipt (print_header: print the header lines now).
    int32_t BeginFiscalReceipt(bool print_header);
    // Sells an item: price and unit_price in ten-thousandths, quantity in thousandths, vat_info the tax group.
    int32_t PrintRecItem(std::string_view description, int64_t price, int32_t quantity, int32_t vat_info,
                         int64_t unit_price, std::string_view unit_name);
    // Voids an item sold before (the same arguments as its PrintRecItem).
    int32_t PrintRecItemVoid(std::string_view description, int64_t price, int32_t quantity, int32_t vat_info,
                             int64_t unit_price, std::string_view unit_name);
    // A discount or surcharge on the last item: adjustment_type 1 amount discount, 2 amount surcharge,
    // 3 percent discount, 4 percent surcharge; amount in ten-thousandths (or percent × 10000).
    int32_t PrintRecItemAdjustment(int32_t adjustment_type, std::string_view description, int64_t amount,
                                   int32_t vat_info);
    // Voids an item adjustment (the same arguments as its PrintRecItemAdjustment).
    int32_t PrintRecItemAdjustmentVoid(int32_t adjustment_type, std::string_view description, int64_t amount,
                                       int32_t vat_info);
    // Voids an item with its adjustment: amount and adjustment in ten-thousandths, quantity in thousandths.
    int32_t PrintRecVoidItem(std::string_view description, int64_t amount, int32_t quantity, int32_t adjustment_type,
                             int64_t adjustment, int32_t vat_info);
    // A refund line: amount in ten-thousandths, vat_info the tax group.
    int32_t PrintRecRefund(std::string_view description, int64_t amount, int32_t vat_info);
    // Voids a refund line (the same arguments as its PrintRecRefund).
    int32_t PrintRecRefundVoid(std::string_view description, int64_t amount, int32_t vat_info);
    // An item refund: amount and unit_amount in ten-thousandths, quantity in thousandths.
    int32_t PrintRecItemRefund(std::string_view description, int64_t amount, int32_t quantity, int32_t vat_info,
                               int64_t unit_amount, std::string_view unit_name);
    // Voids an item refund (the same arguments as its PrintRecItemRefund).
    int32_t PrintRecItemRefundVoid(std::string_view description, int64_t amount, int32_t quantity, int32_t vat_info,
                                   int64_t unit_amount, std::string_view unit_name);
    // A fuel item with its special tax: prices in ten-thousandths, quantity in thousandths.
    int32_t PrintRecItemFuel(std::string_view description, int64_t price, int32_t quantity, int32_t vat_info,
                             int64_t unit_price, std::string_view unit_name, int64_t special_tax,
                             std::string_view special_tax_name);
    // Voids a fuel item: price and special_tax in ten-thousandths.
    int32_t PrintRecItemFuelVoid(std::string_view description, int64_t price, int32_t vat_info, int64_t special_tax);
    // A package adjustment: vat_adjustment the text "group,amount;..." of the adjustments.
    int32_t PrintRecPackageAdjustment(int32_t adjustment_type, std::string_view description,
                                      std::string_view vat_adjustment);
    // Voids a package adjustment.
    int32_t PrintRecPackageAdjustVoid(int32_t adjustment_type, std::string_view vat_adjustment);
    // A text line inside the receipt.
    int32_t PrintRecMessage(std::string_view message);
    // An amount not paid (ten-thousandths).
    int32_t PrintRecNotPaid(std::string_view description, int64_t amount);
    // Prints the subtotal; amount (ten-thousandths) is the application's, checked when CheckTotal is on.
    int32_t PrintRecSubtotal(int64_t amount);
    // A discount or surcharge on the subtotal (adjustment_type as PrintRecItemAdjustment).
    int32_t PrintRecSubtotalAdjustment(int32_t adjustment_type, std::string_view description, int64_t amount);
    // Voids a subtotal adjustment.
    int32_t PrintRecSubtotalAdjustVoid(int32_t adjustment_type, int64_t amount);
    // A payment: total and payment in ten-thousandths, description the payment form.
    int32_t PrintRecTotal(int64_t total, int64_t payment, std::string_view description);
    // Cancels the open receipt with a text.
    int32_t PrintRecVoid(std::string_view description);
    // Prints the customer's tax number on the receipt.
    int32_t PrintRecTaxID(std::string_view tax_id);
    // Cash in or out of the drawer (ten-thousandths; FiscalReceiptType says which).
    int32_t PrintRecCash(int64_t amount);
    // Closes the fiscal receipt (print_header: print the next receipt's header now).
    int32_t EndFiscalReceipt(bool print_header);
    // Prints a copy of the last receipt.
    int32_t PrintDuplicateReceipt();

    // --- non-fiscal and other documents ---

    // Opens a non-fiscal receipt.
    int32_t BeginNonFiscal();
    // A line of the non-fiscal receipt on a station (2 receipt).
    int32_t PrintNormal(int32_t station, std::string_view data);
    // Closes the non-fiscal receipt.
    int32_t EndNonFiscal();
    // Opens a fiscal document (document_amount in ten-thousandths).
    int32_t BeginFiscalDocument(int32_t document_amount);
    // A line of the fiscal document.
    int32_t PrintFiscalDocumentLine(std::string_view document_line);
    // Closes the fiscal document.
    int32_t EndFiscalDocument();
    // Opens fixed output of a document type on a station.
    int32_t BeginFixedOutput(int32_t station, int32_t document_type);
    // A line of fixed output.
    int32_t PrintFixedOutput(int32_t document_type, int32_t line_number, std::string_view data);
    // Ends fixed output.
    int32_t EndFixedOutput();
    // Opens an item list for a VAT group.
    int32_t BeginItemList(int32_t vat_id);
    // Checks an item of the list.
    int32_t VerifyItem(std::string_view item_name, int32_t vat_id);
    // Ends the item list.
    int32_t EndItemList();
    // Waits up to timeout milliseconds for a slip to be inserted.
    int32_t BeginInsertion(int32_t timeout);
    // Ends slip insertion.
    int32_t EndInsertion();
    // Waits up to timeout milliseconds for the slip to be removed.
    int32_t BeginRemoval(int32_t timeout);
    // Ends slip removal.
    int32_t EndRemoval();
    // Enters training mode.
    int32_t BeginTraining();
    // Leaves training mode.
    int32_t EndTraining();

    // --- reports ---

    // The X report (the day's totals, no reset).
    int32_t PrintXReport();
    // The Z report (the day's totals, closes the day). With the Kenya device set to download its
    // electronic journal first ("internalZReport"), the download shows in the modal window
    // "Z-Report" only when the program runs a Qt application (QApplication) and calls from that
    // application's thread; otherwise it runs without a window, its progress written to the
    // service object's log, and the call returns when it is done.
    int32_t PrintZReport();
    // A fiscal-memory report: report_type 1 by Z-report numbers, 2 by dates; start and end as that text.
    int32_t PrintReport(int32_t report_type, std::string_view start_num, std::string_view end_num);
    // The periodic totals between two dates (ddmmyyyyhhmm).
    int32_t PrintPeriodicTotalsReport(std::string_view date1, std::string_view date2);
    // The power-loss report.
    int32_t PrintPowerLossReport();

    // --- settings and reads ---

    // Sets the printer's date and time (ddmmyyyyhhmm).
    int32_t SetDate(std::string_view date);
    // Reads the printer's date and time into date (the service object's text, DateType says which).
    int32_t GetDate(std::string& date);
    // A header line (line_number from 1; double_width for wide letters).
    int32_t SetHeaderLine(int32_t line_number, std::string_view text, bool double_width);
    // A trailer line (line_number from 1; double_width for wide letters).
    int32_t SetTrailerLine(int32_t line_number, std::string_view text, bool double_width);
    // The till (POS) and cashier numbers used for the receipts that follow.
    int32_t SetPOSID(std::string_view pos_id, std::string_view cashier_id);
    // The store's fiscal number.
    int32_t SetStoreFiscalID(std::string_view id);
    // A VAT rate for a group (vat_value the rate's text) to be written by SetVatTable.
    int32_t SetVatValue(int32_t vat_id, std::string_view vat_value);
    // Writes the VAT rates set with SetVatValue to the printer.
    int32_t SetVatTable();
    // Reads the rate of VAT group vat_id into vat_rate (percent × 10000); opt_args as the service object says.
    int32_t GetVatEntry(int32_t vat_id, int32_t opt_args, int32_t& vat_rate);
    // Reads a data item (the FPTR_GD_ numbers) into data; opt_args is in and out.
    int32_t GetData(int32_t data_item, int32_t& opt_args, std::string& data);
    // Reads a totalizer (TotalizerType) of VAT group vat_id (0 all) into data, an amount text.
    int32_t GetTotalizer(int32_t vat_id, int32_t opt_args, std::string& data);
    // The currency of the amounts that follow (the FPTR_SC_ numbers).
    int32_t SetCurrency(int32_t new_currency);
    // Clears the printer after an error.
    int32_t ClearError();
    // Resets the printer to the monitor state, cancelling an open document.
    int32_t ResetPrinter();

    // --- statistics and firmware ---

    // Resets the statistics named in the text ("" all).
    int32_t ResetStatistics(std::string_view statistics_buffer);
    // The statistics named in statistics_buffer are read into it (an XML text).
    int32_t RetrieveStatistics(std::string& statistics_buffer);
    // Sets statistics from the text.
    int32_t UpdateStatistics(std::string_view statistics_buffer);
    // Compares the firmware of a file with the printer's: result 1 older, 2 same, 3 newer, 4 different, 5 unknown.
    int32_t CompareFirmwareVersion(std::string_view firmware_file_name, int32_t& result);
    // Loads the firmware of a file into the printer.
    int32_t UpdateFirmware(std::string_view firmware_file_name);

    // --- properties ---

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
