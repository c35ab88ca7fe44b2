/*
 * The OPOS Fiscal Printer control object in plain C, for C programs and for the foreign-function
 * interface of any language (ctypes, P/Invoke, JNA). It is the same control object as the C++
 * class korvel::opos::FiscalPrinterControl (korvel/opos/fiscal_printer_control.h), in the same
 * library: link with `pkg-config --cflags --libs korvel-opos`.
 *
 * A handle (korvel_fp) is one control object: create it, open a device by name, claim and enable
 * it, call the methods, then close it and destroy the handle. Every function takes the handle
 * first and then the method's parameters in their order, and answers the OPOS result code:
 * 0 success, 101 not open, 103 not claimed, 105 not enabled, 106 illegal (a method the service
 * object does not offer, a NULL handle or NULL text, a text that is not UTF-8 or longer than
 * 65536 bytes), 111 failure, 114 the printer refused (see the property ResultCodeExtended).
 *
 * Types: a number is int32_t; an amount (currency) is int64_t in ten-thousandths (1.20 is 12000);
 * a quantity is int32_t in thousandths (2 is 2000); a Boolean is int (0 or 1); a text is
 * const char * in UTF-8. An output number is int32_t *; an output text is const char **, set to
 * a UTF-8 text that the handle owns and keeps until the next call on the same handle (copy it to
 * keep it). An in/out parameter is read on entry (a NULL text reads as empty) and replaced on
 * return the same way. Dates are the service object's text (ddmmyyyyhhmm).
 *
 * No C++ exception leaves these functions. The functions of one handle must not be called from
 * two threads at once; different handles are independent.
 */
#ifndef KORVEL_OPOS_FISCAL_PRINTER_H
#define KORVEL_OPOS_FISCAL_PRINTER_H

#include <stdint.h>

#if defined(__GNUC__)
#define KORVEL_FP_API __attribute__((visibility("default")))
#else
#define KORVEL_FP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct korvel_fp korvel_fp;

/* A new control object with no device open; NULL when memory is short. */
KORVEL_FP_API korvel_fp *korvel_fp_create(void);
/* Closes a device still open and frees the handle (NULL is ignored). */
KORVEL_FP_API void korvel_fp_destroy(korvel_fp *fp);

/* --- the device's life --- */

/* Opens the device of that name (109 no such device, 104 its service object is missing). */
KORVEL_FP_API int32_t korvel_fp_open(korvel_fp *fp, const char *device_name);
/* Why the last open failed, owned by the handle; "" after an open that worked, NULL for a NULL handle. */
KORVEL_FP_API const char *korvel_fp_open_failure(korvel_fp *fp);
/* Closes the device (also releases and disables it). */
KORVEL_FP_API int32_t korvel_fp_close(korvel_fp *fp);
/* Claims the device, exclusive across processes; timeout in milliseconds, -1 waits. */
KORVEL_FP_API int32_t korvel_fp_claim_device(korvel_fp *fp, int32_t timeout);
/* Gives up the claim. */
KORVEL_FP_API int32_t korvel_fp_release_device(korvel_fp *fp);
/* Enables (1) or disables (0) the claimed device; the ResultCode that follows. */
KORVEL_FP_API int32_t korvel_fp_set_device_enabled(korvel_fp *fp, int enabled);
/* Tests the printer: level 1 internal, 2 external, 3 interactive. */
KORVEL_FP_API int32_t korvel_fp_check_health(korvel_fp *fp, int32_t level);
/* 0 when this program holds the claim, 102 when another one does. */
KORVEL_FP_API int32_t korvel_fp_clear_output(korvel_fp *fp);
/* A printer command passed through; data and text are in/out. */
KORVEL_FP_API int32_t korvel_fp_direct_io(korvel_fp *fp, int32_t command, int32_t *data, const char **text);

/* --- fiscal receipts --- */

/* Opens a fiscal receipt (print_header 1: print the header lines now). */
KORVEL_FP_API int32_t korvel_fp_begin_fiscal_receipt(korvel_fp *fp, int print_header);
/* Sells an item: price and unit_price in ten-thousandths, quantity in thousandths, vat_info the tax group. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item(korvel_fp *fp, const char *description, int64_t price,
                                               int32_t quantity, int32_t vat_info, int64_t unit_price,
                                               const char *unit_name);
/* Voids an item sold before (the same arguments as its print_rec_item). */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_void(korvel_fp *fp, const char *description, int64_t price,
                                                    int32_t quantity, int32_t vat_info, int64_t unit_price,
                                                    const char *unit_name);
