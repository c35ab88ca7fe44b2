#pragma once
// The OPOS Fiscal Printer control object for point-of-sale programs, in C++. The plain-C form
// korvel/opos/fiscal_printer.h is the same control object in the same library; both say the same
// and answer the same. Link with `pkg-config --cflags --libs korvel-opos`.
//
// Open finds the service object of a device name by the ProgID in
// HKEY_LOCAL_MACHINE\SOFTWARE\OLEforRetail\ServiceOPOS\FiscalPrinter\<name> and loads it into the
// program; the methods below are forwarded to it. The devices (the README names them): the Harvin
// devices of Bulgaria, Tanzania and Zimbabwe, and the Kenya device.
//
// Every method answers an OPOS result code (korvel/opos/fiscal_printer_constants.h): OPOS_SUCCESS
// (0), or a failure — 101 not open, 103 not claimed, 105 not enabled, 106 illegal (not offered,
// an argument the device does not take, a text that is not UTF-8 or longer than 65536 bytes),
// 108 the printer's answer was lost (see below), 111 the call itself failed, 114 the printer
// refused (ResultCodeExtended says why: 201 cover open, 202 journal paper out, 203 receipt paper
// out, 207 not in this state, 208 technical assistance, 213 or 217 sale data the printer refused,
// or the printer's own error number). Values come back only through the reference parameters.
// On the Harvin devices a printer server that went away (its process ended) takes the claim with
// it: the call during which it went answers 103, as every call after it does, until Close and
// Open; a printer server that has stopped or hangs keeps the claim, and each call answers 111
// within about 10 s (a claim at its time-out, 112), LastError saying "The server does not
// answer: it has stopped or hangs". A call that books answers 108 then, as below, with that text
// before its reason: the server carries it out once it runs again.
//
// What 108 means, and what a program does after it:
// - The calls that book, on every device: BeginFiscalReceipt (its opening goes out at once, or
//   with the first item when the header is not printed), the sale lines (PrintRecItem,
//   PrintRecItemVoid, PrintRecVoidItem, PrintRecRefund), a subtotal adjustment with the
//   subtotal that books it, PrintRecTotal, PrintRecVoid, EndFiscalReceipt, PrintRecCash,
//   BeginNonFiscal, EndNonFiscal, ResetPrinter and PrintZReport. When the answer of one is lost
//   (a damaged line, a printer that went quiet), the service object reads the printer before it
//   answers and compares what it finds with what the printer had before the call: the receipt's
//   lines, sum, payments and whether it is open; for PrintRecCash the day's cash put in or taken
//   out; for PrintZReport the number of the last Z report. (PrintRecCash and PrintZReport read
//   that count first, so each sends one more command.) A call the printer carried out answers 0,
//   as if its answer had come, with PrinterState as the printer says. 108 means it did not find
//   the call carried out: either the printer was read and had not done it (ErrorString: "...
//   did not carry the call out (PrinterState is N): it may be made again"), or the printer could
//   not be reached at all. A call that must read the printer before it books and cannot read it
//   answers 108 too, having sent nothing. The read books nothing, so it is made again while the
//   printer answers damaged or refuses, for up to 120 s and 50 reads; a silent printer is read
//   once.
// - After 108 the program never assumes the call failed and never books it again by other
//   means (another payment, a new receipt): it checks the printer (cable, power, paper) and
//   makes the same call again, with the same arguments. It may call anything in between (GetDate,
//   GetData, a property): until the printer can be reached, every call that uses the printer
//   answers 108 and sends nothing but that read (so each costs the read's wait); the first call
//   that reaches the printer settles the lost call, sets PrinterState from the printer, and then
//   goes on. What it found is kept for the next call that books: when that is the same call as
//   the one that answered 108 (same method and arguments) and the printer had carried that one
//   out, it answers 0 and sends nothing, so a sale line, a payment, a closing, a cash movement
//   or a Z report is never booked twice; when the printer had not carried it out, the call goes
//   out as a first one. Any other call that books ends what was kept and is checked against the
//   PrinterState read (114 with 207 when the receipt is elsewhere: read PrinterState and go on
//   from there, e.g. EndFiscalReceipt when it is 4).
// - A call that books nothing whose answer was lost (a read, a setting, PrintXReport, which leaves
//   nothing in the fiscal memory that a read could tell) answers 108 too ("the printer stopped
//   answering during the call"), without a read of the printer: the printer may have carried it
//   out (a report may have printed), so look at the printer before making it again.
// - ResetPrinter never books a sale: when a step of it (the cancel of the open receipt) gets no
//   answer, it answers 108 and leaves the receipt open; call ResetPrinter again once the printer
//   answers (it reads the printer first, and answers 0 when the cancel had been carried out).
//
// What the claim and the enable answer, on every device:
// - ClaimDevice(Timeout) answers 0 once this object holds the claim (at once when it holds it
//   already), 106 for Timeout 0 or below -1 (give milliseconds, or -1 to wait as long as it
//   takes), and 112 when the claim did not come within Timeout: another program (or another
//   object of this one) holds the device, or its printer does not answer (switched off, cable,
//   baud rate). It answers 112 at once when waiting cannot help: the device key has no connection
//   values, or the port cannot be opened for a lasting reason (no such device, no permission, not
//   a terminal). LastError says which. It never answers 102: that is ClearOutput's answer while
//   another program holds the claim.
// - SetDeviceEnabled(true) answers 103 before the claim, and when the printer does not answer the
//   enable's reads 107 on the Harvin devices and 111 on the Kenya device.
//
// After any failure LastError gives the result and why, in words: the control object's own
// reason, the bus's error text, or the ResultCodeExtended the printer gave, and the service
// object's own reason when it gave one: "ClaimDevice answered
// 112: <device name>: COM2 (/dev/ttyUSB0) does not answer: ...", "PrintRecItem answered 106:
// ... the unit price ...", or that the printer server went away and Close and Open go on. The
// same reason is in the text property ErrorString until the next method (reading ErrorString
// leaves ResultCode as it is; any other property read sets it again), given to the program's
// log handler (SetLogHandler) and kept in libkestova's log. LastError keeps the last failure of any call until
// the next call that fails, and a property read is such a call: one that fails (a property that
// needs the device enabled, say) replaces the failure before it, one that succeeds leaves it. A
// program that logs the device's state after a failure reads LastError (or ResultCode,
// ResultCodeExtended and ErrorString) first, then the other properties.
//
// Units: text is UTF-8; it reaches the printer in its 8-bit code page, 1251 (Cyrillic) on
// the Bulgarian device and 1252 (Western European) on the others, and a character that the code page
// lacks is printed as "?". An amount (price, payment, adjustment) is an OPOS currency value, an
// integer of ten-thousandths (1.20 is 12000, never negative); a quantity is in thousandths (2
// pieces is 2000, 0 one piece); a percentage is in ten-thousandths (10 % is 100000). The printers
// take two decimals: give whole hundredths (multiples of 100), as the Harvin devices cut the digits
// beyond them (1.2345 is sent as 1.23) and the Kenya device rounds them (1.24). An amount the
// device's printer cannot take is refused with 106 before anything is sent: on the Harvin devices a
// price, refund or amount adjustment up to 99,999,999.00 and a percentage up to 99 %, on
// the Kenya device the limits of the README's table (a price, refund or amount adjustment up to
// 999,999.99, a payment up to 9,999,999.99, a quantity up to 99,999.999). A negative quantity is
// refused the same way, and so is a line whose unit price is derived (UnitPrice 0) when no unit
// price in whole hundredths times the quantity books exactly its Price (10.00 for 3 pieces): give
// UnitPrice, or sell the line as one piece. VatInfo and VatID are the printer's tax group, 1 the
// first (1 to 8 on the Bulgarian device, 1 to 6 on the others). Dates come back as 14 characters
// ddmmyyyyhhmmss (31012024153007) and are given as ddmmyyyyhhmm.
//
// A receipt: Open, ClaimDevice, SetDeviceEnabled(true) (State stays 1 on the Harvin devices after a
// successful enable and reads 0 on the Kenya device whatever happens, so do not wait for 2: the
// results and PrinterState say where the device is; PrinterState 2, 3 or 4 here is a receipt left
// open on the printer by an earlier program: nothing is sold into it, end it with PrintRecVoid in
// PrinterState 2 or with ResetPrinter, which bring PrinterState to 1), BeginFiscalReceipt
// (PrinterState 2), then per item any PrintRecItemAdjustment BEFORE its PrintRecItem (an adjustment
// applies to the next item sold), PrintRecSubtotalAdjustment BEFORE PrintRecSubtotal, PrintRecTotal
// with "P" for cash, EndFiscalReceipt, and at the end SetDeviceEnabled(false), ReleaseDevice,
// Close.
//
// Threads: an object may be called from any thread; calls from two threads at once are served
// one after the other, except those that never wait behind a call that waits for the printer:
// LastError; GetNumber and GetText of every property but CoverOpen, RecEmpty and RecNearEnd
// (which ask the printer), served while the call waits (its ResultCode may then still be the one
// before it); and Close, which ends the waits of the call that runs (a claim, even one with
// time-out -1, or a method behind a silent printer, which then answers: a claim 112) and closes
// the device, so that its port is free.
#if !defined(__cplusplus) || __cplusplus < 201703L
#error "korvel/opos/fiscal_printer_control.h needs C++17 or newer (-std=c++17); C uses korvel/opos/fiscal_printer.h"
#else
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "korvel/opos/fiscal_printer_constants.h"
#include "korvel/opos/version.h"

