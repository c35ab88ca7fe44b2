// The plain-C form of the control object: each function checks the handle and the texts it
// needs, converts, calls FiscalPrinterControl and keeps the output text for the caller.
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>

#include "korvel/opos/fiscal_printer.h"
#include "korvel/opos/fiscal_printer_control.h"

using korvel::opos::FiscalPrinterControl;
using namespace korvel::opos::result_codes;

struct korvel_fp {
    FiscalPrinterControl control;
    std::string text;  // the last output text, until the next call

    const char* keep(std::string value) {
        text = std::move(value);
        return text.c_str();
    }
};

namespace {

// Refuses a NULL handle or a NULL pointer among those the method needs; no exception passes.
template <class Call>
int32_t run(korvel_fp* fp, std::initializer_list<const void*> required, Call&& call) {
    if (!fp) return OPOS_E_ILLEGAL;
    for (const void* p : required)
        if (!p) return OPOS_E_ILLEGAL;
    try {
        return call(fp->control);
    } catch (const std::invalid_argument&) {
        return OPOS_E_ILLEGAL;
    } catch (...) {
        return OPOS_E_FAILURE;
    }
}

// An in/out text: NULL reads as empty.
std::string read(const char* const* text) { return *text ? std::string(*text) : std::string(); }

// A call that fills a text: the caller gets it as the handle's own, until the handle's next call.
template <class Call>
int32_t give_text(korvel_fp* fp, const char** where, std::string value, Call&& call) {
    const int32_t answer = call(value);
    *where = fp->keep(std::move(value));
    return answer;
}

bool flag(int value) { return value != 0; }

}  // namespace

extern "C" {

korvel_fp* korvel_fp_create(void) { return new (std::nothrow) korvel_fp; }
void korvel_fp_destroy(korvel_fp* fp) {
    try {
        delete fp;
    } catch (...) {
    }
}

int32_t korvel_fp_open(korvel_fp* fp, const char* device_name) {
    return run(fp, {device_name}, [&](FiscalPrinterControl& c) { return c.Open(device_name); });
}
const char* korvel_fp_open_failure(korvel_fp* fp) {
    if (!fp) return nullptr;
    try {
        return fp->keep(fp->control.OpenFailure());
    } catch (...) {
        return nullptr;
    }
}
int32_t korvel_fp_close(korvel_fp* fp) { return run(fp, {}, [](FiscalPrinterControl& c) { return c.Close(); }); }
int32_t korvel_fp_claim_device(korvel_fp* fp, int32_t timeout) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.ClaimDevice(timeout); });
}
int32_t korvel_fp_release_device(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.ReleaseDevice(); });
}
int32_t korvel_fp_set_device_enabled(korvel_fp* fp, int enabled) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.SetDeviceEnabled(flag(enabled)); });
}
int32_t korvel_fp_check_health(korvel_fp* fp, int32_t level) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.CheckHealth(level); });
}
int32_t korvel_fp_clear_output(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.ClearOutput(); });
}
int32_t korvel_fp_direct_io(korvel_fp* fp, int32_t command, int32_t* data, const char** text) {
    return run(fp, {data, text}, [&](FiscalPrinterControl& c) {
        return give_text(fp, text, read(text), [&](std::string& value) { return c.DirectIO(command, *data, value); });
    });
}

