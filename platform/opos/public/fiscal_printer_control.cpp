#include "korvel/opos/fiscal_printer_control.h"

#include "platform/com/variant.h"
#include "platform/opos/fiscal_printer.h"
#include "platform/rtl/codepage.h"

namespace korvel::opos {

namespace {

com::VARIANT text(std::string_view utf8) { return com::VARIANT(com::BSTR(rtl::utf8_to_utf16(utf8))); }
com::VARIANT money(int64_t ten_thousandths) { return com::VARIANT::currency({ten_thousandths}); }
com::VARIANT flag(bool value) { return com::VARIANT::boolean(value); }

}  // namespace

struct FiscalPrinterControl::Device {
    FiscalPrinter printer;

    template <typename... Args>
    int32_t call(std::string_view method, Args&&... args) {
        com::VARIANT list[] = {com::VARIANT(std::forward<Args>(args))..., com::VARIANT()};
        return printer.call(method, std::span(list, sizeof...(Args)));
    }
};

FiscalPrinterControl::FiscalPrinterControl() : device_(std::make_unique<Device>()) {}
FiscalPrinterControl::~FiscalPrinterControl() = default;

int32_t FiscalPrinterControl::Open(std::string_view device_name) { return device_->printer.Open(device_name); }
std::string FiscalPrinterControl::OpenFailure() const { return device_->printer.open_failure(); }
int32_t FiscalPrinterControl::Close() { return device_->printer.Close(); }
int32_t FiscalPrinterControl::ClaimDevice(int32_t timeout) { return device_->printer.ClaimDevice(timeout); }
int32_t FiscalPrinterControl::ReleaseDevice() { return device_->printer.ReleaseDevice(); }
int32_t FiscalPrinterControl::SetDeviceEnabled(bool enabled) { return device_->printer.set_DeviceEnabled(enabled); }
int32_t FiscalPrinterControl::CheckHealth(int32_t level) { return device_->call("CheckHealth", level); }
int32_t FiscalPrinterControl::ClearOutput() { return device_->call("ClearOutput"); }
int32_t FiscalPrinterControl::ResetPrinter() { return device_->call("ResetPrinter"); }
int32_t FiscalPrinterControl::SetPOSID(std::string_view pos_id, std::string_view cashier_id) {
    return device_->call("SetPOSID", text(pos_id), text(cashier_id));
}

int32_t FiscalPrinterControl::BeginFiscalReceipt(bool print_header) {
    return device_->call("BeginFiscalReceipt", flag(print_header));
}
int32_t FiscalPrinterControl::PrintRecItem(std::string_view description, int64_t price, int32_t quantity,
                                           int32_t vat_info, int64_t unit_price, std::string_view unit_name) {
    return device_->call("PrintRecItem", text(description), money(price), quantity, vat_info, money(unit_price),
                         text(unit_name));
}
int32_t FiscalPrinterControl::PrintRecItemAdjustment(int32_t adjustment_type, std::string_view description,
                                                     int64_t amount, int32_t vat_info) {
    return device_->call("PrintRecItemAdjustment", adjustment_type, text(description), money(amount), vat_info);
}
int32_t FiscalPrinterControl::PrintRecMessage(std::string_view message) {
    return device_->call("PrintRecMessage", text(message));
}
int32_t FiscalPrinterControl::PrintRecSubtotal(int64_t amount) { return device_->call("PrintRecSubtotal", money(amount)); }
int32_t FiscalPrinterControl::PrintRecTotal(int64_t total, int64_t payment, std::string_view description) {
    return device_->call("PrintRecTotal", money(total), money(payment), text(description));
}
int32_t FiscalPrinterControl::PrintRecVoid(std::string_view description) {
    return device_->call("PrintRecVoid", text(description));
}
int32_t FiscalPrinterControl::EndFiscalReceipt(bool print_header) {
    return device_->call("EndFiscalReceipt", flag(print_header));
}

int32_t FiscalPrinterControl::PrintXReport() { return device_->call("PrintXReport"); }
int32_t FiscalPrinterControl::PrintZReport() { return device_->call("PrintZReport"); }

int32_t FiscalPrinterControl::DirectIO(int32_t command, int32_t& data, std::string& text) {
    com::BSTR wide = rtl::utf8_to_utf16(text);
    const int32_t answer = device_->call("DirectIO", command, com::VARIANT::by_ref(&data), com::VARIANT::by_ref(&wide));
    text = rtl::utf16_to_utf8(wide);
    return answer;
}

int32_t FiscalPrinterControl::GetNumber(std::string_view property) { return device_->printer.number(property); }
std::string FiscalPrinterControl::GetText(std::string_view property) {
    return rtl::utf16_to_utf8(device_->printer.text(property));
}
int32_t FiscalPrinterControl::SetNumber(std::string_view property, int32_t value) {
    return device_->printer.set_number(property, value);
}
int32_t FiscalPrinterControl::SetText(std::string_view property, std::string_view value) {
    return device_->printer.set_text(property, rtl::utf8_to_utf16(value));
}

}  // namespace korvel::opos
