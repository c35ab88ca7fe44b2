/*
 * The OPOS Fiscal Printer control object in plain C, for C programs and for the foreign-function
 * interface of any language (ctypes, P/Invoke, JNA). It is the same control object as the C++
 * class korvel::opos::FiscalPrinterControl (korvel/opos/fiscal_printer_control.h), in the same
 * library, and says the same: read that header's opening for the devices, the units and ranges,
 * the dates, the order of a receipt's calls, and what 108 (OPOS_E_OFFLINE, a lost answer) means
 * and what a program does after it: the same call again with the same arguments once the printer
 * has been checked, never the booking made in another way. Link with
 * `pkg-config --cflags --libs korvel-opos`.
 *
 * A handle (korvel_fp) is one control object: create it, open a device by name, claim and enable
 * it, call the methods, then close it and destroy the handle. Each method's function takes the
 * handle first and then the method's parameters in their order.
 *
 * Every function (but korvel_fp_destroy and korvel_fp_free) answers an OPOS result code
 * (korvel/opos/fiscal_printer_constants.h): OPOS_SUCCESS, or the failure (106 also for a NULL
 * handle or pointer; 111 when memory ran short). Values come back only through the pointer
 * parameters. After a failure korvel_fp_last_error gives the code and why, in words, with the
 * service object's own reason when it gave one ("PrintRecItem answered 106: <its reason>"; the
 * same text is in ErrorString), as the C++ header's opening says.
 *
 * Types: a number is int32_t; an amount is int64_t in ten-thousandths (1.20 is 12000); a
 * quantity int32_t in thousandths (2 is 2000); a Boolean int (0 or not); a text const char * in
 * UTF-8, never NULL. An output number is int32_t *. An output text is char **: the function sets
 * it to a new text (also when the call failed, e.g. "[Error]") that stays valid until the
 * program frees it with korvel_fp_free, whatever it calls meanwhile; it is NULL only when the call
 * was refused before it ran. An in/out text is two parameters: the text given (const char *name)
 * and the text that comes back (char **name_out), under the same rule.
 *
 * Threads: a handle may be used from any thread; calls from two threads at once are served one
 * after the other, except those that never wait behind a call that waits for the printer:
 * korvel_fp_last_error; korvel_fp_get_number and korvel_fp_get_text of every property but
 * CoverOpen, RecEmpty and RecNearEnd (which ask the printer), served while the call waits (its
 * ResultCode may then still be the one before it); and korvel_fp_close, which ends the waits of
 * the call that runs (a claim, even one with time-out -1, or a method behind a silent printer,
 * which then answers: a claim 112) and closes the device, so that its port is free. No C++
 * exception leaves these functions.
 */
#ifndef KORVEL_OPOS_FISCAL_PRINTER_H
#define KORVEL_OPOS_FISCAL_PRINTER_H

#include <stdint.h>

#include "korvel/opos/fiscal_printer_constants.h"
#include "korvel/opos/version.h"

#if defined(__GNUC__)
#define KORVEL_FP_API __attribute__((visibility("default")))
#else
#define KORVEL_FP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct korvel_fp korvel_fp;

/* A new control object with no device open into *fp; 111 when memory is short. */
KORVEL_FP_API int32_t korvel_fp_create(korvel_fp **fp);
/* Closes a device still open and frees the handle (NULL is ignored). */
KORVEL_FP_API void korvel_fp_destroy(korvel_fp *fp);
/* Frees a text that a function gave (NULL is ignored). */
KORVEL_FP_API void korvel_fp_free(char *text);
/* The library's version into the three numbers (the KORVEL_FP_VERSION_ macros give the headers'). */
KORVEL_FP_API int32_t korvel_fp_version(int32_t *major, int32_t *minor, int32_t *patch);

/* The last failure on this handle: *result the code it answered (0 when nothing failed yet) and
   *text why (a new text for korvel_fp_free). It stays until the next call that fails; a property
   read that fails (korvel_fp_get_number of a property that needs the device enabled, say)
   replaces it like any other, one that succeeds leaves it. Read it before logging the device's
   other properties. A NULL pointer answers 106 and leaves the last failure as it was. */
KORVEL_FP_API int32_t korvel_fp_last_error(korvel_fp *fp, int32_t *result, char **text);