int32_t korvel_fp_begin_fiscal_receipt(korvel_fp* fp, int print_header) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.BeginFiscalReceipt(flag(print_header)); });
}
int32_t korvel_fp_print_rec_item(korvel_fp* fp, const char* description, int64_t price, int32_t quantity,
                                 int32_t vat_info, int64_t unit_price, const char* unit_name) {
    return run(fp, {description, unit_name}, [&](FiscalPrinterControl& c) {
        return c.PrintRecItem(description, price, quantity, vat_info, unit_price, unit_name);
    });
}
int32_t korvel_fp_print_rec_item_void(korvel_fp* fp, const char* description, int64_t price, int32_t quantity,
                                      int32_t vat_info, int64_t unit_price, const char* unit_name) {
    return run(fp, {description, unit_name}, [&](FiscalPrinterControl& c) {
        return c.PrintRecItemVoid(description, price, quantity, vat_info, unit_price, unit_name);
    });
}
int32_t korvel_fp_print_rec_item_adjustment(korvel_fp* fp, int32_t adjustment_type, const char* description,
                                            int64_t amount, int32_t vat_info) {
    return run(fp, {description}, [&](FiscalPrinterControl& c) {
        return c.PrintRecItemAdjustment(adjustment_type, description, amount, vat_info);
    });
}
int32_t korvel_fp_print_rec_item_adjustment_void(korvel_fp* fp, int32_t adjustment_type, const char* description,
                                                 int64_t amount, int32_t vat_info) {
    return run(fp, {description}, [&](FiscalPrinterControl& c) {
        return c.PrintRecItemAdjustmentVoid(adjustment_type, description, amount, vat_info);
    });
}
int32_t korvel_fp_print_rec_void_item(korvel_fp* fp, const char* description, int64_t amount, int32_t quantity,
                                      int32_t adjustment_type, int64_t adjustment, int32_t vat_info) {
    return run(fp, {description}, [&](FiscalPrinterControl& c) {
        return c.PrintRecVoidItem(description, amount, quantity, adjustment_type, adjustment, vat_info);
    });
}
int32_t korvel_fp_print_rec_refund(korvel_fp* fp, const char* description, int64_t amount, int32_t vat_info) {
    return run(fp, {description}, [&](FiscalPrinterControl& c) { return c.PrintRecRefund(description, amount, vat_info); });
}
int32_t korvel_fp_print_rec_refund_void(korvel_fp* fp, const char* description, int64_t amount, int32_t vat_info) {
    return run(fp, {description},
               [&](FiscalPrinterControl& c) { return c.PrintRecRefundVoid(description, amount, vat_info); });
}
int32_t korvel_fp_print_rec_item_refund(korvel_fp* fp, const char* description, int64_t amount, int32_t quantity,
                                        int32_t vat_info, int64_t unit_amount, const char* unit_name) {
    return run(fp, {description, unit_name}, [&](FiscalPrinterControl& c) {
        return c.PrintRecItemRefund(description, amount, quantity, vat_info, unit_amount, unit_name);
    });
}
int32_t korvel_fp_print_rec_item_refund_void(korvel_fp* fp, const char* description, int64_t amount,
                                             int32_t quantity, int32_t vat_info, int64_t unit_amount,
                                             const char* unit_name) {
    return run(fp, {description, unit_name}, [&](FiscalPrinterControl& c) {
        return c.PrintRecItemRefundVoid(description, amount, quantity, vat_info, unit_amount, unit_name);
    });
}
int32_t korvel_fp_print_rec_item_fuel(korvel_fp* fp, const char* description, int64_t price, int32_t quantity,
                                      int32_t vat_info, int64_t unit_price, const char* unit_name,
                                      int64_t special_tax, const char* special_tax_name) {
    return run(fp, {description, unit_name, special_tax_name}, [&](FiscalPrinterControl& c) {
        return c.PrintRecItemFuel(description, price, quantity, vat_info, unit_price, unit_name, special_tax,
                                  special_tax_name);
    });
}
int32_t korvel_fp_print_rec_item_fuel_void(korvel_fp* fp, const char* description, int64_t price, int32_t vat_info,
                                           int64_t special_tax) {
    return run(fp, {description}, [&](FiscalPrinterControl& c) {
        return c.PrintRecItemFuelVoid(description, price, vat_info, special_tax);
    });
}
int32_t korvel_fp_print_rec_package_adjustment(korvel_fp* fp, int32_t adjustment_type, const char* description,
                                               const char* vat_adjustment) {
    return run(fp, {description, vat_adjustment}, [&](FiscalPrinterControl& c) {
        return c.PrintRecPackageAdjustment(adjustment_type, description, vat_adjustment);
    });
}
int32_t korvel_fp_print_rec_package_adjust_void(korvel_fp* fp, int32_t adjustment_type, const char* vat_adjustment) {
    return run(fp, {vat_adjustment},
               [&](FiscalPrinterControl& c) { return c.PrintRecPackageAdjustVoid(adjustment_type, vat_adjustment); });
}
int32_t korvel_fp_print_rec_message(korvel_fp* fp, const char* message) {
    return run(fp, {message}, [&](FiscalPrinterControl& c) { return c.PrintRecMessage(message); });
}
int32_t korvel_fp_print_rec_not_paid(korvel_fp* fp, const char* description, int64_t amount) {
    return run(fp, {description}, [&](FiscalPrinterControl& c) { return c.PrintRecNotPaid(description, amount); });
}
int32_t korvel_fp_print_rec_subtotal(korvel_fp* fp, int64_t amount) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.PrintRecSubtotal(amount); });
}
int32_t korvel_fp_print_rec_subtotal_adjustment(korvel_fp* fp, int32_t adjustment_type, const char* description,
                                                int64_t amount) {
    return run(fp, {description}, [&](FiscalPrinterControl& c) {
        return c.PrintRecSubtotalAdjustment(adjustment_type, description, amount);
    });
}
int32_t korvel_fp_print_rec_subtotal_adjust_void(korvel_fp* fp, int32_t adjustment_type, int64_t amount) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.PrintRecSubtotalAdjustVoid(adjustment_type, amount); });
}
int32_t korvel_fp_print_rec_total(korvel_fp* fp, int64_t total, int64_t payment, const char* description) {
    return run(fp, {description}, [&](FiscalPrinterControl& c) { return c.PrintRecTotal(total, payment, description); });
}
int32_t korvel_fp_print_rec_void(korvel_fp* fp, const char* description) {
    return run(fp, {description}, [&](FiscalPrinterControl& c) { return c.PrintRecVoid(description); });
}
int32_t korvel_fp_print_rec_tax_id(korvel_fp* fp, const char* tax_id) {
    return run(fp, {tax_id}, [&](FiscalPrinterControl& c) { return c.PrintRecTaxID(tax_id); });
}
int32_t korvel_fp_print_rec_cash(korvel_fp* fp, int64_t amount) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.PrintRecCash(amount); });
}
int32_t korvel_fp_end_fiscal_receipt(korvel_fp* fp, int print_header) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.EndFiscalReceipt(flag(print_header)); });
}
int32_t korvel_fp_print_duplicate_receipt(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.PrintDuplicateReceipt(); });
}

