// Written by korvel_opos_public_interface from the interface table (platform/opos/fiscal_printer_member_rows.h);
// change the table, then build the target korvel_opos_public_interface_write.
#include "c_call.h"
#include "korvel/opos/fiscal_printer.h"

using korvel::opos::CCall;
using korvel::opos::FiscalPrinterControl;

extern "C" {

// The pattern of the calls that take plain numbers: the lambda names the control's method, and run
// calls it only when fp is not NULL. A NULL fp gives OPOS_E_ILLEGAL with no last error, as there
// is no control to keep one. level goes on unchecked.
int32_t korvel_fp_check_health(korvel_fp *fp, int32_t level) {
    CCall call(fp);
    // Capturing by reference holds because run calls the lambda before it returns; a call put off
    // until later would read parameters that are gone.
    auto method = [&](FiscalPrinterControl& c) { return c.CheckHealth(level); };
    return call.run(method);
}

// timeout goes on as it is, negative values included; in OPOS it counts milliseconds, and -1 waits
// without limit.
int32_t korvel_fp_claim_device(korvel_fp *fp, int32_t timeout) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.ClaimDevice(timeout); };
    return call.run(method);
}

int32_t korvel_fp_clear_output(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.ClearOutput(); };
    return call.run(method);
}

// Closes the control but does not free the korvel_fp that holds it, so closing is not the same as
// destroying the handle.
int32_t korvel_fp_close(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.Close(); };
    return call.run(method);
}

// data is read and overwritten in place, while the text is split in two: a const char * cannot
// carry a new text back, so the answer comes through text_out.
int32_t korvel_fp_direct_io(korvel_fp *fp, int32_t command, int32_t *data, const char *text,
                            char **text_out) {
    CCall call(fp);
    // need only notes a missing pointer; the refusal comes in run. The first one noted is kept, so
    // with data and text both NULL the last error says "data is NULL".
    call.need("data", data);
    call.need("text", text);
    call.need("text_out", text_out);
    // Holds the text on its way in and on its way out. It lives outside the lambda because run
    // copies it to the caller after the method has returned.
    std::string text_text;
    // The text is copied here and not at the declaration, because only inside run is it known not
    // to be NULL, and a std::bad_alloc from the copy becomes OPOS_E_FAILURE instead of leaving a C
    // function.
    auto method = [&](FiscalPrinterControl& c) { text_text = text; return c.DirectIO(command, *data,
                                                                                     text_text); };
    // run sets *text_out to NULL first and fills it whenever the method returns, even with an
    // error code, so the caller has a text to free then too. After a refusal or an exception it
    // stays NULL.
    return call.run(method, {{text_out, &text_text}});
}

int32_t korvel_fp_release_device(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.ReleaseDevice(); };
    return call.run(method);
}

// The amount is 32 bits wide, unlike the int64_t amounts of the receipt calls. A C caller that
// passes a wider variable has it narrowed without an error, so values above 2147483647 do not get
// through.
int32_t korvel_fp_begin_fiscal_document(korvel_fp *fp, int32_t document_amount) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.BeginFiscalDocument(document_amount); };
    return call.run(method);
}

int32_t korvel_fp_begin_fiscal_receipt(korvel_fp *fp, int print_header) {
    CCall call(fp);
    // The C interface has int for a yes or no; comparing with 0 makes 1, 2 and -1 all mean true.
    auto method = [&](FiscalPrinterControl& c) { return c.BeginFiscalReceipt(print_header != 0); };
    return call.run(method);
}

// Both numbers are int32_t, so swapping station and document_type compiles.
// korvel_fp_print_fixed_output starts with the document type instead.
int32_t korvel_fp_begin_fixed_output(korvel_fp *fp, int32_t station, int32_t document_type) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.BeginFixedOutput(station, document_type); };
    return call.run(method);
}

// In OPOS an insertion begun here is finished with EndInsertion, and a removal likewise with
// EndRemoval; both Begin calls take a timeout, the End calls none.
int32_t korvel_fp_begin_insertion(korvel_fp *fp, int32_t timeout) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.BeginInsertion(timeout); };
    return call.run(method);
}