/* The reasons behind refusals and failures (the device, the port, the system's reason, what to
   do), of the control object and of the service objects it loads, for the program's own log:
   handler(source, text, user_data) gets each one, source naming the library ("libmarlune",
   "libkestova"), on the thread of the call that failed; it must not call the control object.
   NULL sets none. The libraries write nothing to the program's standard error unless the
   environment variable KORVEL_OPOS_STDERR is 1; the service objects' own log files keep their
   lines either way. Answers 0. */
typedef void (*korvel_fp_log_handler)(const char *source, const char *text, void *user_data);
KORVEL_FP_API int32_t korvel_fp_set_log_handler(korvel_fp_log_handler handler, void *user_data);
/* The handler set (NULL when none) and its user_data; 106 for a NULL pointer. */
KORVEL_FP_API int32_t korvel_fp_get_log_handler(korvel_fp_log_handler *handler, void **user_data);

/* Opens the device of that name: 106 when one is already open, 109 no such device, 104 its
   service object cannot be loaded. */
KORVEL_FP_API int32_t korvel_fp_open(korvel_fp *fp, const char *device_name);
/* Enables (1) or disables (0) the claimed device; the ResultCode that follows. */
KORVEL_FP_API int32_t korvel_fp_set_device_enabled(korvel_fp *fp, int enabled);

/* Properties by name ("ResultCode", "ResultCodeExtended", "State", "PrinterState",
   "TotalizerType", "DateType", "FiscalReceiptType", "DeviceDescription", ...; letter case
   ignored), read into *value or written. 106 for a name that is no property of that kind; 111
   when the read failed, also when the service object refused it (103 or 105 when the property
   needs the device claimed or enabled). While closed only State (1) and ResultCode (101) read; the others answer
   101. A write answers the ResultCode that follows it. */
KORVEL_FP_API int32_t korvel_fp_get_number(korvel_fp *fp, const char *name, int32_t *value);
KORVEL_FP_API int32_t korvel_fp_get_text(korvel_fp *fp, const char *name, char **value);
KORVEL_FP_API int32_t korvel_fp_set_number(korvel_fp *fp, const char *name, int32_t value);
KORVEL_FP_API int32_t korvel_fp_set_text(korvel_fp *fp, const char *name, const char *value);

/* --- the methods, from the interface table (korvel_opos_public_interface writes them) --- */
/* Tests the device: Level 1 internal, 2 external, 3 interactive. The Harvin devices answer 0 for levels 1
   and 2 and 106 for 3; CheckHealthText then says how it went. */
KORVEL_FP_API int32_t korvel_fp_check_health(korvel_fp *fp, int32_t level);
/* Claims the opened device for this program, exclusive across processes; Timeout in milliseconds, -1 waits
   as long as it takes. 0 claimed; 106 for 0 or below -1; 112 when the claim did not come within Timeout
   (another program holds it, or the printer does not answer), at once when waiting cannot help; LastError
   says which. */
KORVEL_FP_API int32_t korvel_fp_claim_device(korvel_fp *fp, int32_t timeout);
/* Clears output not yet printed. */
KORVEL_FP_API int32_t korvel_fp_clear_output(korvel_fp *fp);
/* Closes the device: it is disabled and released first. The handle may open a device again. */
KORVEL_FP_API int32_t korvel_fp_close(korvel_fp *fp);
/* Passes a raw printer command: Command is the printer's command number, Text goes in as its data and
   comes back as the printer's answer ("[Error]" when the command failed). Data is not used by the Harvin
   devices. */
KORVEL_FP_API int32_t korvel_fp_direct_io(korvel_fp *fp, int32_t command, int32_t *data, const char *text,
                                          char **text_out);
/* Gives up the claim. */
KORVEL_FP_API int32_t korvel_fp_release_device(korvel_fp *fp);
/* Opens a fiscal document (DocumentAmount in ten-thousandths). Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_begin_fiscal_document(korvel_fp *fp, int32_t document_amount);
/* Opens a fiscal receipt of the FiscalReceiptType set before (4 sales). PrintHeader true opens it on the
   printer now; false opens it at the first item or message. PrinterState goes from 1 to 2. In any other
   PrinterState it answers 114 with 207 and ErrorString says why: when PrinterState is 2, 3 or 4 after
   enabling, a receipt left open by an earlier program is open on the printer; end it with PrintRecVoid
   (PrinterState 2) or ResetPrinter first. Nothing is sold, paid, adjusted or printed into such a receipt
   (106). */