/* A discount or surcharge on the last item: type 1 amount discount, 2 amount surcharge, 3 percent
   discount, 4 percent surcharge; amount in ten-thousandths (or percent x 10000). */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_adjustment(korvel_fp *fp, int32_t adjustment_type,
                                                          const char *description, int64_t amount, int32_t vat_info);
/* Voids an item adjustment (the same arguments as its print_rec_item_adjustment). */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_adjustment_void(korvel_fp *fp, int32_t adjustment_type,
                                                               const char *description, int64_t amount,
                                                               int32_t vat_info);
/* Voids an item with its adjustment: amounts in ten-thousandths, quantity in thousandths. */
KORVEL_FP_API int32_t korvel_fp_print_rec_void_item(korvel_fp *fp, const char *description, int64_t amount,
                                                    int32_t quantity, int32_t adjustment_type, int64_t adjustment,
                                                    int32_t vat_info);
/* A refund line: amount in ten-thousandths, vat_info the tax group. */
KORVEL_FP_API int32_t korvel_fp_print_rec_refund(korvel_fp *fp, const char *description, int64_t amount,
                                                 int32_t vat_info);
/* Voids a refund line (the same arguments as its print_rec_refund). */
KORVEL_FP_API int32_t korvel_fp_print_rec_refund_void(korvel_fp *fp, const char *description, int64_t amount,
                                                      int32_t vat_info);
/* An item refund: amounts in ten-thousandths, quantity in thousandths. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_refund(korvel_fp *fp, const char *description, int64_t amount,
                                                      int32_t quantity, int32_t vat_info, int64_t unit_amount,
                                                      const char *unit_name);
/* Voids an item refund (the same arguments as its print_rec_item_refund). */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_refund_void(korvel_fp *fp, const char *description, int64_t amount,
                                                           int32_t quantity, int32_t vat_info, int64_t unit_amount,
                                                           const char *unit_name);
/* A fuel item with its special tax: amounts in ten-thousandths, quantity in thousandths. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_fuel(korvel_fp *fp, const char *description, int64_t price,
                                                    int32_t quantity, int32_t vat_info, int64_t unit_price,
                                                    const char *unit_name, int64_t special_tax,
                                                    const char *special_tax_name);
/* Voids a fuel item: price and special_tax in ten-thousandths. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_fuel_void(korvel_fp *fp, const char *description, int64_t price,
                                                         int32_t vat_info, int64_t special_tax);
/* A package adjustment: vat_adjustment the text "group,amount;..." of the adjustments. */
KORVEL_FP_API int32_t korvel_fp_print_rec_package_adjustment(korvel_fp *fp, int32_t adjustment_type,
                                                             const char *description, const char *vat_adjustment);
/* Voids a package adjustment. */
KORVEL_FP_API int32_t korvel_fp_print_rec_package_adjust_void(korvel_fp *fp, int32_t adjustment_type,
                                                              const char *vat_adjustment);
/* A text line inside the receipt. */
KORVEL_FP_API int32_t korvel_fp_print_rec_message(korvel_fp *fp, const char *message);
/* An amount not paid (ten-thousandths). */
KORVEL_FP_API int32_t korvel_fp_print_rec_not_paid(korvel_fp *fp, const char *description, int64_t amount);
/* Prints the subtotal; amount (ten-thousandths) is the application's, checked when CheckTotal is on. */
KORVEL_FP_API int32_t korvel_fp_print_rec_subtotal(korvel_fp *fp, int64_t amount);
/* A discount or surcharge on the subtotal (adjustment_type as print_rec_item_adjustment). */
KORVEL_FP_API int32_t korvel_fp_print_rec_subtotal_adjustment(korvel_fp *fp, int32_t adjustment_type,
                                                              const char *description, int64_t amount);
/* Voids a subtotal adjustment. */
KORVEL_FP_API int32_t korvel_fp_print_rec_subtotal_adjust_void(korvel_fp *fp, int32_t adjustment_type,
                                                               int64_t amount);
/* A payment: total and payment in ten-thousandths, description the payment form. */
KORVEL_FP_API int32_t korvel_fp_print_rec_total(korvel_fp *fp, int64_t total, int64_t payment,
                                                const char *description);
/* Cancels the open receipt with a text. */
KORVEL_FP_API int32_t korvel_fp_print_rec_void(korvel_fp *fp, const char *description);
/* Prints the customer's tax number on the receipt. */
KORVEL_FP_API int32_t korvel_fp_print_rec_tax_id(korvel_fp *fp, const char *tax_id);
/* Cash in or out of the drawer (ten-thousandths; FiscalReceiptType says which). */
KORVEL_FP_API int32_t korvel_fp_print_rec_cash(korvel_fp *fp, int64_t amount);
/* Closes the fiscal receipt (print_header 1: print the next receipt's header now). */
KORVEL_FP_API int32_t korvel_fp_end_fiscal_receipt(korvel_fp *fp, int print_header);
/* Prints a copy of the last receipt. */
KORVEL_FP_API int32_t korvel_fp_print_duplicate_receipt(korvel_fp *fp);