// The list is begun for one VAT id, yet korvel_fp_verify_item takes a vat_id of its own; the two
// are not compared here.
int32_t korvel_fp_begin_item_list(korvel_fp *fp, int32_t vat_id) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.BeginItemList(vat_id); };
    return call.run(method);
}

int32_t korvel_fp_begin_non_fiscal(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.BeginNonFiscal(); };
    return call.run(method);
}

int32_t korvel_fp_begin_removal(korvel_fp *fp, int32_t timeout) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.BeginRemoval(timeout); };
    return call.run(method);
}

int32_t korvel_fp_begin_training(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.BeginTraining(); };
    return call.run(method);
}

int32_t korvel_fp_clear_error(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.ClearError(); };
    return call.run(method);
}

// No note is kept here of what was begun, so an End call without its Begin still reaches the
// control and gets its answer there.
int32_t korvel_fp_end_fiscal_document(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.EndFiscalDocument(); };
    return call.run(method);
}

// A flag of its own: what korvel_fp_begin_fiscal_receipt was given for print_header is not
// remembered.
int32_t korvel_fp_end_fiscal_receipt(korvel_fp *fp, int print_header) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.EndFiscalReceipt(print_header != 0); };
    return call.run(method);
}

int32_t korvel_fp_end_fixed_output(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.EndFixedOutput(); };
    return call.run(method);
}

int32_t korvel_fp_end_insertion(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.EndInsertion(); };
    return call.run(method);
}

int32_t korvel_fp_end_item_list(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.EndItemList(); };
    return call.run(method);
}

int32_t korvel_fp_end_non_fiscal(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.EndNonFiscal(); };
    return call.run(method);
}

int32_t korvel_fp_end_removal(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.EndRemoval(); };
    return call.run(method);
}

int32_t korvel_fp_end_training(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.EndTraining(); };
    return call.run(method);
}

// opt_args goes both ways: the control gets the caller's own number by reference and may change
// it, so a value meant for several calls should be set again before each.
int32_t korvel_fp_get_data(korvel_fp *fp, int32_t data_item, int32_t *opt_args, char **data) {
    CCall call(fp);
    // Required whatever data_item is, since the lambda dereferences it each time; a caller with no
    // argument to give still points it at a number.
    call.need("opt_args", opt_args);
    call.need("data", data);
    std::string data_text;
    auto method = [&](FiscalPrinterControl& c) { return c.GetData(data_item, *opt_args, data_text); };
    return call.run(method, {{data, &data_text}});
}

// On return *date is a new text to release with korvel_fp_free, or NULL if the call was refused or
// threw. An earlier text in the same variable is overwritten, not freed.
int32_t korvel_fp_get_date(korvel_fp *fp, char **date) {
    CCall call(fp);
    call.need("date", date);
    std::string date_text;
    auto method = [&](FiscalPrinterControl& c) { return c.GetDate(date_text); };
    return call.run(method, {{date, &date_text}});
}

// opt_args is passed by value here, unlike in korvel_fp_get_data, so nothing comes back through
// it.
int32_t korvel_fp_get_totalizer(korvel_fp *fp, int32_t vat_id, int32_t opt_args, char **data) {
    CCall call(fp);
    call.need("data", data);
    std::string data_text;
    auto method = [&](FiscalPrinterControl& c) { return c.GetTotalizer(vat_id, opt_args, data_text); };
    return call.run(method, {{data, &data_text}});
}

// Only the texts listed as outputs are reset by run. If the call is refused before the method
// runs, *vat_rate keeps whatever it held, so the return code has to be looked at first.
int32_t korvel_fp_get_vat_entry(korvel_fp *fp, int32_t vat_id, int32_t opt_args, int32_t *vat_rate) {
    CCall call(fp);
    call.need("vat_rate", vat_rate);
    auto method = [&](FiscalPrinterControl& c) { return c.GetVatEntry(vat_id, opt_args, *vat_rate); };
    return call.run(method);
}

int32_t korvel_fp_print_duplicate_receipt(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintDuplicateReceipt(); };
    return call.run(method);
}

int32_t korvel_fp_print_fiscal_document_line(korvel_fp *fp, const char *document_line) {
    CCall call(fp);
    call.need("document_line", document_line);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintFiscalDocumentLine(document_line); };
    return call.run(method);
}