int32_t korvel_fp_begin_non_fiscal(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.BeginNonFiscal(); });
}
int32_t korvel_fp_print_normal(korvel_fp* fp, int32_t station, const char* data) {
    return run(fp, {data}, [&](FiscalPrinterControl& c) { return c.PrintNormal(station, data); });
}
int32_t korvel_fp_end_non_fiscal(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.EndNonFiscal(); });
}
int32_t korvel_fp_begin_fiscal_document(korvel_fp* fp, int32_t document_amount) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.BeginFiscalDocument(document_amount); });
}
int32_t korvel_fp_print_fiscal_document_line(korvel_fp* fp, const char* document_line) {
    return run(fp, {document_line}, [&](FiscalPrinterControl& c) { return c.PrintFiscalDocumentLine(document_line); });
}
int32_t korvel_fp_end_fiscal_document(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.EndFiscalDocument(); });
}
int32_t korvel_fp_begin_fixed_output(korvel_fp* fp, int32_t station, int32_t document_type) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.BeginFixedOutput(station, document_type); });
}
int32_t korvel_fp_print_fixed_output(korvel_fp* fp, int32_t document_type, int32_t line_number, const char* data) {
    return run(fp, {data}, [&](FiscalPrinterControl& c) { return c.PrintFixedOutput(document_type, line_number, data); });
}
int32_t korvel_fp_end_fixed_output(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.EndFixedOutput(); });
}
int32_t korvel_fp_begin_item_list(korvel_fp* fp, int32_t vat_id) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.BeginItemList(vat_id); });
}
int32_t korvel_fp_verify_item(korvel_fp* fp, const char* item_name, int32_t vat_id) {
    return run(fp, {item_name}, [&](FiscalPrinterControl& c) { return c.VerifyItem(item_name, vat_id); });
}
int32_t korvel_fp_end_item_list(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.EndItemList(); });
}
int32_t korvel_fp_begin_insertion(korvel_fp* fp, int32_t timeout) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.BeginInsertion(timeout); });
}
int32_t korvel_fp_end_insertion(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.EndInsertion(); });
}
int32_t korvel_fp_begin_removal(korvel_fp* fp, int32_t timeout) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.BeginRemoval(timeout); });
}
int32_t korvel_fp_end_removal(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.EndRemoval(); });
}
int32_t korvel_fp_begin_training(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.BeginTraining(); });
}
int32_t korvel_fp_end_training(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.EndTraining(); });
}

