#include "marlune/fiscal_printers_members.h"

#include "platform/opos/property_indexes.h"
#include "platform/opos/result_codes.h"

namespace korvel::marlune {

using namespace opos::result_codes;
using namespace opos::property_indexes;

namespace {

using com::ParamInfo;
using com::VARIANT;
using Args = std::span<VARIANT>;

constexpr com::VARTYPE Long = com::VT_I4;
constexpr com::VARTYPE Text = com::VT_BSTR;
constexpr com::VARTYPE Currency = com::VT_CY;
constexpr com::VARTYPE Boolean = com::VT_BOOL;

ParamInfo arg(std::string name, com::VARTYPE type) { return com::in(std::move(name), type); }
ParamInfo ref(std::string name, com::VARTYPE type) { return com::in_out(std::move(name), type); }
ParamInfo rc() { return com::retval(Long, "pRC"); }

int32_t L(Args a, size_t i) { return a[i].i4(); }
const std::u16string& T(Args a, size_t i) { return a[i].bstr(); }
int64_t C(Args a, size_t i) { return a[i].cy().int64; }
bool B(Args a, size_t i) { return a[i].boolean(); }
void answer(Args a, int32_t result) { a.back() = VARIANT(result); }

struct Row {
    const char* name;
    com::DISPID dispid;
    std::vector<ParamInfo> params;
    MemberHandler run;
    bool hidden = false;
};

// The methods that only check share their answers.
void not_supported(CFiscalPrinters& so, Args a) { answer(a, so.notSupported()); }

template <int32_t State>
void illegal_in(CFiscalPrinters& so, Args a) {
    answer(a, so.illegalIn(State));
}

const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        {"CheckHealth", 201, {arg("Level", Long), rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.CheckHealth(L(a, 0))); }},
        {"ClaimDevice", 202, {arg("Timeout", Long), rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.ClaimDevice(L(a, 0))); }},
        {"ClearOutput", 203, {rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.ClearOutput()); }},
        {"Close", 204, {rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.Close()); }},
        {"COFreezeEvents", 205, {arg("Freeze", Boolean), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.COFreezeEvents(B(a, 0))); }},
        {"DirectIO", 209, {arg("Command", Long), ref("pData", Long), ref("pString", Text), rc()},
         [](CFiscalPrinters& so, Args a) {
             int32_t data = L(a, 1);
             std::u16string text = T(a, 2);
             const int32_t result = so.DirectIO(L(a, 0), data, text);
             a[1] = VARIANT(data);
             a[2] = VARIANT(std::move(text));
             answer(a, result);
         }},
        {"OpenService", 211,
         {arg("DeviceClass", Text), arg("DeviceName", Text), arg("pDispatch", com::VT_DISPATCH), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.OpenService(T(a, 0), T(a, 1))); }},
        {"ReleaseDevice", 212, {rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.ReleaseDevice()); }},
        {"SODataDummy", 213, {arg("Status", Long)}, [](CFiscalPrinters& so, Args) { so.SOCallback(); }, true},
        {"SODirectIO", 214, {arg("EventNumber", Long), ref("pData", Long), ref("pString", Text)},
         [](CFiscalPrinters& so, Args) { so.SOCallback(); }, true},
        {"SOError", 215,
         {arg("ResultCode", Long), arg("ResultCodeExtended", Long), arg("ErrorLocus", Long), ref("pErrorResponse", Long)},
         [](CFiscalPrinters& so, Args) { so.SOCallback(); }, true},
        {"SOOutputComplete", 216, {arg("OutputID", Long)}, [](CFiscalPrinters& so, Args) { so.SOCallback(); }, true},
        {"SOStatusUpdate", 217, {arg("Data", Long)}, [](CFiscalPrinters& so, Args) { so.SOCallback(); }, true},
        {"SOProcessID", 218, {com::retval(Long, "pProcessID")},
         [](CFiscalPrinters& so, Args a) { answer(a, so.SOProcessID()); }, true},
        {"BeginFiscalDocument", 219, {arg("DocumentAmount", Long), rc()}, not_supported},
        {"BeginFiscalReceipt", 220, {arg("PrintHeader", Boolean), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.BeginFiscalReceipt(B(a, 0))); }},
        {"BeginFixedOutput", 221, {arg("Station", Long), arg("DocumentType", Long), rc()}, not_supported},
        {"BeginInsertion", 222, {arg("Timeout", Long), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.unlessCapable(PIDXFptr_CapSlpPresent)); }},
        {"BeginItemList", 223, {arg("VatID", Long), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.unlessCapable(PIDXFptr_CapItemList)); }},
        {"BeginNonFiscal", 224, {rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.BeginNonFiscal()); }},
        {"BeginRemoval", 225, {arg("Timeout", Long), rc()}, not_supported},
        {"BeginTraining", 226, {rc()}, not_supported},
        {"ClearError", 227, {rc()}, not_supported},
        {"EndFiscalDocument", 228, {rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.EndFiscalDocument()); }},
        {"EndFiscalReceipt", 229, {arg("PrintHeader", Boolean), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.EndFiscalReceipt(B(a, 0))); }},
        {"EndFixedOutput", 230, {rc()}, not_supported},
        {"EndInsertion", 231, {rc()}, not_supported},
        {"EndItemList", 232, {rc()}, not_supported},
        {"EndNonFiscal", 233, {rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.EndNonFiscal()); }},
        {"EndRemoval", 234, {rc()}, not_supported},
        {"EndTraining", 235, {rc()}, not_supported},
        {"GetData", 236, {arg("DataItem", Long), ref("OptArgs", Long), ref("Data", Text), rc()},
         [](CFiscalPrinters& so, Args a) {
             std::u16string data = T(a, 2);
             const int32_t result = so.GetData(L(a, 0), L(a, 1), data);
             a[2] = VARIANT(std::move(data));
             answer(a, result);
         }},
        {"GetDate", 237, {ref("Date", Text), rc()},
         [](CFiscalPrinters& so, Args a) {
             std::u16string date = T(a, 0);
             const int32_t result = so.GetDate(date);
             a[0] = VARIANT(std::move(date));
             answer(a, result);
         }},
        {"GetTotalizer", 238, {arg("VatID", Long), arg("OptArgs", Long), ref("Data", Text), rc()},
         [](CFiscalPrinters& so, Args a) {
             std::u16string data = T(a, 2);
             const int32_t result = so.GetTotalizer(L(a, 0), L(a, 1), data);
             a[2] = VARIANT(std::move(data));
             answer(a, result);
         }},
        {"GetVatEntry", 239, {arg("VatID", Long), arg("OptArgs", Long), ref("VatRate", Long), rc()},
         [](CFiscalPrinters& so, Args a) {
             int32_t rate = L(a, 2);
             const int32_t result = so.GetVatEntry(L(a, 0), L(a, 1), rate);
             a[2] = VARIANT(rate);
             answer(a, result);
         }},
        {"PrintDuplicateReceipt", 240, {rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintDuplicateReceipt()); }},
        {"PrintFiscalDocumentLine", 241, {arg("DocumentLine", Text), rc()}, illegal_in<FPTR_PS_FISCAL_DOCUMENT>},
        {"PrintFixedOutput", 242, {arg("DocumentType", Long), arg("LineNumber", Long), arg("Data", Text), rc()},
         illegal_in<FPTR_PS_FIXED_OUTPUT>},
        {"PrintNormal", 243, {arg("Station", Long), arg("Data", Text), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintNormal(L(a, 0), T(a, 1))); }},
        {"PrintPeriodicTotalsReport", 244, {arg("Date1", Text), arg("Date2", Text), rc()}, not_supported},
        {"PrintPowerLossReport", 245, {rc()}, illegal_in<FPTR_PS_MONITOR>},
        {"PrintRecItem", 246,
         {arg("Description", Text), arg("Price", Currency), arg("Quantity", Long), arg("VatInfo", Long),
          arg("UnitPrice", Currency), arg("UnitName", Text), rc()},
         [](CFiscalPrinters& so, Args a) {
             answer(a, so.PrintRecItem(T(a, 0), C(a, 1), L(a, 2), L(a, 3), C(a, 4), T(a, 5)));
         }},
        {"PrintRecItemAdjustment", 247,
         {arg("AdjustmentType", Long), arg("Description", Text), arg("Amount", Currency), arg("VatInfo", Long), rc()},
         [](CFiscalPrinters& so, Args a) {
             answer(a, so.PrintRecItemAdjustment(L(a, 0), T(a, 1), C(a, 2), L(a, 3)));
         }},
        {"PrintRecMessage", 248, {arg("Message", Text), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintRecMessage(T(a, 0))); }},
        {"PrintRecNotPaid", 249, {arg("Description", Text), arg("Amount", Currency), rc()},
         [](CFiscalPrinters& so, Args a) {
             answer(a, so.unlessCapable(PIDXFptr_CapReceiptNotPaid, FPTR_PS_FISCAL_RECEIPT));
         }},
        {"PrintRecRefund", 250, {arg("Description", Text), arg("Amount", Currency), arg("VatInfo", Long), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintRecRefund(T(a, 0), C(a, 1), L(a, 2))); }},
        {"PrintRecSubtotal", 251, {arg("Amount", Currency), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintRecSubtotal(C(a, 0))); }},
        {"PrintRecSubtotalAdjustment", 252,
         {arg("AdjustmentType", Long), arg("Description", Text), arg("Amount", Currency), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintRecSubtotalAdjustment(L(a, 0), T(a, 1), C(a, 2))); }},
        {"PrintRecTotal", 253, {arg("Total", Currency), arg("Payment", Currency), arg("Description", Text), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintRecTotal(C(a, 0), C(a, 1), T(a, 2))); }},
        {"PrintRecVoid", 254, {arg("Description", Text), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintRecVoid(T(a, 0))); }},
        {"PrintRecVoidItem", 255,
         {arg("Description", Text), arg("Amount", Currency), arg("Quantity", Long), arg("AdjustmentType", Long),
          arg("Adjustment", Currency), arg("VatInfo", Long), rc()},
         [](CFiscalPrinters& so, Args a) {
             answer(a, so.PrintRecVoidItem(T(a, 0), C(a, 1), L(a, 2), L(a, 3), C(a, 4), L(a, 5)));
         }},
        {"PrintReport", 256, {arg("ReportType", Long), arg("StartNum", Text), arg("EndNum", Text), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintReport(L(a, 0), T(a, 1), T(a, 2))); }},
        {"PrintXReport", 257, {rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.PrintXReport()); }},
        {"PrintZReport", 258, {rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.PrintZReport()); }},
        {"ResetPrinter", 259, {rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.ResetPrinter()); }},
        {"SetDate", 260, {arg("Date", Text), rc()}, [](CFiscalPrinters& so, Args a) { answer(a, so.SetDate(T(a, 0))); }},
        {"SetHeaderLine", 261, {arg("LineNumber", Long), arg("Text", Text), arg("DoubleWidth", Boolean), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.SetHeaderLine(L(a, 0), T(a, 1), B(a, 2))); }},
        {"SetPOSID", 262, {arg("POSID", Text), arg("CashierID", Text), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.SetPOSID(T(a, 0), T(a, 1))); }},
        {"SetStoreFiscalID", 263, {arg("ID", Text), rc()}, not_supported},
        {"SetTrailerLine", 264, {arg("LineNumber", Long), arg("Text", Text), arg("DoubleWidth", Boolean), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.SetTrailerLine(L(a, 0), T(a, 1), B(a, 2))); }},
        {"SetVatTable", 265, {rc()}, not_supported},
        {"SetVatValue", 266, {arg("VatID", Long), arg("VatValue", Text), rc()}, not_supported},
        {"VerifyItem", 267, {arg("ItemName", Text), arg("VatID", Long), rc()}, not_supported},
        {"PrintRecCash", 268, {arg("Amount", Currency), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintRecCash(C(a, 0))); }},
        {"PrintRecItemFuel", 269,
         {arg("Description", Text), arg("Price", Currency), arg("Quantity", Long), arg("VatInfo", Long),
          arg("UnitPrice", Currency), arg("UnitName", Text), arg("SpecialTax", Currency), arg("SpecialTaxName", Text), rc()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecItemFuelVoid", 270,
         {arg("Description", Text), arg("Price", Currency), arg("VatInfo", Long), arg("SpecialTax", Currency), rc()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecPackageAdjustment", 271,
         {arg("AdjustmentType", Long), arg("Description", Text), arg("VatAdjustment", Text), rc()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecPackageAdjustVoid", 272, {arg("AdjustmentType", Long), arg("VatAdjustment", Text), rc()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecRefundVoid", 273, {arg("Description", Text), arg("Amount", Currency), arg("VatInfo", Long), rc()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecSubtotalAdjustVoid", 274, {arg("AdjustmentType", Long), arg("Amount", Currency), rc()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecTaxID", 275, {arg("TaxID", Text), rc()},
         [](CFiscalPrinters& so, Args a) { answer(a, so.PrintRecTaxID(T(a, 0))); }},
        {"SetCurrency", 276, {arg("NewCurrency", Long), rc()}, not_supported},
        {"ResetStatistics", 277, {arg("StatisticsBuffer", Text), rc()}, not_supported},
        {"RetrieveStatistics", 278, {ref("pStatisticsBuffer", Text), rc()}, not_supported},
        {"UpdateStatistics", 279, {arg("StatisticsBuffer", Text), rc()}, not_supported},
        {"CompareFirmwareVersion", 280, {arg("FirmwareFileName", Text), ref("pResult", Long), rc()}, not_supported},
        {"UpdateFirmware", 281, {arg("FirmwareFileName", Text), rc()}, not_supported},
        {"PrintRecItemAdjustmentVoid", 282,
         {arg("AdjustmentType", Long), arg("Description", Text), arg("Amount", Currency), arg("VatInfo", Long), rc()},
         [](CFiscalPrinters& so, Args a) {
             answer(a, so.PrintRecItemAdjustmentVoid(L(a, 0), T(a, 1), C(a, 2), L(a, 3)));
         }},
        {"PrintRecItemVoid", 283,
         {arg("Description", Text), arg("Price", Currency), arg("Quantity", Long), arg("VatInfo", Long),
          arg("UnitPrice", Currency), arg("UnitName", Text), rc()},
         [](CFiscalPrinters& so, Args a) {
             answer(a, so.PrintRecItemVoid(T(a, 0), C(a, 1), L(a, 2), L(a, 3), C(a, 4), T(a, 5)));
         }},
        {"PrintRecItemRefund", 284,
         {arg("Description", Text), arg("Amount", Currency), arg("Quantity", Long), arg("VatInfo", Long),
          arg("UnitAmount", Currency), arg("UnitName", Text), rc()},
         not_supported},
        {"PrintRecItemRefundVoid", 285,
         {arg("Description", Text), arg("Amount", Currency), arg("Quantity", Long), arg("VatInfo", Long),
          arg("UnitAmount", Currency), arg("UnitName", Text), rc()},
         not_supported},
        {"GetPropertyNumber", 287, {arg("PropIndex", Long), com::retval(Long, "pNumber")},
         [](CFiscalPrinters& so, Args a) { answer(a, so.GetPropertyNumber(L(a, 0))); }},
        {"GetPropertyString", 288, {arg("PropIndex", Long), com::retval(Text, "pString")},
         [](CFiscalPrinters& so, Args a) { a.back() = VARIANT(so.GetPropertyString(L(a, 0))); }},
        {"SetPropertyNumber", 289, {arg("PropIndex", Long), arg("Number", Long)},
         [](CFiscalPrinters& so, Args a) { so.SetPropertyNumber(L(a, 0), L(a, 1)); }},
        {"SetPropertyString", 290, {arg("PropIndex", Long), arg("String", Text)},
         [](CFiscalPrinters& so, Args a) { so.SetPropertyString(L(a, 0), T(a, 1)); }},
    };
    return table;
}

}  // namespace

std::vector<com::MemberInfo> fiscal_printers_members() {
    std::vector<com::MemberInfo> members;
    for (const Row& row : rows()) {
        com::MemberInfo& m = members.emplace_back();
        m.name = row.name;
        m.dispid = row.dispid;
        m.params = row.params;
        m.hidden = row.hidden;
        if (row.hidden) m.help = std::string("method ") + row.name;
    }
    return members;
}

MemberHandler member_handler(int position) {
    const std::vector<Row>& table = rows();
    if (position < 1 || position > static_cast<int>(table.size())) return nullptr;
    return table[position - 1].run;
}

}  // namespace korvel::marlune