#define KORVEL_OPOS_API __attribute__((visibility("default")))

namespace korvel::opos {

class KORVEL_OPOS_API FiscalPrinterControl {
public:
    FiscalPrinterControl();
    // Closes the device when it is still open.
    ~FiscalPrinterControl();
    FiscalPrinterControl(const FiscalPrinterControl&) = delete;
    FiscalPrinterControl& operator=(const FiscalPrinterControl&) = delete;

    // Opens the device of that name: 106 when one is already open, 109 no such device, 104 its
    // service object cannot be loaded; LastError says why.
    int32_t Open(std::string_view device_name);
    // Enables (true) or disables the claimed device; the ResultCode that follows.
    int32_t SetDeviceEnabled(bool enabled);

    // Any Fiscal Printer property by its name ("ResultCode", "ResultCodeExtended", "State",
    // "PrinterState", "TotalizerType", "DateType", "FiscalReceiptType", "DeviceDescription",
    // ...), letter case ignored, read into value or written. 106 for a name that is no property
    // of that kind; 111 when the read failed, also when the service object refused it (103 or 105
    // when the property needs the device claimed or enabled). While closed only State (1) and ResultCode (101)
    // read; the others answer 101. A write answers the ResultCode that follows it.
    int32_t GetNumber(std::string_view property, int32_t& value);
    int32_t GetText(std::string_view property, std::string& value);
    int32_t SetNumber(std::string_view property, int32_t value);
    int32_t SetText(std::string_view property, std::string_view value);