int32_t korvel_fp_print_x_report(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.PrintXReport(); });
}
int32_t korvel_fp_print_z_report(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.PrintZReport(); });
}
int32_t korvel_fp_print_report(korvel_fp* fp, int32_t report_type, const char* start_num, const char* end_num) {
    return run(fp, {start_num, end_num},
               [&](FiscalPrinterControl& c) { return c.PrintReport(report_type, start_num, end_num); });
}
int32_t korvel_fp_print_periodic_totals_report(korvel_fp* fp, const char* date1, const char* date2) {
    return run(fp, {date1, date2}, [&](FiscalPrinterControl& c) { return c.PrintPeriodicTotalsReport(date1, date2); });
}
int32_t korvel_fp_print_power_loss_report(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.PrintPowerLossReport(); });
}

int32_t korvel_fp_set_date(korvel_fp* fp, const char* date) {
    return run(fp, {date}, [&](FiscalPrinterControl& c) { return c.SetDate(date); });
}
int32_t korvel_fp_get_date(korvel_fp* fp, const char** date) {
    return run(fp, {date}, [&](FiscalPrinterControl& c) {
        return give_text(fp, date, {}, [&](std::string& value) { return c.GetDate(value); });
    });
}
int32_t korvel_fp_set_header_line(korvel_fp* fp, int32_t line_number, const char* text, int double_width) {
    return run(fp, {text}, [&](FiscalPrinterControl& c) { return c.SetHeaderLine(line_number, text, flag(double_width)); });
}
int32_t korvel_fp_set_trailer_line(korvel_fp* fp, int32_t line_number, const char* text, int double_width) {
    return run(fp, {text},
               [&](FiscalPrinterControl& c) { return c.SetTrailerLine(line_number, text, flag(double_width)); });
}
int32_t korvel_fp_set_pos_id(korvel_fp* fp, const char* pos_id, const char* cashier_id) {
    return run(fp, {pos_id, cashier_id}, [&](FiscalPrinterControl& c) { return c.SetPOSID(pos_id, cashier_id); });
}
int32_t korvel_fp_set_store_fiscal_id(korvel_fp* fp, const char* id) {
    return run(fp, {id}, [&](FiscalPrinterControl& c) { return c.SetStoreFiscalID(id); });
}
int32_t korvel_fp_set_vat_value(korvel_fp* fp, int32_t vat_id, const char* vat_value) {
    return run(fp, {vat_value}, [&](FiscalPrinterControl& c) { return c.SetVatValue(vat_id, vat_value); });
}
int32_t korvel_fp_set_vat_table(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.SetVatTable(); });
}
int32_t korvel_fp_get_vat_entry(korvel_fp* fp, int32_t vat_id, int32_t opt_args, int32_t* vat_rate) {
    return run(fp, {vat_rate}, [&](FiscalPrinterControl& c) {
        *vat_rate = 0;
        return c.GetVatEntry(vat_id, opt_args, *vat_rate);
    });
}
int32_t korvel_fp_get_data(korvel_fp* fp, int32_t data_item, int32_t* opt_args, const char** data) {
    return run(fp, {opt_args, data}, [&](FiscalPrinterControl& c) {
        return give_text(fp, data, {}, [&](std::string& value) { return c.GetData(data_item, *opt_args, value); });
    });
}
int32_t korvel_fp_get_totalizer(korvel_fp* fp, int32_t vat_id, int32_t opt_args, const char** data) {
    return run(fp, {data}, [&](FiscalPrinterControl& c) {
        return give_text(fp, data, {}, [&](std::string& value) { return c.GetTotalizer(vat_id, opt_args, value); });
    });
}
int32_t korvel_fp_set_currency(korvel_fp* fp, int32_t new_currency) {
    return run(fp, {}, [&](FiscalPrinterControl& c) { return c.SetCurrency(new_currency); });
}
int32_t korvel_fp_clear_error(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.ClearError(); });
}
int32_t korvel_fp_reset_printer(korvel_fp* fp) {
    return run(fp, {}, [](FiscalPrinterControl& c) { return c.ResetPrinter(); });
}