// The three values say which document, which line of it and what to put there. line_number is not
// checked against any range here.
int32_t korvel_fp_print_fixed_output(korvel_fp *fp, int32_t document_type, int32_t line_number,
                                     const char *data) {
    CCall call(fp);
    call.need("data", data);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintFixedOutput(document_type, line_number,
                                                                           data); };
    return call.run(method);
}

// A const char * ends at its first zero byte, so data that contains one arrives cut short at that
// point.
int32_t korvel_fp_print_normal(korvel_fp *fp, int32_t station, const char *data) {
    CCall call(fp);
    call.need("data", data);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintNormal(station, data); };
    return call.run(method);
}

// Both dates go on as text, neither parsed nor compared, so a reversed range is not noticed here.
// If both are NULL, the last error names date1.
int32_t korvel_fp_print_periodic_totals_report(korvel_fp *fp, const char *date1, const char *date2) {
    CCall call(fp);
    call.need("date1", date1);
    call.need("date2", date2);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintPeriodicTotalsReport(date1, date2); };
    return call.run(method);
}

int32_t korvel_fp_print_power_loss_report(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintPowerLossReport(); };
    return call.run(method);
}

// price and unit_price are both int64_t, with two int32_t values between them; arguments in the
// wrong order still compile. No sum is worked out here, so price is not checked against quantity
// and unit_price.
int32_t korvel_fp_print_rec_item(korvel_fp *fp, const char *description, int64_t price, int32_t quantity,
                                 int32_t vat_info, int64_t unit_price, const char *unit_name) {
    CCall call(fp);
    call.need("description", description);
    // Required even for an item without a unit: such a caller passes an empty text, as NULL
    // refuses the whole item.
    call.need("unit_name", unit_name);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecItem(description, price, quantity, vat_info,
                                                                       unit_price, unit_name); };
    return call.run(method);
}

// The type comes before the description here, whereas the item calls start with the description.
// The sign and size of amount are left to the control.
int32_t korvel_fp_print_rec_item_adjustment(korvel_fp *fp, int32_t adjustment_type, const char *description,
                                            int64_t amount, int32_t vat_info) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecItemAdjustment(adjustment_type, description,
                                                                                 amount, vat_info); };
    return call.run(method);
}

int32_t korvel_fp_print_rec_message(korvel_fp *fp, const char *message) {
    CCall call(fp);
    call.need("message", message);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecMessage(message); };
    return call.run(method);
}

int32_t korvel_fp_print_rec_not_paid(korvel_fp *fp, const char *description, int64_t amount) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecNotPaid(description, amount); };
    return call.run(method);
}

int32_t korvel_fp_print_rec_refund(korvel_fp *fp, const char *description, int64_t amount, int32_t vat_info) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecRefund(description, amount, vat_info); };
    return call.run(method);
}

// The caller supplies the subtotal; nothing here adds up the items printed before it.
int32_t korvel_fp_print_rec_subtotal(korvel_fp *fp, int64_t amount) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecSubtotal(amount); };
    return call.run(method);
}

// Has no vat_info, unlike the adjustment of a single item, because it applies to the subtotal.
int32_t korvel_fp_print_rec_subtotal_adjustment(korvel_fp *fp, int32_t adjustment_type,
                                                const char *description, int64_t amount) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecSubtotalAdjustment(adjustment_type,
                                                                                     description, amount); };
    return call.run(method);
}

// total comes before payment and both are int64_t, so for a total of 1500 paid with 2000 the order
// 1500, 2000 matters and a swap goes unnoticed by the compiler.
int32_t korvel_fp_print_rec_total(korvel_fp *fp, int64_t total, int64_t payment, const char *description) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecTotal(total, payment, description); };
    return call.run(method);
}

// Takes no item values because in OPOS it voids the receipt as a whole; single items are voided by
// the calls that repeat the item's values.
int32_t korvel_fp_print_rec_void(korvel_fp *fp, const char *description) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecVoid(description); };
    return call.run(method);
}