    // The last failure on this object: result the code it answered (0 when nothing failed yet)
    // and text why; a property read that fails replaces it, as any failing call. Answers 0.
    int32_t LastError(int32_t& result, std::string& text) const;

    // The reasons behind refusals and failures, of this control object and of the service
    // objects it loads, for the program's own log: handler(source, text) gets each one, source
    // naming the library ("libmarlune", "libkestova"), on the thread of the call that failed; it
    // must not call a control object, and what it throws is dropped. An empty handler sets none.
    // Without one nothing reaches the program's standard error unless the environment variable
    // KORVEL_OPOS_STDERR is 1; the service objects' own log files keep their lines either way.
    // One handler serves the whole program (korvel_fp_set_log_handler sets the same).
    using LogHandler = std::function<void(std::string_view source, std::string_view text)>;
    static void SetLogHandler(LogHandler handler);

    // --- the methods, from the interface table (korvel_opos_public_interface writes them) ---
    // Tests the device: Level 1 internal, 2 external, 3 interactive. The Harvin devices answer 0 for levels 1
    // and 2 and 106 for 3; CheckHealthText then says how it went.
    int32_t CheckHealth(int32_t level);
    // Claims the opened device for this program, exclusive across processes; Timeout in milliseconds, -1
    // waits as long as it takes. 0 claimed; 106 for 0 or below -1; 112 when the claim did not come within
    // Timeout (another program holds it, or the printer does not answer), at once when waiting cannot help;
    // LastError says which.
    int32_t ClaimDevice(int32_t timeout);
    // Clears output not yet printed.
    int32_t ClearOutput();
    // Closes the device: it is disabled and released first. The handle may open a device again.
    int32_t Close();
    // Passes a raw printer command: Command is the printer's command number, Text goes in as its data and
    // comes back as the printer's answer ("[Error]" when the command failed). Data is not used by the Harvin
    // devices.
    int32_t DirectIO(int32_t command, int32_t& data, std::string& text);
    // Gives up the claim.
    int32_t ReleaseDevice();
    // Opens a fiscal document (DocumentAmount in ten-thousandths). Not offered by these devices: 106.
    int32_t BeginFiscalDocument(int32_t document_amount);
    // Opens a fiscal receipt of the FiscalReceiptType set before (4 sales). PrintHeader true opens it on the
    // printer now; false opens it at the first item or message. PrinterState goes from 1 to 2. In any other
    // PrinterState it answers 114 with 207 and ErrorString says why: when PrinterState is 2, 3 or 4 after
    // enabling, a receipt left open by an earlier program is open on the printer; end it with PrintRecVoid
    // (PrinterState 2) or ResetPrinter first. Nothing is sold, paid, adjusted or printed into such a receipt
    // (106).
    int32_t BeginFiscalReceipt(bool print_header);
    // Opens fixed output. Not offered by these devices: 106.
    int32_t BeginFixedOutput(int32_t station, int32_t document_type);
    // Waits up to Timeout milliseconds for a slip. These devices have no slip station: 106.
    int32_t BeginInsertion(int32_t timeout);
    // Opens an item list. Not offered by these devices: 106.
    int32_t BeginItemList(int32_t vat_id);
    // Opens a non-fiscal receipt; PrinterState goes from 1 to 9.
    int32_t BeginNonFiscal();
    // Waits up to Timeout milliseconds for the slip to be taken. These devices have no slip station: 106.
    int32_t BeginRemoval(int32_t timeout);
    // Enters training mode. Not offered by these devices: 106.
    int32_t BeginTraining();
    // Clears an error state. The Harvin devices answer 106 outside the locked state.
    int32_t ClearError();
    // Ends a fiscal document; on these devices it also leaves the locked state (PrinterState 1) and answers
    // 106.
    int32_t EndFiscalDocument();
    // Ends the fiscal receipt once it is paid (PrinterState 4); PrinterState goes to 1. PrintHeader is not
    // used. An item or subtotal adjustment still pending is refused with 106.
    int32_t EndFiscalReceipt(bool print_header);
    // Ends fixed output. Not offered by these devices: 106.
    int32_t EndFixedOutput();
    // Ends slip insertion. Not offered by these devices: 106.
    int32_t EndInsertion();
    // Ends the item list. Not offered by these devices: 106.
    int32_t EndItemList();
    // Ends the non-fiscal receipt; PrinterState goes from 9 to 1.
    int32_t EndNonFiscal();
    // Ends slip removal. Not offered by these devices: 106.
    int32_t EndRemoval();
    // Leaves training mode. Not offered by these devices: 106.
    int32_t EndTraining();
    // Reads the data item DataItem (the FPTR_GD_ constants) into Data, a decimal text: the totals of items 1,
    // 2 and 8 in ten-thousandths (48000 is 4.80), the tender of item 26 as the printer writes it, with its
    // decimal point (4.80). Items 1 to 20 read no OptArgs: 1 what the open receipt still asks to be paid (0
    // without one), 2 day total, 7 number of the next Z report, 8 grand total of the closures (on the Harvin
    // devices 114 before the first Z report, with ErrorString saying there is none yet), 9 serial number, 10
    // firmware, 20 receipt number (Kenya: the number of the next fiscal receipt). Items 26 to 28 by OptArgs:
    // 26 the day's takings of a payment form (1 cash, 2 cheque, 23 debit, 24 credit, 25 to 28 the further
    // forms); 27 line count (1, 2 and 9 to 12 "2"; 3 to 6 and 14 "1"; 13 "0"; 15 "3"); 28 description length
    // (1 and 12 "85"; 2 to 11 "0"). The Harvin devices answer all of them; the Kenya device answers all but 7
    // and 8, which its printer does not give. Any other item or OptArgs answers 106 with Data "[Error]"
    // (Kenya: "Error") and the reason in ErrorString and the last error, such as "GetData item 27 takes
    // OptArgs 1 to 6 and 9 to 15 on <device name>, not 7".
    int32_t GetData(int32_t data_item, int32_t& opt_args, std::string& data);
    // Reads the printer's clock into Date: 14 characters ddmmyyyyhhmmss, e.g. 31012024153007 (DateType is 4,
    // the clock; no other can be set).
    int32_t GetDate(std::string& date);
    // Reads a day total of VAT group VatID (from 1; 0 answers 106) into Data: ten-thousandths as decimal
    // text. OptArgs FPTR_GT_GROSS (1) or FPTR_GT_NET (2). These devices keep TotalizerType at 2 (day) and
    // refuse any write of it, 2 too, with 106: the Harvin devices answer gross and net, the Kenya device
    // gross only (net 106).
    int32_t GetTotalizer(int32_t vat_id, int32_t opt_args, std::string& data);
    // Reads the rate of VAT group VatID (1 to 8) into VatRate, the percentage in ten-thousandths (20 % is
    // 200000), as read when the device was enabled. OptArgs is not used.
    int32_t GetVatEntry(int32_t vat_id, int32_t opt_args, int32_t& vat_rate);
    // Prints a copy of the last receipt, once DuplicateReceipt has been set to 1 (else 106); in PrinterState
    // 1.
    int32_t PrintDuplicateReceipt();
    // A line of a fiscal document. Not offered by these devices.
    int32_t PrintFiscalDocumentLine(std::string_view document_line);
    // A line of fixed output. Not offered by these devices.
    int32_t PrintFixedOutput(int32_t document_type, int32_t line_number, std::string_view data);
    // Prints Data on the non-fiscal receipt (PrinterState 9); Station must be 2 (FPTR_S_RECEIPT), else 106.
    int32_t PrintNormal(int32_t station, std::string_view data);
    // The totals between two dates. Not offered by these devices: 106.
    int32_t PrintPeriodicTotalsReport(std::string_view date1, std::string_view date2);
    // The power-loss report. Not offered by these devices.
    int32_t PrintPowerLossReport();
    // Sells an item: Quantity in thousandths (2 pieces 2000; 0 one piece; negative 106), UnitPrice in
    // ten-thousandths (0: the unit price is Price × 1000 / Quantity, in whole hundredths, and the call
    // answers 106 unless that unit price times Quantity books exactly Price: 10.00 for 3 pieces is refused,
    // give UnitPrice or sell one piece), VatInfo the tax group (1 to 8 on the Bulgarian device, 1 to 6 on the
    // others; outside it 106, with nothing sent). Price is used only when UnitPrice is 0. An item adjustment
    // given before this call applies to this item. Opens the receipt on the printer when BeginFiscalReceipt
    // did not.
    int32_t PrintRecItem(std::string_view description, int64_t price, int32_t quantity, int32_t vat_info,
                         int64_t unit_price, std::string_view unit_name);
    // A discount or surcharge on the NEXT item sold: call it BEFORE the PrintRecItem it applies to; nothing
    // is printed until then. AdjustmentType FPTR_AT_AMOUNT_DISCOUNT or _SURCHARGE with Amount in
    // ten-thousandths, FPTR_AT_PERCENTAGE_DISCOUNT or _SURCHARGE with Amount the percentage in
    // ten-thousandths (10 % is 100000). Any other type, the coupon types (5, 6) included, is refused with 106
    // and nothing is kept. Description and VatInfo are not used on the Harvin devices. An adjustment still
    // pending when the receipt is totalled or ended is refused with 106.
    int32_t PrintRecItemAdjustment(int32_t adjustment_type, std::string_view description, int64_t amount,
                                   int32_t vat_info);
    // Prints a text line in the receipt (PrinterState 2, 3 or 4), after the text stored for MessageType;
    // longer than MessageLength gives 114 with 215.
    int32_t PrintRecMessage(std::string_view message);
    // An amount not paid. Not offered by these devices: 106.
    int32_t PrintRecNotPaid(std::string_view description, int64_t amount);
    // A refund line of Amount (ten-thousandths, not negative) in tax group VatInfo.
    int32_t PrintRecRefund(std::string_view description, int64_t amount, int32_t vat_info);
    // Prints the subtotal and applies the subtotal adjustment given before it. Amount is not used.
    int32_t PrintRecSubtotal(int64_t amount);
    // A discount or surcharge on the subtotal (AdjustmentType and Amount as PrintRecItemAdjustment). The
    // Harvin devices apply it at the NEXT PrintRecSubtotal; the Kenya device prints it with a subtotal at
    // once. Call it before PrintRecSubtotal: that order works on every device. One still pending when the
    // receipt is totalled or ended is refused with 106.
    int32_t PrintRecSubtotalAdjustment(int32_t adjustment_type, std::string_view description, int64_t amount);
    // Pays Payment (ten-thousandths) with the payment form Description; Total is not used. The Harvin devices
    // take the first letter and the Kenya device the text as the printer's payment type: "P" cash, "N"
    // credit, "C" cheque, "D" debit card, "I" to "L" the further types programmed on the printer ("1" counts
    // as "P"). Pass "P" for cash: "Cash" is a cheque on the Harvin devices and unpaid on the Kenya device.
    // PrinterState becomes 3 while an amount is still due, 4 once paid (the change is given).
    int32_t PrintRecTotal(int64_t total, int64_t payment, std::string_view description);
    // Cancels the open fiscal receipt (PrinterState 2); PrinterState goes to 1. Description is not used.
    int32_t PrintRecVoid(std::string_view description);
    // Voids an item sold before: Amount its unit price (ten-thousandths), Quantity in thousandths (0 one
    // piece; negative 106); a nonzero AdjustmentType voids its adjustment Adjustment too.
    int32_t PrintRecVoidItem(std::string_view description, int64_t amount, int32_t quantity,
                             int32_t adjustment_type, int64_t adjustment, int32_t vat_info);
    // A fiscal-memory report: ReportType 1 by record numbers, 2 by dates (ddmmyyyyhhmm texts), 3 by Z-report
    // numbers; StartNum and EndNum as that text. EndNum "0" means only StartNum on KorvelOmbrel_KEN; the
    // Harvin devices answer it with 106 (EndNum below StartNum): for one report give EndNum the number of
    // StartNum.
    int32_t PrintReport(int32_t report_type, std::string_view start_num, std::string_view end_num);
    // Prints the X report (the day's totals, nothing reset), in PrinterState 1.
    int32_t PrintXReport();
    // Prints the Z report: the day's totals, closing the day (DayOpened 0). With the Kenya device set to
    // download its journal first, the download shows a window only in a Qt program calling from its
    // application's thread; otherwise it runs without one and the call returns when it is done.
    int32_t PrintZReport();
    // Brings the printer back to PrinterState 1, cancelling or closing an open receipt.
    int32_t ResetPrinter();
    // Sets the printer's date and time from Date, ddmmyyyyhhmm; 106 while the day is open (DayOpened 1).
    int32_t SetDate(std::string_view date);
    // Sets header line LineNumber (1 to NumHeaderLines) to Text; 106 while the day is open. DoubleWidth is
    // not used.
    int32_t SetHeaderLine(int32_t line_number, std::string_view text, bool double_width);
    // Selects the till (POSID, 1 to 99999) and the operator (CashierID, 1 to 16 on the Harvin devices) for
    // the receipts that follow, as decimal texts; 106 while the day is open or outside the range.
    int32_t SetPOSID(std::string_view pos_id, std::string_view cashier_id);
    // Sets the store's fiscal number. Not offered by these devices: 106.
    int32_t SetStoreFiscalID(std::string_view id);
    // Sets trailer line LineNumber (1 to NumTrailerLines) to Text; 106 while the day is open. DoubleWidth is
    // not used.
    int32_t SetTrailerLine(int32_t line_number, std::string_view text, bool double_width);
    // Writes the VAT table. Not offered by these devices: 106.
    int32_t SetVatTable();
    // A VAT rate for the table. Not offered by these devices: 106.
    int32_t SetVatValue(int32_t vat_id, std::string_view vat_value);
    // Checks an item of the list. Not offered by these devices: 106.
    int32_t VerifyItem(std::string_view item_name, int32_t vat_id);
    // Cash in (FiscalReceiptType 1) or out (2) of the drawer: Amount in ten-thousandths, after
    // BeginFiscalReceipt; PrinterState goes back to 1.
    int32_t PrintRecCash(int64_t amount);
    // A fuel sale. Not offered by these devices.
    int32_t PrintRecItemFuel(std::string_view description, int64_t price, int32_t quantity, int32_t vat_info,
                             int64_t unit_price, std::string_view unit_name, int64_t special_tax,
                             std::string_view special_tax_name);
    // Voids a fuel sale. Not offered by these devices.
    int32_t PrintRecItemFuelVoid(std::string_view description, int64_t price, int32_t vat_info,
                                 int64_t special_tax);
    // A package adjustment. Not offered by these devices.
    int32_t PrintRecPackageAdjustment(int32_t adjustment_type, std::string_view description,
                                      std::string_view vat_adjustment);
    // Voids a package adjustment. Not offered by these devices.
    int32_t PrintRecPackageAdjustVoid(int32_t adjustment_type, std::string_view vat_adjustment);
    // Voids a refund line. Not offered by these devices.
    int32_t PrintRecRefundVoid(std::string_view description, int64_t amount, int32_t vat_info);
    // Voids a subtotal adjustment. Not offered by these devices.
    int32_t PrintRecSubtotalAdjustVoid(int32_t adjustment_type, int64_t amount);
    // Prints the customer's tax number TaxID on the paid receipt (PrinterState 4).
    int32_t PrintRecTaxID(std::string_view tax_id);
    // Changes the currency. Not offered by these devices: 106.
    int32_t SetCurrency(int32_t new_currency);
    // Resets statistics. Not offered by these devices: 106.
    int32_t ResetStatistics(std::string_view statistics_buffer);
    // Reads statistics into StatisticsBuffer. Not offered by these devices: 106.
    int32_t RetrieveStatistics(std::string& statistics_buffer);
    // Sets statistics. Not offered by these devices: 106.
    int32_t UpdateStatistics(std::string_view statistics_buffer);
    // Compares a firmware file with the printer's. Not offered by these devices: 106.
    int32_t CompareFirmwareVersion(std::string_view firmware_file_name, int32_t& result);
    // Loads firmware into the printer. Not offered by these devices: 106.
    int32_t UpdateFirmware(std::string_view firmware_file_name);
    // Takes back the item adjustment still pending for the next item sold, given with the same AdjustmentType
    // and Amount; it never gives a discount. With no such adjustment pending (none given, or its item already
    // sold: void that item with PrintRecItemVoid) it answers 106 and ErrorString says why.
    int32_t PrintRecItemAdjustmentVoid(int32_t adjustment_type, std::string_view description, int64_t amount,
                                       int32_t vat_info);
    // Voids an item sold before: the same arguments as its PrintRecItem, sold again with the price negated,
    // under PrintRecItem's rules for Quantity and UnitPrice.
    int32_t PrintRecItemVoid(std::string_view description, int64_t price, int32_t quantity, int32_t vat_info,
                             int64_t unit_price, std::string_view unit_name);
    // An item refund. Not offered by these devices: 106.
    int32_t PrintRecItemRefund(std::string_view description, int64_t amount, int32_t quantity,
                               int32_t vat_info, int64_t unit_amount, std::string_view unit_name);
    // Voids an item refund. Not offered by these devices: 106.
    int32_t PrintRecItemRefundVoid(std::string_view description, int64_t amount, int32_t quantity,
                                   int32_t vat_info, int64_t unit_amount, std::string_view unit_name);
    // --- end of the methods ---

private:
    struct Device;
    friend struct ControlAccess;
    std::unique_ptr<Device> device_;
};

// The library's version, as the macros of korvel/opos/version.h give it for the headers.
KORVEL_OPOS_API int32_t version(int32_t& major, int32_t& minor, int32_t& patch);

}  // namespace korvel::opos
#endif
