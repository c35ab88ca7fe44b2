#pragma once
// The rows of the Fiscal Printer service-object interface, in method-table order, as an X-macro
// list: M(Name, DISPID, traits, (parameters before the result)). Read them through
// fiscal_printer_members.h; a service object binds its handlers to them by name.
//
// The rows are written in the published form (IOPOSFiscalPrinterSO 1.13, Marlune's
// IFiscalPrinters); where Kestova's IKENOmbrelSO differs, the row says so with a kenya_… mark.

#define KORVEL_OPOS_FISCAL_PRINTER_MEMBERS(M)                                                              \
    M(CheckHealth, 201, app().kenya_result("Resilt"), (Long("Level")))                                     \
    M(ClaimDevice, 202, app(), (Long("Timeout")))                                                          \
    M(ClearOutput, 203, app(), ())                                                                         \
    M(Close, 204, app(), ())                                                                               \
    M(COFreezeEvents, 205, service(), (Boolean("Freeze")))                                                 \
    M(Claim, 206, service().kenya_only(), (Long("Timeout")))                                               \
    M(CloseService, 208, service().kenya_only(), ())                                                       \
    M(DirectIO, 209, app(), (Long("Command"), Long("pData").in_out(), Text("pString").in_out()))           \
    M(OpenService, 211, service(), (Text("DeviceClass"), Text("DeviceName"), Dispatch("pDispatch")))       \
    M(ReleaseDevice, 212, app(), ())                                                                       \
    M(SODataDummy, 213, callback(), (Long("Status")))                                                      \
    M(SODirectIO, 214, callback(), (Long("EventNumber"), Long("pData").in_out(), Text("pString").in_out())) \
    M(SOError, 215, callback(),                                                                            \
      (Long("ResultCode"), Long("ResultCodeExtended"), Long("ErrorLocus"), Long("pErrorResponse").in_out())) \
    M(SOOutputComplete, 216, callback(), (Long("OutputID")))                                               \
    M(SOStatusUpdate, 217, callback(), (Long("Data")))                                                     \
    M(SOProcessID, 218, service().hide().result("pProcessID"), ())                                       \
    M(BeginFiscalDocument, 219, app(), (Long("DocumentAmount")))                                           \
    M(BeginFiscalReceipt, 220, app(), (Boolean("PrintHeader")))                                            \
    M(BeginFixedOutput, 221, app(), (Long("Station"), Long("DocumentType")))                               \
    M(BeginInsertion, 222, app(), (Long("Timeout")))                                                       \
    M(BeginItemList, 223, app(), (Long("VatID")))                                                          \
    M(BeginNonFiscal, 224, app(), ())                                                                      \
    M(BeginRemoval, 225, app(), (Long("Timeout")))                                                         \
    M(BeginTraining, 226, app(), ())                                                                       \
    M(ClearError, 227, app(), ())                                                                          \
    M(EndFiscalDocument, 228, app(), ())                                                                   \
    M(EndFiscalReceipt, 229, app(), (Boolean("PrintHeader")))                                              \
    M(EndFixedOutput, 230, app(), ())                                                                      \
    M(EndInsertion, 231, app(), ())                                                                        \
    M(EndItemList, 232, app(), ())                                                                         \
    M(EndNonFiscal, 233, app(), ())                                                                        \
    M(EndRemoval, 234, app(), ())                                                                          \
    M(EndTraining, 235, app(), ())                                                                         \
    M(GetData, 236, app(), (Long("DataItem"), Long("OptArgs").in_out(), Text("Data").in_out().kenya_out())) \
    M(GetDate, 237, app(), (Text("Date").in_out().kenya_out()))                                            \
    M(GetTotalizer, 238, app(), (Long("VatID"), Long("OptArgs"), Text("Data").in_out().kenya_out()))       \
    M(GetVatEntry, 239, app(), (Long("VatID"), Long("OptArgs"), Long("VatRate").in_out().kenya_out()))     \
    M(PrintDuplicateReceipt, 240, app(), ())                                                               \
    M(PrintFiscalDocumentLine, 241, app().legal_in(FPTR_PS_FISCAL_DOCUMENT), (Text("DocumentLine")))       \
    M(PrintFixedOutput, 242, app().legal_in(FPTR_PS_FIXED_OUTPUT),                                         \
      (Long("DocumentType"), Long("LineNumber"), Text("Data")))                                            \
    M(PrintNormal, 243, app(), (Long("Station"), Text("Data")))                                            \
    M(PrintPeriodicTotalsReport, 244, app().kenya_result("Ressult"), (Text("Date1"), Text("Date2")))       \
    M(PrintPowerLossReport, 245, app().legal_in(FPTR_PS_MONITOR), ())                                      \
    M(PrintRecItem, 246, app(),                                                                            \
      (Text("Description"), Currency("Price"), Long("Quantity"), Long("VatInfo"), Currency("UnitPrice"),   \
       Text("UnitName")))                                                                                  \
    M(PrintRecItemAdjustment, 247, app(),                                                                  \
      (Long("AdjustmentType"), Text("Description"), Currency("Amount"), Long("VatInfo")))                  \
    M(PrintRecMessage, 248, app(), (Text("Message").kenya_name("myMessage")))                              \
    M(PrintRecNotPaid, 249, app(), (Text("Description"), Currency("Amount")))                              \
    M(PrintRecRefund, 250, app(), (Text("Description"), Currency("Amount"), Long("VatInfo")))              \
    M(PrintRecSubtotal, 251, app(), (Currency("Amount")))                                                  \
    M(PrintRecSubtotalAdjustment, 252, app(), (Long("AdjustmentType"), Text("Description"), Currency("Amount"))) \
    M(PrintRecTotal, 253, app(), (Currency("Total"), Currency("Payment"), Text("Description")))            \
    M(PrintRecVoid, 254, app(), (Text("Description")))                                                     \
    M(PrintRecVoidItem, 255, app(),                                                                        \
      (Text("Description"), Currency("Amount"), Long("Quantity"), Long("AdjustmentType"),                  \
       Currency("Adjustment"), Long("VatInfo")))                                                           \
    M(PrintReport, 256, app(), (Long("ReportType"), Text("StartNum"), Text("EndNum")))                     \
    M(PrintXReport, 257, app(), ())                                                                        \
    M(PrintZReport, 258, app(), ())                                                                        \
    M(ResetPrinter, 259, app(), ())                                                                        \
    M(SetDate, 260, app(), (Text("Date")))                                                                 \
    M(SetHeaderLine, 261, app(),                                                                           \
      (Long("LineNumber"), Text("Text").kenya_name("lineText"), Boolean("DoubleWidth")))                   \
    M(SetPOSID, 262, app(), (Text("POSID"), Text("CashierID")))                                            \
    M(SetStoreFiscalID, 263, app(), (Text("ID")))                                                          \
    M(SetTrailerLine, 264, app(),                                                                          \
      (Long("LineNumber"), Text("Text").kenya_name("myText"), Boolean("DoubleWidth")))                     \
    M(SetVatTable, 265, app(), ())                                                                         \
    M(SetVatValue, 266, app(), (Long("VatID"), Text("VatValue")))                                          \
    M(VerifyItem, 267, app(), (Text("ItemName"), Long("VatID")))                                           \
    M(PrintRecCash, 268, app(), (Currency("Amount")))                                                      \
    M(PrintRecItemFuel, 269, app().legal_in(FPTR_PS_FISCAL_RECEIPT),                                       \
      (Text("Description"), Currency("Price"), Long("Quantity"), Long("VatInfo"), Currency("UnitPrice"),   \
       Text("UnitName"), Currency("SpecialTax"), Text("SpecialTaxName")))                                  \
    M(PrintRecItemFuelVoid, 270, app().legal_in(FPTR_PS_FISCAL_RECEIPT),                                   \
      (Text("Description"), Currency("Price"), Long("VatInfo"), Currency("SpecialTax")))                   \
    M(PrintRecPackageAdjustment, 271, app().legal_in(FPTR_PS_FISCAL_RECEIPT),                              \
      (Long("AdjustmentType"), Text("Description"), Text("VatAdjustment")))                                \
    M(PrintRecPackageAdjustVoid, 272, app().legal_in(FPTR_PS_FISCAL_RECEIPT),                              \
      (Long("AdjustmentType"), Text("VatAdjustment")))                                                     \
    M(PrintRecRefundVoid, 273, app().legal_in(FPTR_PS_FISCAL_RECEIPT),                                     \
      (Text("Description"), Currency("Amount"), Long("VatInfo")))                                          \
    M(PrintRecSubtotalAdjustVoid, 274, app().legal_in(FPTR_PS_FISCAL_RECEIPT),                             \
      (Long("AdjustmentType"), Currency("Amount")))                                                        \
    M(PrintRecTaxID, 275, app(), (Text("TaxID")))                                                          \
    M(SetCurrency, 276, app(), (Long("NewCurrency")))                                                      \
    M(ResetStatistics, 277, app(), (Text("StatisticsBuffer")))                                             \
    M(RetrieveStatistics, 278, app(), (Text("pStatisticsBuffer").in_out().kenya_in()))                     \
    M(UpdateStatistics, 279, app(), (Text("StatisticsBuffer")))                                            \
    M(CompareFirmwareVersion, 280, app(), (Text("FirmwareFileName"), Long("pResult").in_out().kenya_in())) \
    M(UpdateFirmware, 281, app(), (Text("FirmwareFileName")))                                              \
    M(PrintRecItemAdjustmentVoid, 282, app(),                                                              \
      (Long("AdjustmentType"), Text("Description"), Currency("Amount"), Long("VatInfo")))                  \
    M(PrintRecItemVoid, 283, app(),                                                                        \
      (Text("Description"), Currency("Price"), Long("Quantity"), Long("VatInfo"), Currency("UnitPrice"),   \
       Text("UnitName")))                                                                                  \
    M(PrintRecItemRefund, 284, app(),                                                                      \
      (Text("Description"), Currency("Amount"), Long("Quantity"), Long("VatInfo"), Currency("UnitAmount"), \
       Text("UnitName")))                                                                                  \
    M(PrintRecItemRefundVoid, 285, app(),                                                                  \
      (Text("Description"), Currency("Amount"), Long("Quantity"), Long("VatInfo"),                         \
       Currency("UnitAmount").kenya_type(ParamType::Long), Text("UnitName")))                              \
    M(GetPropertyNumber, 287, service().result("pNumber", Returns::Number), (Long("PropIndex")))           \
    M(GetPropertyString, 288, service().result("pString", Returns::Text), (Long("PropIndex")))             \
    M(SetPropertyNumber, 289, service().no_result(), (Long("PropIndex"), Long("Number")))                  \
    M(SetPropertyString, 290, service().no_result(), (Long("PropIndex"), Text("String").kenya_name("SetString"))) \
    M(SOData, 291, callback().kenya_only(), (Long("Status")))