KORVEL_FP_API int32_t korvel_fp_begin_fiscal_receipt(korvel_fp *fp, int print_header);
/* Opens fixed output. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_begin_fixed_output(korvel_fp *fp, int32_t station, int32_t document_type);
/* Waits up to Timeout milliseconds for a slip. These devices have no slip station: 106. */
KORVEL_FP_API int32_t korvel_fp_begin_insertion(korvel_fp *fp, int32_t timeout);
/* Opens an item list. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_begin_item_list(korvel_fp *fp, int32_t vat_id);
/* Opens a non-fiscal receipt; PrinterState goes from 1 to 9. */
KORVEL_FP_API int32_t korvel_fp_begin_non_fiscal(korvel_fp *fp);
/* Waits up to Timeout milliseconds for the slip to be taken. These devices have no slip station: 106. */
KORVEL_FP_API int32_t korvel_fp_begin_removal(korvel_fp *fp, int32_t timeout);
/* Enters training mode. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_begin_training(korvel_fp *fp);
/* Clears an error state. The Harvin devices answer 106 outside the locked state. */
KORVEL_FP_API int32_t korvel_fp_clear_error(korvel_fp *fp);
/* Ends a fiscal document; on these devices it also leaves the locked state (PrinterState 1) and answers
   106. */
KORVEL_FP_API int32_t korvel_fp_end_fiscal_document(korvel_fp *fp);
/* Ends the fiscal receipt once it is paid (PrinterState 4); PrinterState goes to 1. PrintHeader is not
   used. An item or subtotal adjustment still pending is refused with 106. */
KORVEL_FP_API int32_t korvel_fp_end_fiscal_receipt(korvel_fp *fp, int print_header);
/* Ends fixed output. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_end_fixed_output(korvel_fp *fp);
/* Ends slip insertion. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_end_insertion(korvel_fp *fp);
/* Ends the item list. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_end_item_list(korvel_fp *fp);
/* Ends the non-fiscal receipt; PrinterState goes from 9 to 1. */
KORVEL_FP_API int32_t korvel_fp_end_non_fiscal(korvel_fp *fp);
/* Ends slip removal. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_end_removal(korvel_fp *fp);
/* Leaves training mode. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_end_training(korvel_fp *fp);
/* Reads the data item DataItem (the FPTR_GD_ constants) into Data, a decimal text: the totals of items 1,
   2 and 8 in ten-thousandths (48000 is 4.80), the tender of item 26 as the printer writes it, with its
   decimal point (4.80). Items 1 to 20 read no OptArgs: 1 what the open receipt still asks to be paid (0
   without one), 2 day total, 7 number of the next Z report, 8 grand total of the closures (on the Harvin
   devices 114 before the first Z report, with ErrorString saying there is none yet), 9 serial number, 10
   firmware, 20 receipt number (Kenya: the number of the next fiscal receipt). Items 26 to 28 by OptArgs:
   26 the day's takings of a payment form (1 cash, 2 cheque, 23 debit, 24 credit, 25 to 28 the further
   forms); 27 line count (1, 2 and 9 to 12 "2"; 3 to 6 and 14 "1"; 13 "0"; 15 "3"); 28 description length
   (1 and 12 "85"; 2 to 11 "0"). The Harvin devices answer all of them; the Kenya device answers all but 7
   and 8, which its printer does not give. Any other item or OptArgs answers 106 with Data "[Error]"
   (Kenya: "Error") and the reason in ErrorString and the last error, such as "GetData item 27 takes
   OptArgs 1 to 6 and 9 to 15 on <device name>, not 7". */
KORVEL_FP_API int32_t korvel_fp_get_data(korvel_fp *fp, int32_t data_item, int32_t *opt_args, char **data);
/* Reads the printer's clock into Date: 14 characters ddmmyyyyhhmmss, e.g. 31012024153007 (DateType is 4,
   the clock; no other can be set). */
KORVEL_FP_API int32_t korvel_fp_get_date(korvel_fp *fp, char **date);
/* Reads a day total of VAT group VatID (from 1; 0 answers 106) into Data: ten-thousandths as decimal text.
   OptArgs FPTR_GT_GROSS (1) or FPTR_GT_NET (2). These devices keep TotalizerType at 2 (day) and refuse any
   write of it, 2 too, with 106: the Harvin devices answer gross and net, the Kenya device gross only (net
   106). */