// After quantity comes adjustment_type here but vat_info in korvel_fp_print_rec_item_void, both
// int32_t, so arguments cannot be carried over from one call to the other by position.
int32_t korvel_fp_print_rec_void_item(korvel_fp *fp, const char *description, int64_t amount,
                                      int32_t quantity, int32_t adjustment_type, int64_t adjustment,
                                      int32_t vat_info) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecVoidItem(description, amount, quantity,
                                                                           adjustment_type, adjustment,
                                                                           vat_info); };
    return call.run(method);
}

// The bounds are texts despite their names and are not turned into numbers, so "0012" keeps its
// zeros.
int32_t korvel_fp_print_report(korvel_fp *fp, int32_t report_type, const char *start_num,
                               const char *end_num) {
    CCall call(fp);
    call.need("start_num", start_num);
    call.need("end_num", end_num);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintReport(report_type, start_num, end_num); };
    return call.run(method);
}

int32_t korvel_fp_print_x_report(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintXReport(); };
    return call.run(method);
}

// On fiscal printers a Z report closes the day, while an X report only reads it out. No
// confirmation or guard against a second call is added here.
int32_t korvel_fp_print_z_report(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintZReport(); };
    return call.run(method);
}

int32_t korvel_fp_reset_printer(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.ResetPrinter(); };
    return call.run(method);
}

// The text is handed on as written; its format is not checked here. NULL is refused, an empty text
// is not.
int32_t korvel_fp_set_date(korvel_fp *fp, const char *date) {
    CCall call(fp);
    call.need("date", date);
    auto method = [&](FiscalPrinterControl& c) { return c.SetDate(date); };
    return call.run(method);
}

// line_number is not compared here with the number of header lines the printer has, and any
// double_width other than 0 counts as true.
int32_t korvel_fp_set_header_line(korvel_fp *fp, int32_t line_number, const char *text, int double_width) {
    CCall call(fp);
    call.need("text", text);
    auto method = [&](FiscalPrinterControl& c) { return c.SetHeaderLine(line_number, text,
                                                                        double_width != 0); };
    return call.run(method);
}

// The function's name is not what snake_case makes of SetPOSID: the run of capitals has no break
// in it, which gives set_posid. A name like this has to come from the row's c_name.
int32_t korvel_fp_set_pos_id(korvel_fp *fp, const char *pos_id, const char *cashier_id) {
    CCall call(fp);
    call.need("pos_id", pos_id);
    call.need("cashier_id", cashier_id);
    auto method = [&](FiscalPrinterControl& c) { return c.SetPOSID(pos_id, cashier_id); };
    return call.run(method);
}

int32_t korvel_fp_set_store_fiscal_id(korvel_fp *fp, const char *id) {
    CCall call(fp);
    call.need("id", id);
    auto method = [&](FiscalPrinterControl& c) { return c.SetStoreFiscalID(id); };
    return call.run(method);
}

int32_t korvel_fp_set_trailer_line(korvel_fp *fp, int32_t line_number, const char *text, int double_width) {
    CCall call(fp);
    call.need("text", text);
    auto method = [&](FiscalPrinterControl& c) { return c.SetTrailerLine(line_number, text,
                                                                         double_width != 0); };
    return call.run(method);
}

// Takes no values: in OPOS, korvel_fp_set_vat_value is called first for each entry, and this call
// then sends the finished table to the printer.
int32_t korvel_fp_set_vat_table(korvel_fp *fp) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.SetVatTable(); };
    return call.run(method);
}

// The value is a text, whereas korvel_fp_get_vat_entry gives the rate back as an int32_t, so the
// two cannot be compared without a conversion.
int32_t korvel_fp_set_vat_value(korvel_fp *fp, int32_t vat_id, const char *vat_value) {
    CCall call(fp);
    call.need("vat_value", vat_value);
    auto method = [&](FiscalPrinterControl& c) { return c.SetVatValue(vat_id, vat_value); };
    return call.run(method);
}

// In OPOS this belongs between BeginItemList and EndItemList. The order is not checked here.
int32_t korvel_fp_verify_item(korvel_fp *fp, const char *item_name, int32_t vat_id) {
    CCall call(fp);
    call.need("item_name", item_name);
    auto method = [&](FiscalPrinterControl& c) { return c.VerifyItem(item_name, vat_id); };
    return call.run(method);
}