/* --- non-fiscal and other documents --- */

/* Opens a non-fiscal receipt. */
KORVEL_FP_API int32_t korvel_fp_begin_non_fiscal(korvel_fp *fp);
/* A line of the non-fiscal receipt on a station (2 receipt). */
KORVEL_FP_API int32_t korvel_fp_print_normal(korvel_fp *fp, int32_t station, const char *data);
/* Closes the non-fiscal receipt. */
KORVEL_FP_API int32_t korvel_fp_end_non_fiscal(korvel_fp *fp);
/* Opens a fiscal document (document_amount in ten-thousandths). */
KORVEL_FP_API int32_t korvel_fp_begin_fiscal_document(korvel_fp *fp, int32_t document_amount);
/* A line of the fiscal document. */
KORVEL_FP_API int32_t korvel_fp_print_fiscal_document_line(korvel_fp *fp, const char *document_line);
/* Closes the fiscal document. */
KORVEL_FP_API int32_t korvel_fp_end_fiscal_document(korvel_fp *fp);
/* Opens fixed output of a document type on a station. */
KORVEL_FP_API int32_t korvel_fp_begin_fixed_output(korvel_fp *fp, int32_t station, int32_t document_type);
/* A line of fixed output. */
KORVEL_FP_API int32_t korvel_fp_print_fixed_output(korvel_fp *fp, int32_t document_type, int32_t line_number,
                                                   const char *data);
/* Ends fixed output. */
KORVEL_FP_API int32_t korvel_fp_end_fixed_output(korvel_fp *fp);
/* Opens an item list for a VAT group. */
KORVEL_FP_API int32_t korvel_fp_begin_item_list(korvel_fp *fp, int32_t vat_id);
/* Checks an item of the list. */
KORVEL_FP_API int32_t korvel_fp_verify_item(korvel_fp *fp, const char *item_name, int32_t vat_id);
/* Ends the item list. */
KORVEL_FP_API int32_t korvel_fp_end_item_list(korvel_fp *fp);
/* Waits up to timeout milliseconds for a slip to be inserted. */
KORVEL_FP_API int32_t korvel_fp_begin_insertion(korvel_fp *fp, int32_t timeout);
/* Ends slip insertion. */
KORVEL_FP_API int32_t korvel_fp_end_insertion(korvel_fp *fp);
/* Waits up to timeout milliseconds for the slip to be removed. */
KORVEL_FP_API int32_t korvel_fp_begin_removal(korvel_fp *fp, int32_t timeout);
/* Ends slip removal. */
KORVEL_FP_API int32_t korvel_fp_end_removal(korvel_fp *fp);
/* Enters training mode. */
KORVEL_FP_API int32_t korvel_fp_begin_training(korvel_fp *fp);
/* Leaves training mode. */
KORVEL_FP_API int32_t korvel_fp_end_training(korvel_fp *fp);

/* --- reports --- */

/* The X report (the day's totals, no reset). */
KORVEL_FP_API int32_t korvel_fp_print_x_report(korvel_fp *fp);
/* The Z report (the day's totals, closes the day). The Kenya device's journal download before it
   shows a window only in a Qt program calling from its application's thread (see
   fiscal_printer_control.h); otherwise it runs without one. */
KORVEL_FP_API int32_t korvel_fp_print_z_report(korvel_fp *fp);
/* A fiscal-memory report: report_type 1 by Z-report numbers, 2 by dates; start and end as that text. */
KORVEL_FP_API int32_t korvel_fp_print_report(korvel_fp *fp, int32_t report_type, const char *start_num,
                                             const char *end_num);
/* The periodic totals between two dates (ddmmyyyyhhmm). */
KORVEL_FP_API int32_t korvel_fp_print_periodic_totals_report(korvel_fp *fp, const char *date1, const char *date2);
/* The power-loss report. */
KORVEL_FP_API int32_t korvel_fp_print_power_loss_report(korvel_fp *fp);

/* --- settings and reads --- */

