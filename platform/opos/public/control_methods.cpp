// Written by korvel_opos_public_interface from the interface table (platform/opos/fiscal_printer_member_rows.h);
// change the table, then build the target korvel_opos_public_interface_write.
#include "control_device.h"
#include "korvel/opos/fiscal_printer_control.h"

namespace korvel::opos {

// Every method here hands its DISPID and its arguments to Device::call, which takes the device
// lock, finds the member row by that number and calls the service object by the row's name. The
// number alone picks the target, so a wrong one with a matching argument list would compile and
// run another member. On a device that is not open the answer is OPOS_E_CLOSED, with the member's
// name in the kept reason.
int32_t FiscalPrinterControl::CheckHealth(int32_t level) {
    return device_->call(201, level);
}

// The device lock stays held until the service object answers, so while a claim waits out its
// timeout the other methods here wait behind it.
int32_t FiscalPrinterControl::ClaimDevice(int32_t timeout) {
    return device_->call(202, timeout);
}

// This takes the same lock as the printing methods: called from a second thread, it starts only
// after the running call has returned, and so cannot cut that call short.
int32_t FiscalPrinterControl::ClearOutput() {
    return device_->call(203);
}

// Both data and text are in/out, so neither is reset first and the caller's values must be set
// beforehand. The out() wrappers matter: without them the code would still compile, but data would
// go by value and text would convert to a string_view, and no answer would come back in either.
int32_t FiscalPrinterControl::DirectIO(int32_t command, int32_t& data, std::string& text) {
    return device_->call(209, command, out(data), out(text));
}

int32_t FiscalPrinterControl::ReleaseDevice() {
    return device_->call(212);
}

int32_t FiscalPrinterControl::BeginFiscalDocument(int32_t document_amount) {
    return device_->call(219, document_amount);
}

// The bool has to stay a bool to reach the overload that builds a VARIANT boolean; as an int32_t
// it would go out as an integer.
int32_t FiscalPrinterControl::BeginFiscalReceipt(bool print_header) {
    return device_->call(220, print_header);
}

int32_t FiscalPrinterControl::BeginFixedOutput(int32_t station, int32_t document_type) {
    return device_->call(221, station, document_type);
}

// The lock is held for the whole wait for the paper, as in ClaimDevice.
int32_t FiscalPrinterControl::BeginInsertion(int32_t timeout) {
    return device_->call(222, timeout);
}

int32_t FiscalPrinterControl::BeginItemList(int32_t vat_id) {
    return device_->call(223, vat_id);
}

int32_t FiscalPrinterControl::BeginNonFiscal() {
    return device_->call(224);
}

int32_t FiscalPrinterControl::BeginRemoval(int32_t timeout) {
    return device_->call(225, timeout);
}

int32_t FiscalPrinterControl::BeginTraining() {
    return device_->call(226);
}

int32_t FiscalPrinterControl::ClearError() {
    return device_->call(227);
}

// Nothing here remembers whether a matching Begin call was made; call checks only that the device
// is open, and the order of documents, receipts and lists is left to the service object's answer.
int32_t FiscalPrinterControl::EndFiscalDocument() {
    return device_->call(228);
}

int32_t FiscalPrinterControl::EndFiscalReceipt(bool print_header) {
    return device_->call(229, print_header);
}

int32_t FiscalPrinterControl::EndFixedOutput() {
    return device_->call(230);
}

int32_t FiscalPrinterControl::EndInsertion() {
    return device_->call(231);
}

int32_t FiscalPrinterControl::EndItemList() {
    return device_->call(232);
}

int32_t FiscalPrinterControl::EndNonFiscal() {
    return device_->call(233);
}

int32_t FiscalPrinterControl::EndRemoval() {
    return device_->call(234);
}

int32_t FiscalPrinterControl::EndTraining() {
    return device_->call(235);
}

// data is a pure output, emptied before the call so that a refusal on a closed device cannot leave
// an earlier answer in it. opt_args keeps its value because it is in/out: it goes by reference to
// the caller's own variable, while the text is copied back after the call, before the answer is
// judged.
int32_t FiscalPrinterControl::GetData(int32_t data_item, int32_t& opt_args, std::string& data) {
    data.clear();
    return device_->call(236, data_item, out(opt_args), out(data));
}

int32_t FiscalPrinterControl::GetDate(std::string& date) {
    date.clear();
    return device_->call(237, out(date));
}

// Unlike in GetData, opt_args is an input only and goes by value, so the caller's variable stays
// as it was.
int32_t FiscalPrinterControl::GetTotalizer(int32_t vat_id, int32_t opt_args, std::string& data) {
    data.clear();
    return device_->call(238, vat_id, opt_args, out(data));
}

// The rate is zeroed first so that a refused call leaves a defined value. Since 0 may also be a
// real rate, only the returned code tells the two apart.
int32_t FiscalPrinterControl::GetVatEntry(int32_t vat_id, int32_t opt_args, int32_t& vat_rate) {
    vat_rate = 0;
    return device_->call(239, vat_id, opt_args, out(vat_rate));
}

int32_t FiscalPrinterControl::PrintDuplicateReceipt() {
    return device_->call(240);
}

// The view is read only once the lock is held, possibly after a wait for another call, so the
// caller's text must stay alive and unchanged until this returns.
int32_t FiscalPrinterControl::PrintFiscalDocumentLine(std::string_view document_line) {
    return device_->call(241, document_line);
}

int32_t FiscalPrinterControl::PrintFixedOutput(int32_t document_type, int32_t line_number,
                                               std::string_view data) {
    return device_->call(242, document_type, line_number, data);
}

int32_t FiscalPrinterControl::PrintNormal(int32_t station, std::string_view data) {
    return device_->call(243, station, data);
}

// Both texts are checked before anything is sent: if date1 can be passed and date2 cannot, the
// call is refused for date2 and no report is started.
int32_t FiscalPrinterControl::PrintPeriodicTotalsReport(std::string_view date1, std::string_view date2) {
    return device_->call(244, date1, date2);
}

int32_t FiscalPrinterControl::PrintPowerLossReport() {
    return device_->call(245);
}

// The parameter types choose the VARIANT types: the int64_t amounts go as currency, quantity and
// vat_info as 32-bit integers. The amounts are not scaled on the way, and COM currency counts
// ten-thousandths, so a price of 1.50 is passed as 15000. quantity and vat_info share a type, so
// swapping them would go unnoticed by the compiler.
int32_t FiscalPrinterControl::PrintRecItem(std::string_view description, int64_t price, int32_t quantity,
                                           int32_t vat_info, int64_t unit_price, std::string_view unit_name) {
    return device_->call(246, description, price, quantity, vat_info, unit_price, unit_name);
}

int32_t FiscalPrinterControl::PrintRecItemAdjustment(int32_t adjustment_type, std::string_view description,
                                                     int64_t amount, int32_t vat_info) {
    return device_->call(247, adjustment_type, description, amount, vat_info);
}

int32_t FiscalPrinterControl::PrintRecMessage(std::string_view message) {
    return device_->call(248, message);
}

int32_t FiscalPrinterControl::PrintRecNotPaid(std::string_view description, int64_t amount) {
    return device_->call(249, description, amount);
}

int32_t FiscalPrinterControl::PrintRecRefund(std::string_view description, int64_t amount, int32_t vat_info) {
    return device_->call(250, description, amount, vat_info);
}

int32_t FiscalPrinterControl::PrintRecSubtotal(int64_t amount) {
    return device_->call(251, amount);
}

int32_t FiscalPrinterControl::PrintRecSubtotalAdjustment(int32_t adjustment_type,
                                                         std::string_view description, int64_t amount) {
    return device_->call(252, adjustment_type, description, amount);
}

// total and payment have the same type, so only their order tells them apart: 15.00 paid with
// 20.00 is 150000, then 200000.
int32_t FiscalPrinterControl::PrintRecTotal(int64_t total, int64_t payment, std::string_view description) {
    return device_->call(253, total, payment, description);
}

int32_t FiscalPrinterControl::PrintRecVoid(std::string_view description) {
    return device_->call(254, description);
}

// A different member from PrintRecItemVoid, with its own DISPID and argument list: here an
// adjustment type and amount stand between the quantity and the VAT value, and there is no unit
// price or unit name.
int32_t FiscalPrinterControl::PrintRecVoidItem(std::string_view description, int64_t amount, int32_t quantity,
                                               int32_t adjustment_type, int64_t adjustment,
                                               int32_t vat_info) {
    return device_->call(255, description, amount, quantity, adjustment_type, adjustment, vat_info);
}

int32_t FiscalPrinterControl::PrintReport(int32_t report_type, std::string_view start_num,
                                          std::string_view end_num) {
    return device_->call(256, report_type, start_num, end_num);
}

int32_t FiscalPrinterControl::PrintXReport() {
    return device_->call(257);
}

int32_t FiscalPrinterControl::PrintZReport() {
    return device_->call(258);
}

int32_t FiscalPrinterControl::ResetPrinter() {
    return device_->call(259);
}

int32_t FiscalPrinterControl::SetDate(std::string_view date) {
    return device_->call(260, date);
}

// The text must remain a string_view: a plain const char* would prefer the bool overload of
// Arguments::add over the text one and be sent as a boolean.
int32_t FiscalPrinterControl::SetHeaderLine(int32_t line_number, std::string_view text, bool double_width) {
    return device_->call(261, line_number, text, double_width);
}

int32_t FiscalPrinterControl::SetPOSID(std::string_view pos_id, std::string_view cashier_id) {
    return device_->call(262, pos_id, cashier_id);
}

int32_t FiscalPrinterControl::SetStoreFiscalID(std::string_view id) {
    return device_->call(263, id);
}

int32_t FiscalPrinterControl::SetTrailerLine(int32_t line_number, std::string_view text, bool double_width) {
    return device_->call(264, line_number, text, double_width);
}

int32_t FiscalPrinterControl::SetVatTable() {
    return device_->call(265);
}

// Sets one entry; by the OPOS rules the table built this way reaches the printer with SetVatTable,
// so that call comes after the values.
int32_t FiscalPrinterControl::SetVatValue(int32_t vat_id, std::string_view vat_value) {
    return device_->call(266, vat_id, vat_value);
}

int32_t FiscalPrinterControl::VerifyItem(std::string_view item_name, int32_t vat_id) {
    return device_->call(267, item_name, vat_id);
}

int32_t FiscalPrinterControl::PrintRecCash(int64_t amount) {
    return device_->call(268, amount);
}

// The first six arguments are those of PrintRecItem in the same order; the special tax, as
// currency, and its name follow them.
int32_t FiscalPrinterControl::PrintRecItemFuel(std::string_view description, int64_t price, int32_t quantity,
                                               int32_t vat_info, int64_t unit_price,
                                               std::string_view unit_name, int64_t special_tax,
                                               std::string_view special_tax_name) {
    return device_->call(269, description, price, quantity, vat_info, unit_price, unit_name, special_tax,
                         special_tax_name);
}

int32_t FiscalPrinterControl::PrintRecItemFuelVoid(std::string_view description, int64_t price,
                                                   int32_t vat_info, int64_t special_tax) {
    return device_->call(270, description, price, vat_info, special_tax);
}

int32_t FiscalPrinterControl::PrintRecPackageAdjustment(int32_t adjustment_type, std::string_view description,
                                                        std::string_view vat_adjustment) {
    return device_->call(271, adjustment_type, description, vat_adjustment);
}

// Takes no description, unlike the adjustment it voids, so the argument lists of the two cannot be
// exchanged.
int32_t FiscalPrinterControl::PrintRecPackageAdjustVoid(int32_t adjustment_type,
                                                        std::string_view vat_adjustment) {
    return device_->call(272, adjustment_type, vat_adjustment);
}

int32_t FiscalPrinterControl::PrintRecRefundVoid(std::string_view description, int64_t amount,
                                                 int32_t vat_info) {
    return device_->call(273, description, amount, vat_info);
}

int32_t FiscalPrinterControl::PrintRecSubtotalAdjustVoid(int32_t adjustment_type, int64_t amount) {
    return device_->call(274, adjustment_type, amount);
}

int32_t FiscalPrinterControl::PrintRecTaxID(std::string_view tax_id) {
    return device_->call(275, tax_id);
}

int32_t FiscalPrinterControl::SetCurrency(int32_t new_currency) {
    return device_->call(276, new_currency);
}

int32_t FiscalPrinterControl::ResetStatistics(std::string_view statistics_buffer) {
    return device_->call(277, statistics_buffer);
}

// The buffer is in/out and is deliberately not emptied, unlike the text in GetData: what the
// caller put in it is the request, and the answer replaces it.
int32_t FiscalPrinterControl::RetrieveStatistics(std::string& statistics_buffer) {
    return device_->call(278, out(statistics_buffer));
}

int32_t FiscalPrinterControl::UpdateStatistics(std::string_view statistics_buffer) {
    return device_->call(279, statistics_buffer);
}

// result is set to 0 before the call, so after a refusal it holds no earlier comparison; it means
// something only when the returned code is OPOS_SUCCESS.
int32_t FiscalPrinterControl::CompareFirmwareVersion(std::string_view firmware_file_name, int32_t& result) {
    result = 0;
    return device_->call(280, firmware_file_name, out(result));
}

int32_t FiscalPrinterControl::UpdateFirmware(std::string_view firmware_file_name) {
    return device_->call(281, firmware_file_name);
}

// Keeps the description and the VAT value of PrintRecItemAdjustment, whereas
// PrintRecSubtotalAdjustVoid takes only a type and an amount.
int32_t FiscalPrinterControl::PrintRecItemAdjustmentVoid(int32_t adjustment_type,
                                                         std::string_view description, int64_t amount,
                                                         int32_t vat_info) {
    return device_->call(282, adjustment_type, description, amount, vat_info);
}

int32_t FiscalPrinterControl::PrintRecItemVoid(std::string_view description, int64_t price, int32_t quantity,
                                               int32_t vat_info, int64_t unit_price,
                                               std::string_view unit_name) {
    return device_->call(283, description, price, quantity, vat_info, unit_price, unit_name);
}

int32_t FiscalPrinterControl::PrintRecItemRefund(std::string_view description, int64_t amount,
                                                 int32_t quantity, int32_t vat_info, int64_t unit_amount,
                                                 std::string_view unit_name) {
    return device_->call(284, description, amount, quantity, vat_info, unit_amount, unit_name);
}

// Has the same argument list as PrintRecItemRefund, so the DISPID is all that separates a refund
// from its void: 284 refunds, 285 voids.
int32_t FiscalPrinterControl::PrintRecItemRefundVoid(std::string_view description, int64_t amount,
                                                     int32_t quantity, int32_t vat_info, int64_t unit_amount,
                                                     std::string_view unit_name) {
    return device_->call(285, description, amount, quantity, vat_info, unit_amount, unit_name);
}

}  // namespace korvel::opos