KORVEL_FP_API int32_t korvel_fp_get_totalizer(korvel_fp *fp, int32_t vat_id, int32_t opt_args, char **data);
/* Reads the rate of VAT group VatID (1 to 8) into VatRate, the percentage in ten-thousandths (20 % is
   200000), as read when the device was enabled. OptArgs is not used. */
KORVEL_FP_API int32_t korvel_fp_get_vat_entry(korvel_fp *fp, int32_t vat_id, int32_t opt_args,
                                              int32_t *vat_rate);
/* Prints a copy of the last receipt, once DuplicateReceipt has been set to 1 (else 106); in PrinterState
   1. */
KORVEL_FP_API int32_t korvel_fp_print_duplicate_receipt(korvel_fp *fp);
/* A line of a fiscal document. Not offered by these devices. */
KORVEL_FP_API int32_t korvel_fp_print_fiscal_document_line(korvel_fp *fp, const char *document_line);
/* A line of fixed output. Not offered by these devices. */
KORVEL_FP_API int32_t korvel_fp_print_fixed_output(korvel_fp *fp, int32_t document_type, int32_t line_number,
                                                   const char *data);
/* Prints Data on the non-fiscal receipt (PrinterState 9); Station must be 2 (FPTR_S_RECEIPT), else 106. */
KORVEL_FP_API int32_t korvel_fp_print_normal(korvel_fp *fp, int32_t station, const char *data);
/* The totals between two dates. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_print_periodic_totals_report(korvel_fp *fp, const char *date1,
                                                             const char *date2);
/* The power-loss report. Not offered by these devices. */
KORVEL_FP_API int32_t korvel_fp_print_power_loss_report(korvel_fp *fp);
/* Sells an item: Quantity in thousandths (2 pieces 2000; 0 one piece; negative 106), UnitPrice in
   ten-thousandths (0: the unit price is Price × 1000 / Quantity, in whole hundredths, and the call
   answers 106 unless that unit price times Quantity books exactly Price: 10.00 for 3 pieces is refused,
   give UnitPrice or sell one piece), VatInfo the tax group (1 to 8 on the Bulgarian device, 1 to 6 on the
   others; outside it 106, with nothing sent). Price is used only when UnitPrice is 0. An item adjustment
   given before this call applies to this item. Opens the receipt on the printer when BeginFiscalReceipt
   did not. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item(korvel_fp *fp, const char *description, int64_t price,
                                               int32_t quantity, int32_t vat_info, int64_t unit_price,
                                               const char *unit_name);
/* A discount or surcharge on the NEXT item sold: call it BEFORE the PrintRecItem it applies to; nothing is
   printed until then. AdjustmentType FPTR_AT_AMOUNT_DISCOUNT or _SURCHARGE with Amount in ten-thousandths,
   FPTR_AT_PERCENTAGE_DISCOUNT or _SURCHARGE with Amount the percentage in ten-thousandths (10 % is
   100000). Any other type, the coupon types (5, 6) included, is refused with 106 and nothing is kept.
   Description and VatInfo are not used on the Harvin devices. An adjustment still pending when the receipt
   is totalled or ended is refused with 106. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_adjustment(korvel_fp *fp, int32_t adjustment_type,
                                                          const char *description, int64_t amount,
                                                          int32_t vat_info);
/* Prints a text line in the receipt (PrinterState 2, 3 or 4), after the text stored for MessageType;
   longer than MessageLength gives 114 with 215. */
KORVEL_FP_API int32_t korvel_fp_print_rec_message(korvel_fp *fp, const char *message);
/* An amount not paid. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_print_rec_not_paid(korvel_fp *fp, const char *description, int64_t amount);
/* A refund line of Amount (ten-thousandths, not negative) in tax group VatInfo. */
KORVEL_FP_API int32_t korvel_fp_print_rec_refund(korvel_fp *fp, const char *description, int64_t amount,
                                                 int32_t vat_info);
