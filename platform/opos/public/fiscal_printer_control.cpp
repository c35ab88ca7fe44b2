#include "korvel/opos/fiscal_printer_control.h"

#include <deque>
#include <vector>

#include "platform/com/variant.h"
#include "platform/opos/fiscal_printer.h"
#include "platform/opos/fiscal_printer_members.h"
#include "platform/opos/text_limits.h"
#include "platform/rtl/codepage.h"

namespace korvel::opos {

namespace {

// An output (or in/out) argument of a forwarded call.
template <class T>
struct Out {
    T& value;
};
template <class T>
Out<T> out(T& value) {
    return {value};
}

// The VARIANTs of one call, and the outputs to copy back after it. A text that cannot be passed
// refuses the call before anything reaches the service object.
class Arguments {
public:
    void add(int32_t v) { list_.emplace_back(v); }
    void add(int64_t v) { list_.push_back(com::VARIANT::currency({v})); }
    void add(bool v) { list_.push_back(com::VARIANT::boolean(v)); }
    void add(std::string_view v) {
        if (!acceptable_text(v)) refused_ = true;
        list_.emplace_back(com::BSTR(rtl::utf8_to_utf16(v)));
    }
    void add(Out<int32_t> v) { list_.push_back(com::VARIANT::by_ref(&v.value)); }
    void add(Out<std::string> v) {
        if (!acceptable_text(v.value)) refused_ = true;
        com::BSTR& wide = texts_.emplace_back(rtl::utf8_to_utf16(v.value));
        list_.push_back(com::VARIANT::by_ref(&wide));
        outputs_.push_back({&v.value, &wide});
    }

    bool refused() const { return refused_; }
    std::span<com::VARIANT> list() { return list_; }
    void copy_back() {
        for (auto& [text, wide] : outputs_) *text = rtl::utf16_to_utf8(*wide);
    }

private:
    std::vector<com::VARIANT> list_;
    std::deque<com::BSTR> texts_;
    std::vector<std::pair<std::string*, com::BSTR*>> outputs_;
    bool refused_ = false;
};

}  // namespace

struct FiscalPrinterControl::Device {
    FiscalPrinter printer;
    std::string refused_open;

