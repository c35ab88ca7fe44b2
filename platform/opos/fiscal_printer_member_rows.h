#pragma once
// The rows of the Fiscal Printer service-object interface, in method-table order, as an X-macro
// list: M(Name, DISPID, traits, (parameters before the result)). Read them through
// fiscal_printer_members.h; a service object binds its handlers to them by name.
//
// The rows are written in the published form (IOPOSFiscalPrinterSO 1.13, Marlune's
// IFiscalPrinters); where Kestova's IKENOmbrelSO differs, the row says so with a kenya_… mark.
// The application members also carry what the public headers say of them (does), and where
// their public forms differ from the interface (a parameter that is only an output, a name).

#define KORVEL_OPOS_FISCAL_PRINTER_MEMBERS(M) \
    M(CheckHealth, 201, app().kenya_result("Resilt").does( \
          "Tests the device: Level 1 internal, 2 external, 3 interactive. The Harvin devices answer 0 " \
          "for levels 1 and 2 and 106 for 3; CheckHealthText then says how it went."), \
      (Long("Level"))) \
    M(ClaimDevice, 202, app().does( \
          "Claims the opened device for this program, exclusive across processes; Timeout in " \
          "milliseconds, -1 waits as long as it takes. 0 claimed; 106 for 0 or below -1; 112 when the " \
          "claim did not come within Timeout (another program holds it, or the printer does not answer), " \
          "at once when waiting cannot help; LastError says which."), \
      (Long("Timeout"))) \
    M(ClearOutput, 203, app().does( \
          "Clears output not yet printed."), \
      ()) \
    M(Close, 204, app().own().does( \
          "Closes the device: it is disabled and released first. The handle may open a device again."), \
      ()) \
    M(COFreezeEvents, 205, service(), \
      (Boolean("Freeze"))) \
    M(Claim, 206, service().kenya_only(), \
      (Long("Timeout"))) \
    M(CloseService, 208, service().kenya_only(), \
      ()) \
    M(DirectIO, 209, app().does( \
          "Passes a raw printer command: Command is the printer's command number, Text goes in as its " \
          "data and comes back as the printer's answer (\"[Error]\" when the command failed). Data is " \
          "not used by the Harvin devices."), \
      (Long("Command"), Long("pData").in_out(), Text("pString").in_out().named("text"))) \
    M(OpenService, 211, service(), \
      (Text("DeviceClass"), Text("DeviceName"), Dispatch("pDispatch"))) \
    M(ReleaseDevice, 212, app().does( \
          "Gives up the claim."), \
      ()) \
    M(SODataDummy, 213, callback(), \
      (Long("Status"))) \
    M(SODirectIO, 214, callback(), \
      (Long("EventNumber"), Long("pData").in_out(), Text("pString").in_out())) \
    M(SOError, 215, callback(), \
      (Long("ResultCode"), Long("ResultCodeExtended"), Long("ErrorLocus"), \
       Long("pErrorResponse").in_out())) \
    M(SOOutputComplete, 216, callback(), \
      (Long("OutputID"))) \
    M(SOStatusUpdate, 217, callback(), \
      (Long("Data"))) \
    M(SOProcessID, 218, service().hide().result("pProcessID"), \
      ()) \
    M(BeginFiscalDocument, 219, app().does( \
          "Opens a fiscal document (DocumentAmount in ten-thousandths). Not offered by these devices: " \
          "106."), \
      (Long("DocumentAmount"))) \
    M(BeginFiscalReceipt, 220, app().does( \
          "Opens a fiscal receipt of the FiscalReceiptType set before (4 sales). PrintHeader true opens " \
          "it on the printer now; false opens it at the first item or message. PrinterState goes from 1 " \
          "to 2. In any other PrinterState it answers 114 with 207 and ErrorString says why: when " \
          "PrinterState is 2, 3 or 4 after enabling, a receipt left open by an earlier program is open " \
          "on the printer; end it with PrintRecVoid (PrinterState 2) or ResetPrinter first. Nothing is " \
          "sold, paid, adjusted or printed into such a receipt (106)."), \
      (Boolean("PrintHeader"))) \
    M(BeginFixedOutput, 221, app().does( \
          "Opens fixed output. Not offered by these devices: 106."), \
      (Long("Station"), Long("DocumentType"))) \
    M(BeginInsertion, 222, app().does( \
          "Waits up to Timeout milliseconds for a slip. These devices have no slip station: 106."), \
      (Long("Timeout"))) \
    M(BeginItemList, 223, app().does( \
          "Opens an item list. Not offered by these devices: 106."), \
      (Long("VatID"))) \
    M(BeginNonFiscal, 224, app().does( \
          "Opens a non-fiscal receipt; PrinterState goes from 1 to 9."), \
      ()) \
    M(BeginRemoval, 225, app().does( \
          "Waits up to Timeout milliseconds for the slip to be taken. These devices have no slip " \
          "station: 106."), \
      (Long("Timeout"))) \
    M(BeginTraining, 226, app().does( \
          "Enters training mode. Not offered by these devices: 106."), \
      ()) \
    M(ClearError, 227, app().does( \
          "Clears an error state. The Harvin devices answer 106 outside the locked state."), \
      ()) \
    M(EndFiscalDocument, 228, app().does( \
          "Ends a fiscal document; on these devices it also leaves the locked state (PrinterState 1) " \
          "and answers 106."), \
      ()) \
    M(EndFiscalReceipt, 229, app().does( \
          "Ends the fiscal receipt once it is paid (PrinterState 4); PrinterState goes to 1. " \
          "PrintHeader is not used. An item or subtotal adjustment still pending is refused with 106."), \
      (Boolean("PrintHeader"))) \
    M(EndFixedOutput, 230, app().does( \
          "Ends fixed output. Not offered by these devices: 106."), \
      ()) \
    M(EndInsertion, 231, app().does( \
          "Ends slip insertion. Not offered by these devices: 106."), \
      ()) \
    M(EndItemList, 232, app().does( \
          "Ends the item list. Not offered by these devices: 106."), \
      ()) \
    M(EndNonFiscal, 233, app().does( \
          "Ends the non-fiscal receipt; PrinterState goes from 9 to 1."), \
      ()) \
    M(EndRemoval, 234, app().does( \
          "Ends slip removal. Not offered by these devices: 106."), \
      ()) \
    M(EndTraining, 235, app().does( \
          "Leaves training mode. Not offered by these devices: 106."), \
      ()) \
    M(GetData, 236, app().does( \
          "Reads the data item DataItem (the FPTR_GD_ constants) into Data, a decimal text: the totals " \
          "of items 1, 2 and 8 in ten-thousandths (48000 is 4.80), the tender of item 26 as the printer " \
          "writes it, with its decimal point (4.80). Items 1 to 20 read no OptArgs: 1 what the open " \
          "receipt still asks to be paid (0 without one), 2 day total, 7 number of the next Z report, 8 " \
          "grand total of the closures (on the Harvin devices 114 before the first Z report, with " \
          "ErrorString saying there is none yet), 9 serial number, 10 firmware, 20 receipt number (Kenya: the " \
          "number of the next fiscal receipt). Items 26 to 28 by OptArgs: 26 the day's takings of a " \
          "payment form (1 cash, 2 cheque, 23 debit, 24 credit, 25 to 28 the further forms); 27 line " \
          "count (1, 2 and 9 to 12 \"2\"; 3 to 6 and 14 \"1\"; 13 \"0\"; 15 \"3\"); 28 description " \
          "length (1 and 12 \"85\"; 2 to 11 \"0\"). The Harvin devices answer all of them; " \
          "the Kenya device answers all but 7 and 8, which its printer does not give. Any other item or " \
          "OptArgs answers 106 with Data \"[Error]\" (Kenya: \"Error\") and the reason in ErrorString " \
          "and the last error, such as \"GetData item 27 takes OptArgs 1 to 6 and 9 to 15 on " \
          "<device name>, not 7\"."), \
      (Long("DataItem"), Long("OptArgs").in_out(), Text("Data").out().kenya_out())) \
    M(GetDate, 237, app().does( \
          "Reads the printer's clock into Date: 14 characters ddmmyyyyhhmmss, e.g. 31012024153007 " \
          "(DateType is 4, the clock; no other can be set)."), \
      (Text("Date").out().kenya_out())) \
    M(GetTotalizer, 238, app().does( \
          "Reads a day total of VAT group VatID (from 1; 0 answers 106) into Data: ten-thousandths as " \
          "decimal text. OptArgs FPTR_GT_GROSS (1) or FPTR_GT_NET (2). These devices keep TotalizerType " \
          "at 2 (day) and refuse any write of it, 2 too, with 106: the Harvin devices answer gross and " \
          "net, the Kenya device gross only (net 106)."), \
      (Long("VatID"), Long("OptArgs"), Text("Data").out().kenya_out())) \
    M(GetVatEntry, 239, app().does( \
          "Reads the rate of VAT group VatID (1 to 8) into VatRate, the percentage in ten-thousandths " \
          "(20 % is 200000), as read when the device was enabled. OptArgs is not used."), \
      (Long("VatID"), Long("OptArgs"), Long("VatRate").out().kenya_out())) \
    M(PrintDuplicateReceipt, 240, app().does( \
          "Prints a copy of the last receipt, once DuplicateReceipt has been set to 1 (else 106); in " \
          "PrinterState 1."), \
      ()) \
    M(PrintFiscalDocumentLine, 241, app().legal_in(FPTR_PS_FISCAL_DOCUMENT).does( \
          "A line of a fiscal document. Not offered by these devices."), \
      (Text("DocumentLine"))) \
    M(PrintFixedOutput, 242, app().legal_in(FPTR_PS_FIXED_OUTPUT).does( \
          "A line of fixed output. Not offered by these devices."), \
      (Long("DocumentType"), Long("LineNumber"), Text("Data"))) \
    M(PrintNormal, 243, app().does( \
          "Prints Data on the non-fiscal receipt (PrinterState 9); Station must be 2 (FPTR_S_RECEIPT), " \
          "else 106."), \
      (Long("Station"), Text("Data"))) \
    M(PrintPeriodicTotalsReport, 244, app().kenya_result("Ressult").does( \
          "The totals between two dates. Not offered by these devices: 106."), \
      (Text("Date1"), Text("Date2"))) \
    M(PrintPowerLossReport, 245, app().legal_in(FPTR_PS_MONITOR).does( \
          "The power-loss report. Not offered by these devices."), \
      ()) \
    M(PrintRecItem, 246, app().does( \
          "Sells an item: Quantity in thousandths (2 pieces 2000; 0 one piece; negative 106), UnitPrice " \
          "in ten-thousandths (0: the unit price is Price × 1000 / Quantity, in whole hundredths, and " \
          "the call answers 106 unless that unit price times Quantity books exactly Price: 10.00 for 3 " \
          "pieces is refused, give UnitPrice or sell one piece), VatInfo the tax group (1 to " \
          "8 on the Bulgarian device, 1 to 6 on the others; outside it 106, with nothing sent). Price is " \
          "used only when UnitPrice is 0. An item adjustment given before this call " \
          "applies to this item. Opens the receipt on the printer when BeginFiscalReceipt did not."), \
      (Text("Description"), Currency("Price"), Long("Quantity"), Long("VatInfo"), Currency("UnitPrice"), \
       Text("UnitName"))) \
    M(PrintRecItemAdjustment, 247, app().does( \
          "A discount or surcharge on the NEXT item sold: call it BEFORE the PrintRecItem it applies " \
          "to; nothing is printed until then. AdjustmentType FPTR_AT_AMOUNT_DISCOUNT or _SURCHARGE with " \
          "Amount in ten-thousandths, FPTR_AT_PERCENTAGE_DISCOUNT or _SURCHARGE with Amount the " \
          "percentage in ten-thousandths (10 % is 100000). Any other type, the coupon types (5, 6) " \
          "included, is refused with 106 and nothing is kept. Description and VatInfo are not used on " \
          "the Harvin devices. An adjustment still pending when the receipt is totalled or ended is " \
          "refused with 106."), \
      (Long("AdjustmentType"), Text("Description"), Currency("Amount"), Long("VatInfo"))) \
    M(PrintRecMessage, 248, app().does( \
          "Prints a text line in the receipt (PrinterState 2, 3 or 4), after the text stored for " \
          "MessageType; longer than MessageLength gives 114 with 215."), \
      (Text("Message").kenya_name("myMessage"))) \
    M(PrintRecNotPaid, 249, app().does( \
          "An amount not paid. Not offered by these devices: 106."), \
      (Text("Description"), Currency("Amount"))) \
    M(PrintRecRefund, 250, app().does( \
          "A refund line of Amount (ten-thousandths, not negative) in tax group VatInfo."), \
      (Text("Description"), Currency("Amount"), Long("VatInfo"))) \
    M(PrintRecSubtotal, 251, app().does( \
          "Prints the subtotal and applies the subtotal adjustment given before it. Amount is not used."), \
      (Currency("Amount"))) \
    M(PrintRecSubtotalAdjustment, 252, app().does( \
          "A discount or surcharge on the subtotal (AdjustmentType and Amount as " \
          "PrintRecItemAdjustment). The Harvin devices apply it at the NEXT PrintRecSubtotal; the Kenya " \
          "device prints it with a subtotal at once. Call it before PrintRecSubtotal: that order works " \
          "on every device. One still pending when the receipt is totalled or ended is refused with " \
          "106."), \
      (Long("AdjustmentType"), Text("Description"), Currency("Amount"))) \
    M(PrintRecTotal, 253, app().does( \
          "Pays Payment (ten-thousandths) with the payment form Description; Total is not used. The " \
          "Harvin devices take the first letter and the Kenya device the text as the printer's payment " \
          "type: \"P\" cash, \"N\" credit, \"C\" cheque, \"D\" debit card, \"I\" to \"L\" the further " \
          "types programmed on the printer (\"1\" counts as \"P\"). Pass \"P\" for cash: \"Cash\" is a " \
          "cheque on the Harvin devices and unpaid on the Kenya device. PrinterState becomes 3 while an " \
          "amount is still due, 4 once paid (the change is given)."), \
      (Currency("Total"), Currency("Payment"), Text("Description"))) \
    M(PrintRecVoid, 254, app().does( \
          "Cancels the open fiscal receipt (PrinterState 2); PrinterState goes to 1. Description is not " \
          "used."), \
      (Text("Description"))) \
    M(PrintRecVoidItem, 255, app().does( \
          "Voids an item sold before: Amount its unit price (ten-thousandths), Quantity in thousandths " \
          "(0 one piece; negative 106); a nonzero AdjustmentType voids its adjustment Adjustment too."), \
      (Text("Description"), Currency("Amount"), Long("Quantity"), Long("AdjustmentType"), \
       Currency("Adjustment"), Long("VatInfo"))) \
    M(PrintReport, 256, app().does( \
          "A fiscal-memory report: ReportType 1 by record numbers, 2 by dates (ddmmyyyyhhmm texts), 3 " \
          "by Z-report numbers; StartNum and EndNum as that text. EndNum \"0\" means only StartNum on " \
          "KorvelOmbrel_KEN; the Harvin devices answer it with 106 (EndNum below StartNum): for one " \
          "report give EndNum the number of StartNum."), \
      (Long("ReportType"), Text("StartNum"), Text("EndNum"))) \
    M(PrintXReport, 257, app().does( \
          "Prints the X report (the day's totals, nothing reset), in PrinterState 1."), \
      ()) \
    M(PrintZReport, 258, app().does( \
          "Prints the Z report: the day's totals, closing the day (DayOpened 0). With the Kenya device " \
          "set to download its journal first, the download shows a window only in a Qt program calling " \
          "from its application's thread; otherwise it runs without one and the call returns when it is " \
          "done."), \
      ()) \
    M(ResetPrinter, 259, app().does( \
          "Brings the printer back to PrinterState 1, cancelling or closing an open receipt."), \
      ()) \
    M(SetDate, 260, app().does( \
          "Sets the printer's date and time from Date, ddmmyyyyhhmm; 106 while the day is open " \
          "(DayOpened 1)."), \
      (Text("Date"))) \
    M(SetHeaderLine, 261, app().does( \
          "Sets header line LineNumber (1 to NumHeaderLines) to Text; 106 while the day is open. " \
          "DoubleWidth is not used."), \
      (Long("LineNumber"), Text("Text").kenya_name("lineText"), Boolean("DoubleWidth"))) \
    M(SetPOSID, 262, app().c_named("set_pos_id").does( \
          "Selects the till (POSID, 1 to 99999) and the operator (CashierID, 1 to 16 on the Harvin " \
          "devices) for the receipts that follow, as decimal texts; 106 while the day is open or " \
          "outside the range."), \
      (Text("POSID").named("pos_id"), Text("CashierID"))) \
    M(SetStoreFiscalID, 263, app().does( \
          "Sets the store's fiscal number. Not offered by these devices: 106."), \
      (Text("ID"))) \
    M(SetTrailerLine, 264, app().does( \
          "Sets trailer line LineNumber (1 to NumTrailerLines) to Text; 106 while the day is open. " \
          "DoubleWidth is not used."), \
      (Long("LineNumber"), Text("Text").kenya_name("myText"), Boolean("DoubleWidth"))) \
    M(SetVatTable, 265, app().does( \
          "Writes the VAT table. Not offered by these devices: 106."), \
      ()) \
    M(SetVatValue, 266, app().does( \
          "A VAT rate for the table. Not offered by these devices: 106."), \
      (Long("VatID"), Text("VatValue"))) \
    M(VerifyItem, 267, app().does( \
          "Checks an item of the list. Not offered by these devices: 106."), \
      (Text("ItemName"), Long("VatID"))) \
    M(PrintRecCash, 268, app().does( \
          "Cash in (FiscalReceiptType 1) or out (2) of the drawer: Amount in ten-thousandths, after " \
          "BeginFiscalReceipt; PrinterState goes back to 1."), \
      (Currency("Amount"))) \
    M(PrintRecItemFuel, 269, app().legal_in(FPTR_PS_FISCAL_RECEIPT).does( \
          "A fuel sale. Not offered by these devices."), \
      (Text("Description"), Currency("Price"), Long("Quantity"), Long("VatInfo"), Currency("UnitPrice"), \
       Text("UnitName"), Currency("SpecialTax"), Text("SpecialTaxName"))) \
    M(PrintRecItemFuelVoid, 270, app().legal_in(FPTR_PS_FISCAL_RECEIPT).does( \
          "Voids a fuel sale. Not offered by these devices."), \
      (Text("Description"), Currency("Price"), Long("VatInfo"), Currency("SpecialTax"))) \
    M(PrintRecPackageAdjustment, 271, app().legal_in(FPTR_PS_FISCAL_RECEIPT).does( \
          "A package adjustment. Not offered by these devices."), \
      (Long("AdjustmentType"), Text("Description"), Text("VatAdjustment"))) \
    M(PrintRecPackageAdjustVoid, 272, app().legal_in(FPTR_PS_FISCAL_RECEIPT).does( \
          "Voids a package adjustment. Not offered by these devices."), \
      (Long("AdjustmentType"), Text("VatAdjustment"))) \
    M(PrintRecRefundVoid, 273, app().legal_in(FPTR_PS_FISCAL_RECEIPT).does( \
          "Voids a refund line. Not offered by these devices."), \
      (Text("Description"), Currency("Amount"), Long("VatInfo"))) \
    M(PrintRecSubtotalAdjustVoid, 274, app().legal_in(FPTR_PS_FISCAL_RECEIPT).does( \
          "Voids a subtotal adjustment. Not offered by these devices."), \
      (Long("AdjustmentType"), Currency("Amount"))) \
    M(PrintRecTaxID, 275, app().does( \
          "Prints the customer's tax number TaxID on the paid receipt (PrinterState 4)."), \
      (Text("TaxID"))) \
    M(SetCurrency, 276, app().does( \
          "Changes the currency. Not offered by these devices: 106."), \
      (Long("NewCurrency"))) \
    M(ResetStatistics, 277, app().does( \
          "Resets statistics. Not offered by these devices: 106."), \
      (Text("StatisticsBuffer"))) \
    M(RetrieveStatistics, 278, app().does( \
          "Reads statistics into StatisticsBuffer. Not offered by these devices: 106."), \
      (Text("pStatisticsBuffer").in_out().kenya_in())) \
    M(UpdateStatistics, 279, app().does( \
          "Sets statistics. Not offered by these devices: 106."), \
      (Text("StatisticsBuffer"))) \
    M(CompareFirmwareVersion, 280, app().does( \
          "Compares a firmware file with the printer's. Not offered by these devices: 106."), \
      (Text("FirmwareFileName"), Long("pResult").out().kenya_in())) \
    M(UpdateFirmware, 281, app().does( \
          "Loads firmware into the printer. Not offered by these devices: 106."), \
      (Text("FirmwareFileName"))) \
    M(PrintRecItemAdjustmentVoid, 282, app().does( \
          "Takes back the item adjustment still pending for the next item sold, given with the same " \
          "AdjustmentType and Amount; it never gives a discount. With no such adjustment pending " \
          "(none given, or its item already sold: void that item with PrintRecItemVoid) it answers 106 " \
          "and ErrorString says why."), \
      (Long("AdjustmentType"), Text("Description"), Currency("Amount"), Long("VatInfo"))) \
    M(PrintRecItemVoid, 283, app().does( \
          "Voids an item sold before: the same arguments as its PrintRecItem, sold again with the price " \
          "negated, under PrintRecItem's rules for Quantity and UnitPrice."), \
      (Text("Description"), Currency("Price"), Long("Quantity"), Long("VatInfo"), Currency("UnitPrice"), \
       Text("UnitName"))) \
    M(PrintRecItemRefund, 284, app().does( \
          "An item refund. Not offered by these devices: 106."), \
      (Text("Description"), Currency("Amount"), Long("Quantity"), Long("VatInfo"), \
       Currency("UnitAmount"), Text("UnitName"))) \
    M(PrintRecItemRefundVoid, 285, app().does( \
          "Voids an item refund. Not offered by these devices: 106."), \
      (Text("Description"), Currency("Amount"), Long("Quantity"), Long("VatInfo"), \
       Currency("UnitAmount").kenya_type(ParamType::Long), Text("UnitName"))) \
    M(GetPropertyNumber, 287, service().result("pNumber", Returns::Number), \
      (Long("PropIndex"))) \
    M(GetPropertyString, 288, service().result("pString", Returns::Text), \
      (Long("PropIndex"))) \
    M(SetPropertyNumber, 289, service().no_result(), \
      (Long("PropIndex"), Long("Number"))) \
    M(SetPropertyString, 290, service().no_result(), \
      (Long("PropIndex"), Text("String").kenya_name("SetString"))) \
    M(SOData, 291, callback().kenya_only(), \
      (Long("Status")))