/* Prints the subtotal and applies the subtotal adjustment given before it. Amount is not used. */
KORVEL_FP_API int32_t korvel_fp_print_rec_subtotal(korvel_fp *fp, int64_t amount);
/* A discount or surcharge on the subtotal (AdjustmentType and Amount as PrintRecItemAdjustment). The
   Harvin devices apply it at the NEXT PrintRecSubtotal; the Kenya device prints it with a subtotal at
   once. Call it before PrintRecSubtotal: that order works on every device. One still pending when the
   receipt is totalled or ended is refused with 106. */
KORVEL_FP_API int32_t korvel_fp_print_rec_subtotal_adjustment(korvel_fp *fp, int32_t adjustment_type,
                                                              const char *description, int64_t amount);
/* Pays Payment (ten-thousandths) with the payment form Description; Total is not used. The Harvin devices
   take the first letter and the Kenya device the text as the printer's payment type: "P" cash, "N" credit,
   "C" cheque, "D" debit card, "I" to "L" the further types programmed on the printer ("1" counts as "P").
   Pass "P" for cash: "Cash" is a cheque on the Harvin devices and unpaid on the Kenya device. PrinterState
   becomes 3 while an amount is still due, 4 once paid (the change is given). */
KORVEL_FP_API int32_t korvel_fp_print_rec_total(korvel_fp *fp, int64_t total, int64_t payment,
                                                const char *description);
/* Cancels the open fiscal receipt (PrinterState 2); PrinterState goes to 1. Description is not used. */
KORVEL_FP_API int32_t korvel_fp_print_rec_void(korvel_fp *fp, const char *description);
/* Voids an item sold before: Amount its unit price (ten-thousandths), Quantity in thousandths (0 one
   piece; negative 106); a nonzero AdjustmentType voids its adjustment Adjustment too. */
KORVEL_FP_API int32_t korvel_fp_print_rec_void_item(korvel_fp *fp, const char *description, int64_t amount,
                                                    int32_t quantity, int32_t adjustment_type,
                                                    int64_t adjustment, int32_t vat_info);
/* A fiscal-memory report: ReportType 1 by record numbers, 2 by dates (ddmmyyyyhhmm texts), 3 by Z-report
   numbers; StartNum and EndNum as that text. EndNum "0" means only StartNum on KorvelOmbrel_KEN; the
   Harvin devices answer it with 106 (EndNum below StartNum): for one report give EndNum the number of
   StartNum. */
KORVEL_FP_API int32_t korvel_fp_print_report(korvel_fp *fp, int32_t report_type, const char *start_num,
                                             const char *end_num);
/* Prints the X report (the day's totals, nothing reset), in PrinterState 1. */
KORVEL_FP_API int32_t korvel_fp_print_x_report(korvel_fp *fp);
/* Prints the Z report: the day's totals, closing the day (DayOpened 0). With the Kenya device set to
   download its journal first, the download shows a window only in a Qt program calling from its
   application's thread; otherwise it runs without one and the call returns when it is done. */
KORVEL_FP_API int32_t korvel_fp_print_z_report(korvel_fp *fp);
/* Brings the printer back to PrinterState 1, cancelling or closing an open receipt. */
KORVEL_FP_API int32_t korvel_fp_reset_printer(korvel_fp *fp);
/* Sets the printer's date and time from Date, ddmmyyyyhhmm; 106 while the day is open (DayOpened 1). */
KORVEL_FP_API int32_t korvel_fp_set_date(korvel_fp *fp, const char *date);
/* Sets header line LineNumber (1 to NumHeaderLines) to Text; 106 while the day is open. DoubleWidth is not
   used. */
KORVEL_FP_API int32_t korvel_fp_set_header_line(korvel_fp *fp, int32_t line_number, const char *text,
                                                int double_width);
/* Selects the till (POSID, 1 to 99999) and the operator (CashierID, 1 to 16 on the Harvin devices) for the
   receipts that follow, as decimal texts; 106 while the day is open or outside the range. */
KORVEL_FP_API int32_t korvel_fp_set_pos_id(korvel_fp *fp, const char *pos_id, const char *cashier_id);
/* Sets the store's fiscal number. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_set_store_fiscal_id(korvel_fp *fp, const char *id);
/* Sets trailer line LineNumber (1 to NumTrailerLines) to Text; 106 while the day is open. DoubleWidth is
   not used. */
KORVEL_FP_API int32_t korvel_fp_set_trailer_line(korvel_fp *fp, int32_t line_number, const char *text,
                                                 int double_width);