    // The application member of that name of the interface table, with the arguments in order.
    template <typename... Args>
    int32_t call(std::string_view method, Args&&... args) {
        const Member* member = find_member(method);
        if (!member || !member->traits.application || member->params.size() != sizeof...(Args))
            return OPOS_E_ILLEGAL;
        if (!printer.opened()) return OPOS_E_CLOSED;
        Arguments list;
        (list.add(std::forward<Args>(args)), ...);
        if (list.refused()) return OPOS_E_ILLEGAL;
        const int32_t answer = printer.call(member->name, list.list());
        list.copy_back();
        return answer;
    }
};

FiscalPrinterControl::FiscalPrinterControl() : device_(std::make_unique<Device>()) {}
FiscalPrinterControl::~FiscalPrinterControl() = default;

int32_t FiscalPrinterControl::Open(std::string_view device_name) {
    device_->refused_open.clear();
    if (device_->printer.opened()) return OPOS_E_ILLEGAL;
    if (!acceptable_name(device_name)) {
        device_->refused_open = "a device name is UTF-8 text of at most " + std::to_string(kMaxNameBytes) + " bytes";
        return OPOS_E_ILLEGAL;
    }
    return device_->printer.Open(device_name);
}
std::string FiscalPrinterControl::OpenFailure() const {
    return device_->refused_open.empty() ? device_->printer.open_failure() : device_->refused_open;
}
int32_t FiscalPrinterControl::Close() { return device_->printer.Close(); }
int32_t FiscalPrinterControl::ClaimDevice(int32_t timeout) { return device_->call("ClaimDevice", timeout); }
int32_t FiscalPrinterControl::ReleaseDevice() { return device_->call("ReleaseDevice"); }
int32_t FiscalPrinterControl::SetDeviceEnabled(bool enabled) { return device_->printer.set_DeviceEnabled(enabled); }
int32_t FiscalPrinterControl::CheckHealth(int32_t level) { return device_->call("CheckHealth", level); }
int32_t FiscalPrinterControl::ClearOutput() { return device_->call("ClearOutput"); }
int32_t FiscalPrinterControl::DirectIO(int32_t command, int32_t& data, std::string& text) {
    return device_->call("DirectIO", command, out(data), out(text));
}

int32_t FiscalPrinterControl::BeginFiscalReceipt(bool print_header) {
    return device_->call("BeginFiscalReceipt", print_header);
}
int32_t FiscalPrinterControl::PrintRecItem(std::string_view description, int64_t price, int32_t quantity,
                                           int32_t vat_info, int64_t unit_price, std::string_view unit_name) {
    return device_->call("PrintRecItem", description, price, quantity, vat_info, unit_price, unit_name);
}
int32_t FiscalPrinterControl::PrintRecItemVoid(std::string_view description, int64_t price, int32_t quantity,
                                               int32_t vat_info, int64_t unit_price, std::string_view unit_name) {
    return device_->call("PrintRecItemVoid", description, price, quantity, vat_info, unit_price, unit_name);
}
int32_t FiscalPrinterControl::PrintRecItemAdjustment(int32_t adjustment_type, std::string_view description,
                                                     int64_t amount, int32_t vat_info) {
    return device_->call("PrintRecItemAdjustment", adjustment_type, description, amount, vat_info);
}
int32_t FiscalPrinterControl::PrintRecItemAdjustmentVoid(int32_t adjustment_type, std::string_view description,
                                                         int64_t amount, int32_t vat_info) {
    return device_->call("PrintRecItemAdjustmentVoid", adjustment_type, description, amount, vat_info);
}
int32_t FiscalPrinterControl::PrintRecVoidItem(std::string_view description, int64_t amount, int32_t quantity,
                                               int32_t adjustment_type, int64_t adjustment, int32_t vat_info) {
    return device_->call("PrintRecVoidItem", description, amount, quantity, adjustment_type, adjustment, vat_info);
}
int32_t FiscalPrinterControl::PrintRecRefund(std::string_view description, int64_t amount, int32_t vat_info) {
    return device_->call("PrintRecRefund", description, amount, vat_info);
}
int32_t FiscalPrinterControl::PrintRecRefundVoid(std::string_view description, int64_t amount, int32_t vat_info) {
    return device_->call("PrintRecRefundVoid", description, amount, vat_info);
}
int32_t FiscalPrinterControl::PrintRecItemRefund(std::string_view description, int64_t amount, int32_t quantity,
                                                 int32_t vat_info, int64_t unit_amount, std::string_view unit_name) {
    return device_->call("PrintRecItemRefund", description, amount, quantity, vat_info, unit_amount, unit_name);
}
int32_t FiscalPrinterControl::PrintRecItemRefundVoid(std::string_view description, int64_t amount, int32_t quantity,
                                                     int32_t vat_info, int64_t unit_amount,
                                                     std::string_view unit_name) {
    return device_->call("PrintRecItemRefundVoid", description, amount, quantity, vat_info, unit_amount, unit_name);
}
int32_t FiscalPrinterControl::PrintRecItemFuel(std::string_view description, int64_t price, int32_t quantity,
                                               int32_t vat_info, int64_t unit_price, std::string_view unit_name,
                                               int64_t special_tax, std::string_view special_tax_name) {
    return device_->call("PrintRecItemFuel", description, price, quantity, vat_info, unit_price, unit_name,
                         special_tax, special_tax_name);
}
int32_t FiscalPrinterControl::PrintRecItemFuelVoid(std::string_view description, int64_t price, int32_t vat_info,
                                                   int64_t special_tax) {
    return device_->call("PrintRecItemFuelVoid", description, price, vat_info, special_tax);
}
int32_t FiscalPrinterControl::PrintRecPackageAdjustment(int32_t adjustment_type, std::string_view description,
                                                        std::string_view vat_adjustment) {
    return device_->call("PrintRecPackageAdjustment", adjustment_type, description, vat_adjustment);
}
int32_t FiscalPrinterControl::PrintRecPackageAdjustVoid(int32_t adjustment_type, std::string_view vat_adjustment) {
    return device_->call("PrintRecPackageAdjustVoid", adjustment_type, vat_adjustment);
}
int32_t FiscalPrinterControl::PrintRecMessage(std::string_view message) {
    return device_->call("PrintRecMessage", message);
}
int32_t FiscalPrinterControl::PrintRecNotPaid(std::string_view description, int64_t amount) {
    return device_->call("PrintRecNotPaid", description, amount);
}
int32_t FiscalPrinterControl::PrintRecSubtotal(int64_t amount) { return device_->call("PrintRecSubtotal", amount); }
int32_t FiscalPrinterControl::PrintRecSubtotalAdjustment(int32_t adjustment_type, std::string_view description,
                                                         int64_t amount) {
    return device_->call("PrintRecSubtotalAdjustment", adjustment_type, description, amount);
}
int32_t FiscalPrinterControl::PrintRecSubtotalAdjustVoid(int32_t adjustment_type, int64_t amount) {
    return device_->call("PrintRecSubtotalAdjustVoid", adjustment_type, amount);
}
int32_t FiscalPrinterControl::PrintRecTotal(int64_t total, int64_t payment, std::string_view description) {
    return device_->call("PrintRecTotal", total, payment, description);
}
int32_t FiscalPrinterControl::PrintRecVoid(std::string_view description) {
    return device_->call("PrintRecVoid", description);
}
int32_t FiscalPrinterControl::PrintRecTaxID(std::string_view tax_id) { return device_->call("PrintRecTaxID", tax_id); }
int32_t FiscalPrinterControl::PrintRecCash(int64_t amount) { return device_->call("PrintRecCash", amount); }
int32_t FiscalPrinterControl::EndFiscalReceipt(bool print_header) {
    return device_->call("EndFiscalReceipt", print_header);
}
int32_t FiscalPrinterControl::PrintDuplicateReceipt() { return device_->call("PrintDuplicateReceipt"); }

int32_t FiscalPrinterControl::BeginNonFiscal() { return device_->call("BeginNonFiscal"); }
int32_t FiscalPrinterControl::PrintNormal(int32_t station, std::string_view data) {
    return device_->call("PrintNormal", station, data);
}
int32_t FiscalPrinterControl::EndNonFiscal() { return device_->call("EndNonFiscal"); }
int32_t FiscalPrinterControl::BeginFiscalDocument(int32_t document_amount) {
    return device_->call("BeginFiscalDocument", document_amount);
}
int32_t FiscalPrinterControl::PrintFiscalDocumentLine(std::string_view document_line) {
    return device_->call("PrintFiscalDocumentLine", document_line);
}
int32_t FiscalPrinterControl::EndFiscalDocument() { return device_->call("EndFiscalDocument"); }
int32_t FiscalPrinterControl::BeginFixedOutput(int32_t station, int32_t document_type) {
    return device_->call("BeginFixedOutput", station, document_type);
}
int32_t FiscalPrinterControl::PrintFixedOutput(int32_t document_type, int32_t line_number, std::string_view data) {
    return device_->call("PrintFixedOutput", document_type, line_number, data);
}
int32_t FiscalPrinterControl::EndFixedOutput() { return device_->call("EndFixedOutput"); }
int32_t FiscalPrinterControl::BeginItemList(int32_t vat_id) { return device_->call("BeginItemList", vat_id); }
int32_t FiscalPrinterControl::VerifyItem(std::string_view item_name, int32_t vat_id) {
    return device_->call("VerifyItem", item_name, vat_id);
}
int32_t FiscalPrinterControl::EndItemList() { return device_->call("EndItemList"); }
int32_t FiscalPrinterControl::BeginInsertion(int32_t timeout) { return device_->call("BeginInsertion", timeout); }
int32_t FiscalPrinterControl::EndInsertion() { return device_->call("EndInsertion"); }
int32_t FiscalPrinterControl::BeginRemoval(int32_t timeout) { return device_->call("BeginRemoval", timeout); }
int32_t FiscalPrinterControl::EndRemoval() { return device_->call("EndRemoval"); }
int32_t FiscalPrinterControl::BeginTraining() { return device_->call("BeginTraining"); }
int32_t FiscalPrinterControl::EndTraining() { return device_->call("EndTraining"); }

int32_t FiscalPrinterControl::PrintXReport() { return device_->call("PrintXReport"); }
int32_t FiscalPrinterControl::PrintZReport() { return device_->call("PrintZReport"); }
int32_t FiscalPrinterControl::PrintReport(int32_t report_type, std::string_view start_num, std::string_view end_num) {
    return device_->call("PrintReport", report_type, start_num, end_num);
}
int32_t FiscalPrinterControl::PrintPeriodicTotalsReport(std::string_view date1, std::string_view date2) {
    return device_->call("PrintPeriodicTotalsReport", date1, date2);
}
int32_t FiscalPrinterControl::PrintPowerLossReport() { return device_->call("PrintPowerLossReport"); }

int32_t FiscalPrinterControl::SetDate(std::string_view date) { return device_->call("SetDate", date); }
int32_t FiscalPrinterControl::GetDate(std::string& date) { return device_->call("GetDate", out(date)); }
int32_t FiscalPrinterControl::SetHeaderLine(int32_t line_number, std::string_view text, bool double_width) {
    return device_->call("SetHeaderLine", line_number, text, double_width);
}
int32_t FiscalPrinterControl::SetTrailerLine(int32_t line_number, std::string_view text, bool double_width) {
    return device_->call("SetTrailerLine", line_number, text, double_width);
}
int32_t FiscalPrinterControl::SetPOSID(std::string_view pos_id, std::string_view cashier_id) {
    return device_->call("SetPOSID", pos_id, cashier_id);
}
int32_t FiscalPrinterControl::SetStoreFiscalID(std::string_view id) { return device_->call("SetStoreFiscalID", id); }
int32_t FiscalPrinterControl::SetVatValue(int32_t vat_id, std::string_view vat_value) {
    return device_->call("SetVatValue", vat_id, vat_value);
}
int32_t FiscalPrinterControl::SetVatTable() { return device_->call("SetVatTable"); }
int32_t FiscalPrinterControl::GetVatEntry(int32_t vat_id, int32_t opt_args, int32_t& vat_rate) {
    return device_->call("GetVatEntry", vat_id, opt_args, out(vat_rate));
}
int32_t FiscalPrinterControl::GetData(int32_t data_item, int32_t& opt_args, std::string& data) {
    return device_->call("GetData", data_item, out(opt_args), out(data));
}
int32_t FiscalPrinterControl::GetTotalizer(int32_t vat_id, int32_t opt_args, std::string& data) {
    return device_->call("GetTotalizer", vat_id, opt_args, out(data));
}
int32_t FiscalPrinterControl::SetCurrency(int32_t new_currency) { return device_->call("SetCurrency", new_currency); }
int32_t FiscalPrinterControl::ClearError() { return device_->call("ClearError"); }
int32_t FiscalPrinterControl::ResetPrinter() { return device_->call("ResetPrinter"); }

int32_t FiscalPrinterControl::ResetStatistics(std::string_view statistics_buffer) {
    return device_->call("ResetStatistics", statistics_buffer);
}
int32_t FiscalPrinterControl::RetrieveStatistics(std::string& statistics_buffer) {
    return device_->call("RetrieveStatistics", out(statistics_buffer));
}
int32_t FiscalPrinterControl::UpdateStatistics(std::string_view statistics_buffer) {
    return device_->call("UpdateStatistics", statistics_buffer);
}
int32_t FiscalPrinterControl::CompareFirmwareVersion(std::string_view firmware_file_name, int32_t& result) {
    return device_->call("CompareFirmwareVersion", firmware_file_name, out(result));
}
int32_t FiscalPrinterControl::UpdateFirmware(std::string_view firmware_file_name) {
    return device_->call("UpdateFirmware", firmware_file_name);
}

int32_t FiscalPrinterControl::GetNumber(std::string_view property) { return device_->printer.number(property); }
std::string FiscalPrinterControl::GetText(std::string_view property) {
    return rtl::utf16_to_utf8(device_->printer.text(property));
}
int32_t FiscalPrinterControl::SetNumber(std::string_view property, int32_t value) {
    return device_->printer.set_number(property, value);
}
int32_t FiscalPrinterControl::SetText(std::string_view property, std::string_view value) {
    if (device_->printer.opened() && !acceptable_text(value)) return OPOS_E_ILLEGAL;
    return device_->printer.set_text(property, rtl::utf8_to_utf16(value));
}

}  // namespace korvel::opos
