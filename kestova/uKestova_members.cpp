#include "kestova/uKestova_members.h"

#include "platform/opos/result_codes.h"

namespace korvel::kestova {

namespace {

using com::ParamInfo;
using com::VARIANT;
using Args = std::span<VARIANT>;
using SO = TKENOmbrelSO;

constexpr com::VARTYPE Int = com::VT_I4;
constexpr com::VARTYPE Text = com::VT_BSTR;
constexpr com::VARTYPE Money = com::VT_CY;
constexpr com::VARTYPE Bool = com::VT_BOOL;

ParamInfo arg(std::string name, com::VARTYPE type) { return com::in(std::move(name), type); }
ParamInfo by_ref(std::string name, com::VARTYPE type) { return com::in_out(std::move(name), type); }
ParamInfo output(std::string name, com::VARTYPE type) { return com::out(std::move(name), type); }
ParamInfo result(const char* name = "Result") { return com::retval(Int, name); }

int32_t I(Args a, size_t i) { return a[i].i4(); }
const std::u16string& T(Args a, size_t i) { return a[i].bstr(); }
int64_t C(Args a, size_t i) { return a[i].cy().int64; }
bool B(Args a, size_t i) { return a[i].boolean(); }
void answer(Args a, int32_t value) { a.back() = VARIANT(value); }

struct Row {
    const char* name;
    com::DISPID dispid;
    std::vector<ParamInfo> params;
    MemberHandler run;
    bool hidden = false;
};

void not_supported(SO& so, Args a) { answer(a, so.notSupported()); }
void callback(SO& so, Args) { so.SOCallback(); }

template <int32_t State>
void illegal_in(SO& so, Args a) {
    answer(a, so.illegalIn(State));
}

const std::vector<Row>& rows() {
    using namespace opos::result_codes;
    static const std::vector<Row> table{
        {"CheckHealth", 201, {arg("Level", Int), result("Resilt")}, [](SO& so, Args a) { answer(a, so.CheckHealth(I(a, 0))); }},
        {"ClaimDevice", 202, {arg("Timeout", Int), result()}, [](SO& so, Args a) { answer(a, so.ClaimDevice(I(a, 0))); }},
        {"ClearOutput", 203, {result()}, [](SO& so, Args a) { answer(a, so.ClearOutput()); }},
        {"Close", 204, {result()}, [](SO& so, Args a) { answer(a, so.Close()); }},
        {"COFreezeEvents", 205, {arg("Freeze", Bool), result()},
         [](SO& so, Args a) { answer(a, so.COFreezeEvents(B(a, 0))); }},
        {"Claim", 206, {arg("Timeout", Int), result()}, [](SO& so, Args a) { answer(a, so.Claim(I(a, 0))); }},
        {"CloseService", 208, {result()}, [](SO& so, Args a) { answer(a, so.CloseService()); }},
        {"DirectIO", 209, {arg("Command", Int), by_ref("pData", Int), by_ref("pString", Text), result()},
         [](SO& so, Args a) {
             int32_t data = I(a, 1);
             std::u16string text = T(a, 2);
             const int32_t r = so.DirectIO(I(a, 0), data, text);
             a[1] = VARIANT(data);
             a[2] = VARIANT(std::move(text));
             answer(a, r);
         }},
        {"OpenService", 211, {arg("DeviceClass", Text), arg("DeviceName", Text), arg("pDispatch", com::VT_DISPATCH), result()},
         [](SO& so, Args a) { answer(a, so.OpenService(T(a, 0), T(a, 1))); }},
        {"ReleaseDevice", 212, {result()}, [](SO& so, Args a) { answer(a, so.ReleaseDevice()); }},
        {"SODataDummy", 213, {arg("Status", Int)}, callback, true},
        {"SODirectIO", 214, {arg("EventNumber", Int), by_ref("pData", Int), by_ref("pString", Text)}, callback, true},
        {"SOError", 215,
         {arg("ResultCode", Int), arg("ResultCodeExtended", Int), arg("ErrorLocus", Int), by_ref("pErrorResponse", Int)},
         callback, true},
        {"SOOutputComplete", 216, {arg("OutputID", Int)}, callback, true},
        {"SOStatusUpdate", 217, {arg("Data", Int)}, callback, true},
        {"SOProcessID", 218, {result()}, [](SO& so, Args a) { answer(a, so.SOProcessID()); }, true},
        {"BeginFiscalDocument", 219, {arg("DocumentAmount", Int), result()}, not_supported},
        {"BeginFiscalReceipt", 220, {arg("PrintHeader", Bool), result()},
         [](SO& so, Args a) { answer(a, so.BeginFiscalReceipt(B(a, 0))); }},
        {"BeginFixedOutput", 221, {arg("Station", Int), arg("DocumentType", Int), result()}, not_supported},
        {"BeginInsertion", 222, {arg("Timeout", Int), result()}, not_supported},
        {"BeginItemList", 223, {arg("VatID", Int), result()}, not_supported},
        {"BeginNonFiscal", 224, {result()}, [](SO& so, Args a) { answer(a, so.BeginNonFiscal()); }},
        {"BeginRemoval", 225, {arg("Timeout", Int), result()}, not_supported},
        {"BeginTraining", 226, {result()}, not_supported},
        {"ClearError", 227, {result()}, not_supported},
        {"EndFiscalDocument", 228, {result()}, [](SO& so, Args a) { answer(a, so.EndFiscalDocument()); }},
        {"EndFiscalReceipt", 229, {arg("PrintHeader", Bool), result()},
         [](SO& so, Args a) { answer(a, so.EndFiscalReceipt(B(a, 0))); }},
        {"EndFixedOutput", 230, {result()}, not_supported},
        {"EndInsertion", 231, {result()}, not_supported},
        {"EndItemList", 232, {result()}, not_supported},
        {"EndNonFiscal", 233, {result()}, [](SO& so, Args a) { answer(a, so.EndNonFiscal()); }},
        {"EndRemoval", 234, {result()}, not_supported},
        {"EndTraining", 235, {result()}, not_supported},
        // OptArgs is an output the items 26 to 28 also read, so the caller's value comes in.
        {"GetData", 236, {arg("DataItem", Int), by_ref("OptArgs", Int), output("Data", Text), result()},
         [](SO& so, Args a) {
             std::u16string data;
             const int32_t r = so.GetData(I(a, 0), I(a, 1), data);
             a[2] = VARIANT(std::move(data));
             answer(a, r);
         }},
        {"GetDate", 237, {output("Date", Text), result()},
         [](SO& so, Args a) {
             std::u16string date;
             const int32_t r = so.GetDate(date);
             a[0] = VARIANT(std::move(date));
             answer(a, r);
         }},
        {"GetTotalizer", 238, {arg("VatID", Int), arg("OptArgs", Int), output("Data", Text), result()},
         [](SO& so, Args a) {
             std::u16string data;
             const int32_t r = so.GetTotalizer(I(a, 0), I(a, 1), data);
             a[2] = VARIANT(std::move(data));
             answer(a, r);
         }},
        {"GetVatEntry", 239, {arg("VatID", Int), arg("OptArgs", Int), output("VatRate", Int), result()},
         [](SO& so, Args a) {
             int32_t rate = I(a, 2);
             const int32_t r = so.GetVatEntry(I(a, 0), I(a, 1), rate);
             a[2] = VARIANT(rate);
             answer(a, r);
         }},
        {"PrintDuplicateReceipt", 240, {result()}, [](SO& so, Args a) { answer(a, so.PrintDuplicateReceipt()); }},
        {"PrintFiscalDocumentLine", 241, {arg("DocumentLine", Text), result()}, illegal_in<FPTR_PS_FISCAL_DOCUMENT>},
        {"PrintFixedOutput", 242, {arg("DocumentType", Int), arg("LineNumber", Int), arg("Data", Text), result()},
         illegal_in<FPTR_PS_FIXED_OUTPUT>},
        {"PrintNormal", 243, {arg("Station", Int), arg("Data", Text), result()},
         [](SO& so, Args a) { answer(a, so.PrintNormal(I(a, 0), T(a, 1))); }},
        {"PrintPeriodicTotalsReport", 244, {arg("Date1", Text), arg("Date2", Text), result("Ressult")}, not_supported},
        {"PrintPowerLossReport", 245, {result()}, illegal_in<FPTR_PS_MONITOR>},
        {"PrintRecItem", 246,
         {arg("Description", Text), arg("Price", Money), arg("Quantity", Int), arg("VatInfo", Int), arg("UnitPrice", Money),
          arg("UnitName", Text), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecItem(T(a, 0), C(a, 1), I(a, 2), I(a, 3), C(a, 4), T(a, 5))); }},
        {"PrintRecItemAdjustment", 247,
         {arg("AdjustmentType", Int), arg("Description", Text), arg("Amount", Money), arg("VatInfo", Int), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecItemAdjustment(I(a, 0), T(a, 1), C(a, 2), I(a, 3))); }},
        {"PrintRecMessage", 248, {arg("myMessage", Text), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecMessage(T(a, 0))); }},
        {"PrintRecNotPaid", 249, {arg("Description", Text), arg("Amount", Money), result()}, not_supported},
        {"PrintRecRefund", 250, {arg("Description", Text), arg("Amount", Money), arg("VatInfo", Int), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecRefund(T(a, 0), C(a, 1), I(a, 2))); }},
        {"PrintRecSubtotal", 251, {arg("Amount", Money), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecSubtotal(C(a, 0))); }},
        {"PrintRecSubtotalAdjustment", 252,
         {arg("AdjustmentType", Int), arg("Description", Text), arg("Amount", Money), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecSubtotalAdjustment(I(a, 0), T(a, 1), C(a, 2))); }},
        {"PrintRecTotal", 253, {arg("Total", Money), arg("Payment", Money), arg("Description", Text), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecTotal(C(a, 0), C(a, 1), T(a, 2))); }},
        {"PrintRecVoid", 254, {arg("Description", Text), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecVoid(T(a, 0))); }},
        {"PrintRecVoidItem", 255,
         {arg("Description", Text), arg("Amount", Money), arg("Quantity", Int), arg("AdjustmentType", Int),
          arg("Adjustment", Money), arg("VatInfo", Int), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecVoidItem(T(a, 0), C(a, 1), I(a, 2), I(a, 3), C(a, 4), I(a, 5))); }},
        {"PrintReport", 256, {arg("ReportType", Int), arg("StartNum", Text), arg("EndNum", Text), result()},
         [](SO& so, Args a) { answer(a, so.PrintReport(I(a, 0), T(a, 1), T(a, 2))); }},
        {"PrintXReport", 257, {result()}, [](SO& so, Args a) { answer(a, so.PrintXReport()); }},
        {"PrintZReport", 258, {result()}, [](SO& so, Args a) { answer(a, so.PrintZReport()); }},
        {"ResetPrinter", 259, {result()}, [](SO& so, Args a) { answer(a, so.ResetPrinter()); }},
        {"SetDate", 260, {arg("Date", Text), result()}, [](SO& so, Args a) { answer(a, so.SetDate(T(a, 0))); }},
        {"SetHeaderLine", 261, {arg("LineNumber", Int), arg("lineText", Text), arg("DoubleWidth", Bool), result()},
         [](SO& so, Args a) { answer(a, so.SetHeaderLine(I(a, 0), T(a, 1), B(a, 2))); }},
        {"SetPOSID", 262, {arg("POSID", Text), arg("CashierID", Text), result()},
         [](SO& so, Args a) { answer(a, so.SetPOSID(T(a, 0), T(a, 1))); }},
        {"SetStoreFiscalID", 263, {arg("ID", Text), result()}, not_supported},
        {"SetTrailerLine", 264, {arg("LineNumber", Int), arg("myText", Text), arg("DoubleWidth", Bool), result()},
         [](SO& so, Args a) { answer(a, so.SetTrailerLine(I(a, 0), T(a, 1), B(a, 2))); }},
        {"SetVatTable", 265, {result()}, not_supported},
        {"SetVatValue", 266, {arg("VatID", Int), arg("VatValue", Text), result()}, not_supported},
        {"VerifyItem", 267, {arg("ItemName", Text), arg("VatID", Int), result()}, not_supported},
        {"PrintRecCash", 268, {arg("Amount", Money), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecCash(C(a, 0))); }},
        {"PrintRecItemFuel", 269,
         {arg("Description", Text), arg("Price", Money), arg("Quantity", Int), arg("VatInfo", Int), arg("UnitPrice", Money),
          arg("UnitName", Text), arg("SpecialTax", Money), arg("SpecialTaxName", Text), result()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecItemFuelVoid", 270,
         {arg("Description", Text), arg("Price", Money), arg("VatInfo", Int), arg("SpecialTax", Money), result()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecPackageAdjustment", 271,
         {arg("AdjustmentType", Int), arg("Description", Text), arg("VatAdjustment", Text), result()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecPackageAdjustVoid", 272, {arg("AdjustmentType", Int), arg("VatAdjustment", Text), result()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecRefundVoid", 273, {arg("Description", Text), arg("Amount", Money), arg("VatInfo", Int), result()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecSubtotalAdjustVoid", 274, {arg("AdjustmentType", Int), arg("Amount", Money), result()},
         illegal_in<FPTR_PS_FISCAL_RECEIPT>},
        {"PrintRecTaxID", 275, {arg("TaxID", Text), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecTaxID(T(a, 0))); }},
        {"SetCurrency", 276, {arg("NewCurrency", Int), result()}, not_supported},
        {"ResetStatistics", 277, {arg("StatisticsBuffer", Text), result()}, not_supported},
        {"RetrieveStatistics", 278, {arg("pStatisticsBuffer", Text), result()}, not_supported},
        {"UpdateStatistics", 279, {arg("StatisticsBuffer", Text), result()}, not_supported},
        {"CompareFirmwareVersion", 280, {arg("FirmwareFileName", Text), arg("pResult", Int), result()}, not_supported},
        {"UpdateFirmware", 281, {arg("FirmwareFileName", Text), result()}, not_supported},
        {"PrintRecItemAdjustmentVoid", 282,
         {arg("AdjustmentType", Int), arg("Description", Text), arg("Amount", Money), arg("VatInfo", Int), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecItemAdjustmentVoid(I(a, 0), T(a, 1), C(a, 2), I(a, 3))); }},
        {"PrintRecItemVoid", 283,
         {arg("Description", Text), arg("Price", Money), arg("Quantity", Int), arg("VatInfo", Int), arg("UnitPrice", Money),
          arg("UnitName", Text), result()},
         [](SO& so, Args a) { answer(a, so.PrintRecItemVoid(T(a, 0), C(a, 1), I(a, 2), I(a, 3), C(a, 4), T(a, 5))); }},
        {"PrintRecItemRefund", 284,
         {arg("Description", Text), arg("Amount", Money), arg("Quantity", Int), arg("VatInfo", Int), arg("UnitAmount", Money),
          arg("UnitName", Text), result()},
         not_supported},
        {"PrintRecItemRefundVoid", 285,
         {arg("Description", Text), arg("Amount", Money), arg("Quantity", Int), arg("VatInfo", Int), arg("UnitAmount", Int),
          arg("UnitName", Text), result()},
         not_supported},
        {"GetPropertyNumber", 287, {arg("PropIndex", Int), result()},
         [](SO& so, Args a) { answer(a, so.GetPropertyNumber(I(a, 0))); }},
        {"GetPropertyString", 288, {arg("PropIndex", Int), com::retval(Text, "Result")},
         [](SO& so, Args a) { a.back() = VARIANT(so.GetPropertyString(I(a, 0))); }},
        {"SetPropertyNumber", 289, {arg("PropIndex", Int), arg("Number", Int)},
         [](SO& so, Args a) { so.SetPropertyNumber(I(a, 0), I(a, 1)); }},
        {"SetPropertyString", 290, {arg("PropIndex", Int), arg("SetString", Text)},
         [](SO& so, Args a) { so.SetPropertyString(I(a, 0), T(a, 1)); }},
        {"SOData", 291, {arg("Status", Int)}, callback, true},
    };
    return table;
}

}  // namespace

std::vector<com::MemberInfo> kenombrel_members() {
    std::vector<com::MemberInfo> members;
    for (const Row& row : rows()) {
        com::MemberInfo& m = members.emplace_back(com::member(row.name, row.dispid, row.params));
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

std::vector<com::MemberInfo> kenombrel_events() {
    return {
        com::member("DirectIOEvent", 201, {arg("EventNumber", Int), by_ref("pData", Int), by_ref("pString", Text)}),
        com::member("ErrorEvent", 202,
                    {arg("ResultCode", Int), arg("ResultCodeExtended", Int), arg("ErrorLocus", Int),
                     by_ref("pErrorResponse", Int)}),
        com::member("OutputCompleteEvent", 203, {arg("OutputID", Int)}),
        com::member("StatusUpdateEvent", 204, {arg("Data", Int)}),
        com::member("DataEvent", 205, {}),
    };
}

}  // namespace korvel::kestova