int32_t korvel_fp_print_rec_cash(korvel_fp *fp, int64_t amount) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecCash(amount); };
    return call.run(method);
}

// Adds a special tax and its name to the parameters of korvel_fp_print_rec_item. The name is
// required as well, so a caller without such a tax still passes a text.
int32_t korvel_fp_print_rec_item_fuel(korvel_fp *fp, const char *description, int64_t price, int32_t quantity,
                                      int32_t vat_info, int64_t unit_price, const char *unit_name,
                                      int64_t special_tax, const char *special_tax_name) {
    CCall call(fp);
    call.need("description", description);
    call.need("unit_name", unit_name);
    call.need("special_tax_name", special_tax_name);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecItemFuel(description, price, quantity,
                                                                           vat_info, unit_price, unit_name,
                                                                           special_tax, special_tax_name); };
    return call.run(method);
}

// Identifies the fuel item by fewer values than were printed: quantity, unit price and both names
// are left out, but the special tax has to be given again.
int32_t korvel_fp_print_rec_item_fuel_void(korvel_fp *fp, const char *description, int64_t price,
                                           int32_t vat_info, int64_t special_tax) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecItemFuelVoid(description, price, vat_info,
                                                                               special_tax); };
    return call.run(method);
}

// The VAT adjustments come as one text, not as an amount and a VAT id; it is passed on without
// being taken apart.
int32_t korvel_fp_print_rec_package_adjustment(korvel_fp *fp, int32_t adjustment_type,
                                               const char *description, const char *vat_adjustment) {
    CCall call(fp);
    call.need("description", description);
    call.need("vat_adjustment", vat_adjustment);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecPackageAdjustment(adjustment_type,
                                                                                    description,
                                                                                    vat_adjustment); };
    return call.run(method);
}

// The C names follow the methods' own, so this one ends in adjust_void, while the item call ends
// in adjustment_void.
int32_t korvel_fp_print_rec_package_adjust_void(korvel_fp *fp, int32_t adjustment_type,
                                                const char *vat_adjustment) {
    CCall call(fp);
    call.need("vat_adjustment", vat_adjustment);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecPackageAdjustVoid(adjustment_type,
                                                                                    vat_adjustment); };
    return call.run(method);
}

int32_t korvel_fp_print_rec_refund_void(korvel_fp *fp, const char *description, int64_t amount,
                                        int32_t vat_info) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecRefundVoid(description, amount,
                                                                             vat_info); };
    return call.run(method);
}

// With no pointers besides fp there is nothing for need to note; type and amount are all that
// tells the control which adjustment is meant.
int32_t korvel_fp_print_rec_subtotal_adjust_void(korvel_fp *fp, int32_t adjustment_type, int64_t amount) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecSubtotalAdjustVoid(adjustment_type,
                                                                                     amount); };
    return call.run(method);
}

// Kept as text throughout, so leading zeros and letters in the id survive.
int32_t korvel_fp_print_rec_tax_id(korvel_fp *fp, const char *tax_id) {
    CCall call(fp);
    call.need("tax_id", tax_id);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecTaxID(tax_id); };
    return call.run(method);
}

int32_t korvel_fp_set_currency(korvel_fp *fp, int32_t new_currency) {
    CCall call(fp);
    auto method = [&](FiscalPrinterControl& c) { return c.SetCurrency(new_currency); };
    return call.run(method);
}

// The buffer is input only, despite its name: nothing is written back to it, and no text is left
// for the caller to free.
int32_t korvel_fp_reset_statistics(korvel_fp *fp, const char *statistics_buffer) {
    CCall call(fp);
    call.need("statistics_buffer", statistics_buffer);
    auto method = [&](FiscalPrinterControl& c) { return c.ResetStatistics(statistics_buffer); };
    return call.run(method);
}