/* Writes the VAT table. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_set_vat_table(korvel_fp *fp);
/* A VAT rate for the table. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_set_vat_value(korvel_fp *fp, int32_t vat_id, const char *vat_value);
/* Checks an item of the list. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_verify_item(korvel_fp *fp, const char *item_name, int32_t vat_id);
/* Cash in (FiscalReceiptType 1) or out (2) of the drawer: Amount in ten-thousandths, after
   BeginFiscalReceipt; PrinterState goes back to 1. */
KORVEL_FP_API int32_t korvel_fp_print_rec_cash(korvel_fp *fp, int64_t amount);
/* A fuel sale. Not offered by these devices. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_fuel(korvel_fp *fp, const char *description, int64_t price,
                                                    int32_t quantity, int32_t vat_info, int64_t unit_price,
                                                    const char *unit_name, int64_t special_tax,
                                                    const char *special_tax_name);
/* Voids a fuel sale. Not offered by these devices. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_fuel_void(korvel_fp *fp, const char *description,
                                                         int64_t price, int32_t vat_info,
                                                         int64_t special_tax);
/* A package adjustment. Not offered by these devices. */
KORVEL_FP_API int32_t korvel_fp_print_rec_package_adjustment(korvel_fp *fp, int32_t adjustment_type,
                                                             const char *description,
                                                             const char *vat_adjustment);
/* Voids a package adjustment. Not offered by these devices. */
KORVEL_FP_API int32_t korvel_fp_print_rec_package_adjust_void(korvel_fp *fp, int32_t adjustment_type,
                                                              const char *vat_adjustment);
/* Voids a refund line. Not offered by these devices. */
KORVEL_FP_API int32_t korvel_fp_print_rec_refund_void(korvel_fp *fp, const char *description, int64_t amount,
                                                      int32_t vat_info);
/* Voids a subtotal adjustment. Not offered by these devices. */
KORVEL_FP_API int32_t korvel_fp_print_rec_subtotal_adjust_void(korvel_fp *fp, int32_t adjustment_type,
                                                               int64_t amount);
/* Prints the customer's tax number TaxID on the paid receipt (PrinterState 4). */
KORVEL_FP_API int32_t korvel_fp_print_rec_tax_id(korvel_fp *fp, const char *tax_id);
/* Changes the currency. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_set_currency(korvel_fp *fp, int32_t new_currency);
/* Resets statistics. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_reset_statistics(korvel_fp *fp, const char *statistics_buffer);
/* Reads statistics into StatisticsBuffer. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_retrieve_statistics(korvel_fp *fp, const char *statistics_buffer,
                                                    char **statistics_buffer_out);
/* Sets statistics. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_update_statistics(korvel_fp *fp, const char *statistics_buffer);
/* Compares a firmware file with the printer's. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_compare_firmware_version(korvel_fp *fp, const char *firmware_file_name,
                                                         int32_t *result);
/* Loads firmware into the printer. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_update_firmware(korvel_fp *fp, const char *firmware_file_name);
/* Takes back the item adjustment still pending for the next item sold, given with the same AdjustmentType
   and Amount; it never gives a discount. With no such adjustment pending (none given, or its item already
   sold: void that item with PrintRecItemVoid) it answers 106 and ErrorString says why. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_adjustment_void(korvel_fp *fp, int32_t adjustment_type,
                                                               const char *description, int64_t amount,
                                                               int32_t vat_info);
/* Voids an item sold before: the same arguments as its PrintRecItem, sold again with the price negated,
   under PrintRecItem's rules for Quantity and UnitPrice. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_void(korvel_fp *fp, const char *description, int64_t price,
                                                    int32_t quantity, int32_t vat_info, int64_t unit_price,
                                                    const char *unit_name);
/* An item refund. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_refund(korvel_fp *fp, const char *description, int64_t amount,
                                                      int32_t quantity, int32_t vat_info, int64_t unit_amount,
                                                      const char *unit_name);
/* Voids an item refund. Not offered by these devices: 106. */
KORVEL_FP_API int32_t korvel_fp_print_rec_item_refund_void(korvel_fp *fp, const char *description,
                                                           int64_t amount, int32_t quantity, int32_t vat_info,
                                                           int64_t unit_amount, const char *unit_name);
/* --- end of the methods --- */

#ifdef __cplusplus
}
#endif

#endif