/* Sets the printer's date and time (ddmmyyyyhhmm). */
KORVEL_FP_API int32_t korvel_fp_set_date(korvel_fp *fp, const char *date);
/* Reads the printer's date and time into *date (out text; DateType says which date). */
KORVEL_FP_API int32_t korvel_fp_get_date(korvel_fp *fp, const char **date);
/* A header line (line_number from 1; double_width 1 for wide letters). */
KORVEL_FP_API int32_t korvel_fp_set_header_line(korvel_fp *fp, int32_t line_number, const char *text,
                                                int double_width);
/* A trailer line (line_number from 1; double_width 1 for wide letters). */
KORVEL_FP_API int32_t korvel_fp_set_trailer_line(korvel_fp *fp, int32_t line_number, const char *text,
                                                 int double_width);
/* The till (POS) and cashier numbers used for the receipts that follow. */
KORVEL_FP_API int32_t korvel_fp_set_pos_id(korvel_fp *fp, const char *pos_id, const char *cashier_id);
/* The store's fiscal number. */
KORVEL_FP_API int32_t korvel_fp_set_store_fiscal_id(korvel_fp *fp, const char *id);
/* A VAT rate for a group (vat_value the rate's text) to be written by set_vat_table. */
KORVEL_FP_API int32_t korvel_fp_set_vat_value(korvel_fp *fp, int32_t vat_id, const char *vat_value);
/* Writes the VAT rates set with set_vat_value to the printer. */
KORVEL_FP_API int32_t korvel_fp_set_vat_table(korvel_fp *fp);
/* Reads the rate of VAT group vat_id into *vat_rate (out; percent x 10000). */
KORVEL_FP_API int32_t korvel_fp_get_vat_entry(korvel_fp *fp, int32_t vat_id, int32_t opt_args, int32_t *vat_rate);
/* Reads a data item (the FPTR_GD_ numbers) into *data (out text); *opt_args is in/out. */
KORVEL_FP_API int32_t korvel_fp_get_data(korvel_fp *fp, int32_t data_item, int32_t *opt_args, const char **data);
/* Reads a totalizer (TotalizerType) of VAT group vat_id (0 all) into *data (out text, an amount). */
KORVEL_FP_API int32_t korvel_fp_get_totalizer(korvel_fp *fp, int32_t vat_id, int32_t opt_args, const char **data);
/* The currency of the amounts that follow (the FPTR_SC_ numbers). */
KORVEL_FP_API int32_t korvel_fp_set_currency(korvel_fp *fp, int32_t new_currency);
/* Clears the printer after an error. */
KORVEL_FP_API int32_t korvel_fp_clear_error(korvel_fp *fp);
/* Resets the printer to the monitor state, cancelling an open document. */
KORVEL_FP_API int32_t korvel_fp_reset_printer(korvel_fp *fp);

/* --- statistics and firmware --- */

/* Resets the statistics named in the text ("" all). */
KORVEL_FP_API int32_t korvel_fp_reset_statistics(korvel_fp *fp, const char *statistics_buffer);
/* The statistics named in *statistics_buffer (in/out text) are read into it (an XML text). */
KORVEL_FP_API int32_t korvel_fp_retrieve_statistics(korvel_fp *fp, const char **statistics_buffer);
/* Sets statistics from the text. */
KORVEL_FP_API int32_t korvel_fp_update_statistics(korvel_fp *fp, const char *statistics_buffer);
/* Compares a firmware file with the printer's: *result (out) 1 older, 2 same, 3 newer, 4 different, 5 unknown. */
KORVEL_FP_API int32_t korvel_fp_compare_firmware_version(korvel_fp *fp, const char *firmware_file_name,
                                                         int32_t *result);
/* Loads the firmware of a file into the printer. */
KORVEL_FP_API int32_t korvel_fp_update_firmware(korvel_fp *fp, const char *firmware_file_name);

/* --- properties, by name ("ResultCode", "PrinterState", "DeviceDescription", ...; case ignored) --- */

/* A number property's value; 106 for a name that is no number property. While closed: State 1,
   ResultCode 101, the others 0. */
KORVEL_FP_API int32_t korvel_fp_get_number(korvel_fp *fp, const char *name);
/* A text property's value, owned by the handle like an output text; NULL for a name that is no
   text property. While closed: "". */
KORVEL_FP_API const char *korvel_fp_get_text(korvel_fp *fp, const char *name);
/* Writes a number property; the ResultCode that follows (106 for a name that is no number property). */
KORVEL_FP_API int32_t korvel_fp_set_number(korvel_fp *fp, const char *name, int32_t value);
/* Writes a text property; the ResultCode that follows (106 for a name that is no text property). */
KORVEL_FP_API int32_t korvel_fp_set_text(korvel_fp *fp, const char *name, const char *value);

#ifdef __cplusplus
}
#endif

#endif