// Called with the same variable for both, as (fp, s, &s), it still reads the old text, because the
// pointer was passed by value. But s is then overwritten, so a text from the heap needs a second
// pointer to be freed by.
int32_t korvel_fp_retrieve_statistics(korvel_fp *fp, const char *statistics_buffer,
                                      char **statistics_buffer_out) {
    CCall call(fp);
    call.need("statistics_buffer", statistics_buffer);
    call.need("statistics_buffer_out", statistics_buffer_out);
    std::string statistics_buffer_text;
    // The control gets a copy it can replace, so the caller's text stays as it was. The copy is
    // made inside the lambda for the NULL check and for std::bad_alloc, as in korvel_fp_direct_io.
    auto method = [&](FiscalPrinterControl& c) { statistics_buffer_text = statistics_buffer; return c.RetrieveStatistics(statistics_buffer_text); };
    return call.run(method, {{statistics_buffer_out, &statistics_buffer_text}});
}

int32_t korvel_fp_update_statistics(korvel_fp *fp, const char *statistics_buffer) {
    CCall call(fp);
    call.need("statistics_buffer", statistics_buffer);
    auto method = [&](FiscalPrinterControl& c) { return c.UpdateStatistics(statistics_buffer); };
    return call.run(method);
}

// Gives two answers: the return code says how the call went, and *result receives what the
// comparison found. *result is not preset, so after a refused call it still holds the old number.
int32_t korvel_fp_compare_firmware_version(korvel_fp *fp, const char *firmware_file_name, int32_t *result) {
    CCall call(fp);
    call.need("firmware_file_name", firmware_file_name);
    call.need("result", result);
    auto method = [&](FiscalPrinterControl& c) { return c.CompareFirmwareVersion(firmware_file_name,
                                                                                 *result); };
    return call.run(method);
}

// Only the name is passed on; whether the file exists is not looked at here.
int32_t korvel_fp_update_firmware(korvel_fp *fp, const char *firmware_file_name) {
    CCall call(fp);
    call.need("firmware_file_name", firmware_file_name);
    auto method = [&](FiscalPrinterControl& c) { return c.UpdateFirmware(firmware_file_name); };
    return call.run(method);
}

// Takes the same parameters in the same order as korvel_fp_print_rec_item_adjustment. Nothing here
// remembers that call, so the caller has to keep the values and give them again.
int32_t korvel_fp_print_rec_item_adjustment_void(korvel_fp *fp, int32_t adjustment_type,
                                                 const char *description, int64_t amount, int32_t vat_info) {
    CCall call(fp);
    call.need("description", description);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecItemAdjustmentVoid(adjustment_type,
                                                                                     description, amount,
                                                                                     vat_info); };
    return call.run(method);
}

// The parameters match korvel_fp_print_rec_item one for one, so the stored arguments of a printed
// item can be reused to void it.
int32_t korvel_fp_print_rec_item_void(korvel_fp *fp, const char *description, int64_t price, int32_t quantity,
                                      int32_t vat_info, int64_t unit_price, const char *unit_name) {
    CCall call(fp);
    call.need("description", description);
    call.need("unit_name", unit_name);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecItemVoid(description, price, quantity,
                                                                           vat_info, unit_price,
                                                                           unit_name); };
    return call.run(method);
}

// The types and their order are those of korvel_fp_print_rec_item, with amount and unit_amount in
// place of price and unit_price. The plain korvel_fp_print_rec_refund has no quantity and no unit.
int32_t korvel_fp_print_rec_item_refund(korvel_fp *fp, const char *description, int64_t amount,
                                        int32_t quantity, int32_t vat_info, int64_t unit_amount,
                                        const char *unit_name) {
    CCall call(fp);
    call.need("description", description);
    call.need("unit_name", unit_name);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecItemRefund(description, amount, quantity,
                                                                             vat_info, unit_amount,
                                                                             unit_name); };
    return call.run(method);
}

// Mirrors korvel_fp_print_rec_item_refund parameter for parameter. If both texts are NULL, the
// last error names description, which is noted first.
int32_t korvel_fp_print_rec_item_refund_void(korvel_fp *fp, const char *description, int64_t amount,
                                             int32_t quantity, int32_t vat_info, int64_t unit_amount,
                                             const char *unit_name) {
    CCall call(fp);
    call.need("description", description);
    call.need("unit_name", unit_name);
    auto method = [&](FiscalPrinterControl& c) { return c.PrintRecItemRefundVoid(description, amount,
                                                                                 quantity, vat_info,
                                                                                 unit_amount, unit_name); };
    return call.run(method);
}

}  // extern "C"