int32_t korvel_fp_reset_statistics(korvel_fp* fp, const char* statistics_buffer) {
    return run(fp, {statistics_buffer}, [&](FiscalPrinterControl& c) { return c.ResetStatistics(statistics_buffer); });
}
int32_t korvel_fp_retrieve_statistics(korvel_fp* fp, const char** statistics_buffer) {
    return run(fp, {statistics_buffer}, [&](FiscalPrinterControl& c) {
        return give_text(fp, statistics_buffer, read(statistics_buffer),
                         [&](std::string& value) { return c.RetrieveStatistics(value); });
    });
}
int32_t korvel_fp_update_statistics(korvel_fp* fp, const char* statistics_buffer) {
    return run(fp, {statistics_buffer}, [&](FiscalPrinterControl& c) { return c.UpdateStatistics(statistics_buffer); });
}
int32_t korvel_fp_compare_firmware_version(korvel_fp* fp, const char* firmware_file_name, int32_t* result) {
    return run(fp, {firmware_file_name, result}, [&](FiscalPrinterControl& c) {
        *result = 0;
        return c.CompareFirmwareVersion(firmware_file_name, *result);
    });
}
int32_t korvel_fp_update_firmware(korvel_fp* fp, const char* firmware_file_name) {
    return run(fp, {firmware_file_name}, [&](FiscalPrinterControl& c) { return c.UpdateFirmware(firmware_file_name); });
}

int32_t korvel_fp_get_number(korvel_fp* fp, const char* name) {
    return run(fp, {name}, [&](FiscalPrinterControl& c) { return c.GetNumber(name); });
}
const char* korvel_fp_get_text(korvel_fp* fp, const char* name) {
    if (!fp || !name) return nullptr;
    try {
        return fp->keep(fp->control.GetText(name));
    } catch (...) {
        return nullptr;
    }
}
int32_t korvel_fp_set_number(korvel_fp* fp, const char* name, int32_t value) {
    return run(fp, {name}, [&](FiscalPrinterControl& c) { return c.SetNumber(name, value); });
}
int32_t korvel_fp_set_text(korvel_fp* fp, const char* name, const char* value) {
    return run(fp, {name, value}, [&](FiscalPrinterControl& c) { return c.SetText(name, value); });
}

}  // extern "C"
