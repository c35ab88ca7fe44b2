// TCSFP_KENIA: the interface ICSFP_KENYA over TFP_KENYA, its 62 members (DISPID 200 + position),
// and the members that do more than forward: the two INIT members, the sale and payment lines
// cut to the printer's width, the diagnostic texts in the interface's order, the model gates.
#include <array>

#include "automation/CSSorvik.h"
#include "link/KReg.h"
#include "link/KStrParser.h"

namespace korvel::automation {

namespace {

using legacy::TFP_KENYA;
using namespace legacy_members;
using Row = Member<TFP_KENYA>;

// The number before the first one: make_members increments it ahead of each row, so Init at
// position 1 gets 201.
constexpr com::DISPID kFirstDispid = 200;

// Adapts a body that works on a driver and named arguments to the signature the member table
// expects. Init, INIT_Ex1 and the connection members do without it because they must cope with an
// empty slot.
template <class Body>
Run<TFP_KENYA> with(Body body) {
    return [body](std::unique_ptr<TFP_KENYA>& slot, const com::MemberInfo& m, std::span<com::VARIANT> values) {
        Args a(m, values);
        body(need(slot), a);
    };
}

// Takes ready values instead of the Args, since INIT_Ex1 has no parameters for the last three. The
// callers read their arguments before this function runs, so an argument that cannot be read
// leaves the old driver in place; a throwing constructor leaves the slot empty.
std::unique_ptr<TFP_KENYA> new_driver(std::unique_ptr<TFP_KENYA>& slot, int32_t port, int32_t baudrate, uint8_t stop_bits,
                                      uint8_t parity, uint8_t byte_size) {
    slot.reset();   // the old driver closes its port before the new one opens it
    return std::make_unique<TFP_KENYA>(port, baudrate, stop_bits, parity, byte_size);
}

int registry_setting(const char16_t* name) {
    // The outcome of the read is not checked, so a setting that cannot be read leaves this 0 as
    // the answer.
    int value = 0;
    link::ReadRegInteger(u"KORVEL\\Registrations", u"Sorvik", name, value, 0);
    return value;
}

// The type and model are not arguments here but come from the registry of the machine, unlike in
// INIT_Ex1.
void Init(std::unique_ptr<TFP_KENYA>& slot, const com::MemberInfo& m, std::span<com::VARIANT> values) {
    Args a(m, values);
    slot = new_driver(slot, static_cast<int32_t>(a.integer("Port")), static_cast<int32_t>(a.integer("BoudRate")),
                      static_cast<uint8_t>(a.integer("StopBits")), static_cast<uint8_t>(a.integer("Parity")),
                      static_cast<uint8_t>(a.integer("ByteSize")));
    // Set after construction, because each new driver brings its own PrinterInfo. If both settings
    // read as 0, the driver is still created, but the sale members then refuse with "Wrong printer
    // type" and Total answers false.
    slot->PrinterInfo = {registry_setting(u"FirmwareType"), registry_setting(u"PrinterModel")};
}

void INIT_Ex1(std::unique_ptr<TFP_KENYA>& slot, const com::MemberInfo& m, std::span<com::VARIANT> values) {
    Args a(m, values);
    // The interface passes just the port and the speed; the stop bits, parity and byte size go to
    // the constructor as 0.
    slot = new_driver(slot, static_cast<int32_t>(a.integer("Port")), static_cast<int32_t>(a.integer("BoudRate")), 0, 0, 0);
    const std::vector<std::u16string> names(std::begin(legacy::kLegacyModelNames), std::end(legacy::kLegacyModelNames));
    // The model number is the position of the client's text in the list of names, so reordering
    // kLegacyModelNames would change which model a name selects.
    const int model = link::KStrParser::StringToCaseSelect(a.text("PrinterModel"), names);
    // The type is fixed to 3, the one the sales and Total ask for. A negative index becomes model
    // 0, for which line_width gives 0, so an unknown name shows up later as "Wrong printer model"
    // at the first sale and not here.
    slot->PrinterInfo = {3, model < 0 ? 0 : model};
    // Init does not touch this switch, so a driver made there keeps the value from its
    // constructor.
    slot->AccelerateComPort = true;
}

// The connection members answer false without a driver.
template <bool (TFP_KENYA::*Method)()>
void connection(std::unique_ptr<TFP_KENYA>& slot, const com::MemberInfo& m, std::span<com::VARIANT> values) {
    // Goes without need(): the result is set to false first and replaced by the driver's answer if
    // there is one. Closing a connection that was never set up by an Init is thus an ordinary
    // false.
    Args a(m, values);
    a.set_result(com::VARIANT::boolean(false));
    if (slot) a.set_result(com::VARIANT::boolean(((*slot).*Method)()));
}

// The width of a sale or payment line on the model, 0 when the model sells nothing here.
int line_width(TFP_KENYA& d) {
    // Doubles as the list of models that can sell: sale() takes 0 as a refusal. A new selling
    // model needs a case here, or its sales end with "Wrong printer model".
    switch (d.PrinterInfo.PrnModel) {
        case 2: return 28;
        case 4: case 5: return 36;
        default: return 0;
    }
}

// The cut is made on the wide text, before the conversion to bytes. With a width of 36, a text of
// 40 characters keeps its first 36 and a shorter one passes unchanged; a width of 0 means no cut.
std::string line(const com::BSTR& text, int width) { return system_text(width > 0 && text.size() > size_t(width) ? text.substr(0, width) : text); }

// The four sale members: `two_lines` with Line2, `absolute` with a sum in place of the percentage.
Run<TFP_KENYA> sale(const char* line1, const char* line2, const char* quantity, const char* perc,
                    bool (TFP_KENYA::*method)(legacy::TSellInfo2&)) {
    // The parameter names are passed in because the four rows name them differently, "L1" in SellQ
    // and "Line" in SELL_EX. They are captured as pointers, so they must be string literals. A
    // null line2 stands for a member without a second line.
    return with([=](TFP_KENYA& d, Args& a) {
        // Set first so that each early return below answers false without repeating it.
        a.set_result(com::VARIANT::boolean(false));
        // The type is checked before the model, so a printer that fails both reports the type.
        if (d.PrinterInfo.PrnType != 3) return d.set_LastErrorMessage("Wrong printer type");
        const int width = line_width(d);
        if (width == 0) return d.set_LastErrorMessage("Wrong printer model");
        const int64_t tax = a.integer("TaxCd");
        // The code must be one of the letters 'A' to 'E' (65 to 69) and goes to the driver
        // unconverted. Another value ends the call with false and this code sets no message,
        // unlike the two checks above.
        if (tax < 'A' || tax > 'E') return;
        const double price = a.real("Price");
        // A negative price is sent as '-' with its magnitude: -12.50 becomes '-' and 12.50. The
        // last field holds a percentage or a sum, depending on which parameter the row names and
        // which method it passes.
        legacy::TSellInfo2 info{line(a.text(line1), width), line2 ? line(a.text(line2), width) : std::string(),
                                static_cast<char16_t>(tax), price < 0 ? u'-' : u'+', price < 0 ? -price : price,
                                a.real(quantity), a.real(perc)};
        a.set_result(com::VARIANT::boolean((d.*method)(info)));
    });
}

Run<TFP_KENYA> Total() {
    return with([](TFP_KENYA& d, Args& a) {
        a.set_result(com::VARIANT::boolean(false));
        // Checks the type but not the model, and sets no message on refusal.
        if (d.PrinterInfo.PrnType != 3) return;
        // The lines are cut to 28 on every model, even on models 4 and 5, whose sale lines may
        // have 36. The sign is '+' whatever the amount is.
        legacy::TTotalInfo info{line(a.text("Line1"), 28), line(a.text("Line2"), 28),
                                static_cast<char16_t>(a.integer("PaidMode")), u'+', 0, a.real("PAmount")};
        // On failure the client gets false and this code leaves PaidCode and Amount as they were.
        if (!d.Total(info)) return;
        // The driver gives its answer in the same record it was sent, so these two values must be
        // read after the call. The code is masked to its low byte because the parameter is
        // declared as U1.
        a.set("PaidCode", com::VARIANT::integer(U1, info.PaidCode & 0xFF));
        a.set("Amount", com::VARIANT(info.Amount));
        a.set_result(com::VARIANT::boolean(true));
    });
}

Run<TFP_KENYA> GET_DIAGNOSTICINFO() {
    return with([](TFP_KENYA& d, Args& a) {
        // The driver returns its texts in another order than the interface lists them, and also a
        // country number for which the member has no parameter. That is why this is not a
        // forward().
        std::u16string fw, chk, date, time, serial, fm, switches;
        int32_t country = 0;
        const bool ok = d.GetDiagnosticInfo(a.flag("Calc"), fw, chk, date, time, serial, fm, switches, country);
        // Pairs each text with its parameter by name, so the order of this list does not matter.
        // The pointers refer to the locals above, which stay alive until the loop has copied them
        // out.
        const std::pair<const char*, const std::u16string*> texts[] = {{"FwRev", &fw},     {"FwDate", &date},
                                                                       {"FwTime", &time},  {"Chk", &chk},
                                                                       {"Switches", &switches}, {"SerNum", &serial},
                                                                       {"FM", &fm}};
        for (const auto& [name, text] : texts) a.set(name, com::VARIANT(*text));
        a.set_result(com::VARIANT::boolean(ok));
    });
}

// The compressed journal reads serve Ombrel_v150_KEN alone.
Run<TFP_KENYA> model_5(Run<TFP_KENYA> run) {
    // Wraps a member function in the model check. The model is looked up at each call, since
    // another Init can change the driver behind the slot.
    return [run](std::unique_ptr<TFP_KENYA>& slot, const com::MemberInfo& m, std::span<com::VARIANT> v) {
        TFP_KENYA& d = need(slot);
        if (d.PrinterInfo.PrnModel == 5) return run(slot, m, v);
        d.set_LastErrorMessage("Wrong printer model");
        // Just the result is written on a refusal; RespData and LineCount are left alone by this
        // code.
        Args(m, v).set_result(com::VARIANT::boolean(false));
    };
}

template <std::u16string (TFP_KENYA::*Method)(const std::u16string&)>
Run<TFP_KENYA> digest() {
    return with([](TFP_KENYA& d, Args& a) {
        // The result holds an empty string before the file is processed, so it has the declared
        // type even if the method throws.
        a.set_result(com::VARIANT(com::BSTR()));
        a.set_result(com::VARIANT((d.*Method)(a.text("trgtFile"))));
    });
}

// Rows in position order; the DISPID of position n is 200 + n.
struct Entry {
    // A row has no DISPID of its own, since that follows from its position in entries().
    const char* name;
    Params params;
    Run<TFP_KENYA> run;
    // False for the rows that return nothing or a string: the two INIT members, GET_LAST_ERRMSG,
    // GET_SHA1 and GET_CRC32. The string rows list their own retval, and leaving this at true
    // would add a second one.
    bool result = true;   // the Boolean retval "Result"
};

const Params kTaxesAE = ios({"TaxA", "TaxB", "TaxC", "TaxD", "TaxE"}, D);

// The position fixes the DISPID: GET_LAST_ERRMSG is third and so gets 203. A row inserted or
// removed in the middle would renumber all that follow and break clients built against the old
// numbers, so new rows go at the end.
std::vector<Entry> entries() {
    return {
        {"Init", join({ins({"Port", "BoudRate"}, L), ins({"StopBits", "Parity", "ByteSize"}, U1)}), &Init, false},
        {"GET_DIAGNOSTICINFO", join({{in("Calc", B)}, outs({"FwRev", "FwDate", "FwTime", "Chk", "Switches", "SerNum", "FM"}, S)}),
         GET_DIAGNOSTICINFO()},
        {"GET_LAST_ERRMSG", {retval(S)},
         with([](TFP_KENYA& d, Args& a) { a.set_result(com::VARIANT(from_system_text(d.LastErrorMessage()))); }), false},
        {"OPEN_FISCALCHECK", join({{in("OpCode", L), in("OpPwd", S), in("TillNmb", L)}, outs({"AllReceipt", "FiscReceipt"}, L)}),
         forward(&TFP_KENYA::OpenFiscalCheck)},
        {"PRINT_FISCALTXT", {in("Text", S)}, forward(&TFP_KENYA::PrintFiscalText)},
        {"Total", {in("Line1", S), in("Line2", S), in("PaidMode", U1), in("PAmount", D), out("PaidCode", U1), out("Amount", D)},
         Total()},
        {"CLOSE_FISCALCHECK", outs({"AllReceipt", "FiscReceipt"}, L), forward(&TFP_KENYA::CloseFiscalCheck)},
        {"SellQ", {in("L1", S), in("L2", S), in("TaxCd", U1), in("Price", D), in("Quan", D), in("Perc", D)},
         sale("L1", "L2", "Quan", "Perc", &TFP_KENYA::SellQ)},
        {"SubTotal", join({ins({"ToPrint", "ToDisplay"}, B), {in("Perc", D)}, outs({"SubTotal", "TaxA", "TaxB", "TaxC", "TaxD", "TaxE"}, D)}),
         forward(&TFP_KENYA::CheckSums)},
        {"PRINT_DUPLICATE", {in("Count", L)}, forward(&TFP_KENYA::PrintDoubleCheck)},
        {"DAILY_REPORT", join({{in("ReportKind", L), in("ClearOpInfo", B), in_out("Closure", L)}, ios({"FM_Total"}, D), kTaxesAE}),
         forward(&TFP_KENYA::DailyReport)},
        {"OPEN_NONFISCALCHECK", {in_out("AllReceipt", L), in_out("ErrCode", U1)}, forward(&TFP_KENYA::OpenNonFiscalCheck)},
        {"CLOSE_NONFISCALCHECK", {in_out("AllReceipt", L)}, forward(&TFP_KENYA::CloseNonFiscalCheck)},
        {"PRINT_NONFISCALTXT", {in("Txt", S)}, forward(&TFP_KENYA::PrintNonFiscalText)},
        {"SELL_EX", {in("Line", S), in("TaxCd", U1), in("Price", D), in("Quantity", D), in("Perc", D)},
         sale("Line", nullptr, "Quantity", "Perc", &TFP_KENYA::SellEx)},
        {"GET_TAXRATES", join({ios({"TaxA", "TaxB", "TaxC", "TaxD"}, D), {in_out("LastDate", DT)}}), forward(&TFP_KENYA::GetTaxesRates)},
        {"GET_TAXRATES_EX", join({ins({"FromDate", "ToDate"}, DT), ios({"TaxA", "TaxB", "TaxC", "TaxD"}, D), {in_out("LastDate", DT)}}),
         forward(&TFP_KENYA::GetTaxesRatesEx)},
        {"PRINT_MEMREC", join({ins({"StartRec", "EndRec"}, L), {in("Detailed", B)}}), forward(&TFP_KENYA::PrintMemoryRecords)},
        {"PRINT_FMBYDATES", join({ins({"StartDate", "EndDate"}, DT), {in("Detailed", B)}}), forward(&TFP_KENYA::PrintFMBYDATES)},
        {"PRINT_MREPORT", join({ins({"Monthly", "Detailed"}, B), {in("StartDate", DT)}}), forward(&TFP_KENYA::PrintMonthlyReport)},
        {"OPERATORS_REPORT", {}, forward(&TFP_KENYA::PrintOperatorInfo)},
        {"ITEMS_REPORT", {in("All", B)}, forward(&TFP_KENYA::ItemsReport)},
        {"ADVANCE_PAPER", ins({"Lines", "Option"}, U1), forward(&TFP_KENYA::Feed)},
        {"TRUNCATE_PAPER", {}, forward(&TFP_KENYA::TruncatePaper)},
        {"READ_DATETIME", ios({"DAY", "MONTH", "YEAR", "HOUR", "MINUTE", "SECOND"}, U1), forward(&TFP_KENYA::READ_DATETIME)},
        {"LAST_FCLOSURE", join({{in_out("Rec", L)}, ios({"TotalA", "TotalB", "TotalC", "TotalD", "TotalE"}, D), {in_out("DateStr", S)}}),
         forward(&TFP_KENYA::LAST_FCLOSURE)},
        {"DAILY_TOTALS", ios({"TotalA", "TotalB", "TotalC", "TotalD", "TotalE"}, D), forward(&TFP_KENYA::DailyTaxes)},
        {"GET_FREE_FREC", {in_out("Logical", L)}, with([](TFP_KENYA& d, Args& a) {
             // The driver reports two counts but the interface has room for one, so `physical` is
             // received and dropped. A forward() would need a parameter for it.
             int32_t logical = static_cast<int32_t>(a.integer("Logical")), physical = 0;
             const bool ok = d.GetFreeFiscalRecords(logical, physical);
             a.set("Logical", com::VARIANT(logical));
             a.set_result(com::VARIANT::boolean(ok));
         })},
        {"GET_STATUS", join({{in("WaitForPrint", B)}, ios({"S0", "S1", "S2", "S3", "S4", "S5"}, U1)}), forward(&TFP_KENYA::GetStatus)},
        {"GET_TRANSACTIONSTATUS",
         {in("CurrentState", B), in_out("OpenReceipt", B), in_out("ReceiptType", U1), in_out("SellCount", L), in_out("Amount", D),
          in_out("Tender", D)},
         forward(&TFP_KENYA::GET_TRANSACTIONSTATUS)},
        {"GET_TAXES", ios({"TaxA", "TaxB", "TaxC", "TaxD"}, D), forward(&TFP_KENYA::GET_TAXES)},
        {"GET_TAXNUMBER", ios({"VATNt", "PIN"}, S), forward(&TFP_KENYA::GetTaxNumber)},
        {"GET_CRINFO", join({{in_out("CanVd", B)}, kTaxesAE}), forward(&TFP_KENYA::GET_CRINFO)},
        {"GET_DAILYINFOEx", join({ios({"Cash", "Credit", "Debit", "Cheque"}, D), ios({"Closure", "Receipt"}, L)}),
         forward(&TFP_KENYA::GetExtraDailyInfo)},
        {"GET_OPERATORINFO",
         {in("Operator", U1), in_out("Receipts", L), in_out("SalesNumber", L), in_out("SalesSum", D), in_out("DiscountNumber", L),
          in_out("DiscountSum", D), in_out("SurchargeNumber", L), in_out("SurchargeSum", D), in_out("VoidNumber", L),
          in_out("VoidSum", D), in_out("Name", S)},
         forward(&TFP_KENYA::GET_OPERATORINFO)},
        {"GET_JOURNAL_INFO", ios({"Num", "Cnt", "Line", "TotLines", "FreeBytes", "TotBytes"}, L), forward(&TFP_KENYA::GET_JOURNAL_INFO)},
        {"GET_JOURNAL", {in("ReadAndErase", B), in("FileName", S), in_out("CRC32", S), in_out("SHA1", S)},
         forward(&TFP_KENYA::GET_JOURNAL)},
        {"SET_DATE_TIME", {in("newDateTime", DT)}, forward(&TFP_KENYA::SET_DATE_TIME)},
        {"PRINT_BARCODE", {in("bcdType", U1), in("bcdDATA", S), in("Human_Readable", B)}, with([](TFP_KENYA& d, Args& a) {
             // The driver wants the readable flag before the data, while the interface has it
             // last, so the arguments are fetched by name and put in the driver's order.
             a.set_result(com::VARIANT::boolean(
                 d.PRINT_BARCODE(static_cast<uint8_t>(a.integer("bcdType")), a.flag("Human_Readable"), a.text("bcdDATA"))));
         })},
        {"CANCEL_FRECEIPT", {}, forward(&TFP_KENYA::CANCEL_FRECEIPT)},
        {"TECHNICAL_INTERVENTION", {in("Comment", S)}, forward(&TFP_KENYA::TECHNICAL_INTERVENTION)},
        {"SET_TAXNUMBER", ins({"VATNt", "PIN"}, S), forward(&TFP_KENYA::SET_TAXNUMBER)},
        {"SET_HEADER", ins({"Line1", "Line2", "Line3", "Line4", "Line5", "Line6"}, S), forward(&TFP_KENYA::SET_HEADER)},
        {"SET_FOOTER", ins({"Line1", "Line2"}, S), forward(&TFP_KENYA::SET_FOOTER)},
        {"SUBTOTAL_ABS", join({ins({"ToPrint", "ToDisplay"}, B), {in("ABS", D)}, outs({"SubTotal", "TaxA", "TaxB", "TaxC", "TaxD", "TaxE"}, D)}),
         forward(&TFP_KENYA::CheckSumsEx)},
        {"SELLQ_ABS", {in("Line1", S), in("Line2", S), in("TaxCd", U1), in("Price", D), in("Quantity", D), in("ABS", D)},
         sale("Line1", "Line2", "Quantity", "ABS", &TFP_KENYA::SellQ_ABS)},
        {"SELL_EX_ABS", {in("Line1", S), in("TaxCd", U1), in("Price", D), in("Quantity", D), in("ABS", D)},
         sale("Line1", nullptr, "Quantity", "ABS", &TFP_KENYA::SellEx_ABS)},
        {"GET_JOURNAL_LINE", {in("LineNumber", L), in_out("RespData", S)}, forward(&TFP_KENYA::GET_JOURNAL_LINE)},
        {"GET_FIRST_JOURNAL_LINE", {in_out("RespData", S)}, forward(&TFP_KENYA::GET_FIRST_JOURNAL_LINE)},
        {"GET_NEXT_JOURNAL_LINE", {in_out("RespData", S)}, forward(&TFP_KENYA::GET_NEXT_JOURNAL_LINE)},
        {"DRAWER_KICK_OUT", {in_out("mSec", L)}, forward(&TFP_KENYA::OpenTill)},
        {"ERASE_JOURNAL", {in("SIGN", S)}, forward(&TFP_KENYA::ERASE_JOURNAL)},
        {"GET_SHA1", {in("trgtFile", S), retval(S)}, digest<&TFP_KENYA::GET_SHA1>(), false},
        {"GET_CRC32", {in("trgtFile", S), retval(S)}, digest<&TFP_KENYA::GET_CRC32>(), false},
        {"GET_LAST_FMRD", {in_out("RespDate", S)}, forward(&TFP_KENYA::GET_LAST_FMRD)},
        {"GET_NEXT_JPORTION", {in("LineCount", L), in_out("RespData", S)}, forward(&TFP_KENYA::GET_NEXT_JPORTION)},
        {"GET_FJ_LINE", {in_out("RespData", S), in_out("LineCount", L)}, model_5(forward(&TFP_KENYA::GET_FJ_LINE))},
        {"GET_NJ_LINE", {in_out("RespData", S), in_out("LineCount", L)}, model_5(forward(&TFP_KENYA::GET_NJ_LINE))},
        {"CUSTOM_CMD_1", {in("CMD", L), in_out("INPUT_STR", S), in_out("OUTPUT_STR", S)}, forward(&TFP_KENYA::CUSTOM_CMD_1)},
        {"INIT_Ex1", {in("Port", L), in("BoudRate", L), in("PrinterModel", S)}, &INIT_Ex1, false},
        {"OPEN_CONNECTION", {}, &connection<&TFP_KENYA::OPEN_CONNECTION>},
        {"CLOSE_CONNECTION", {}, &connection<&TFP_KENYA::CLOSE_CONNECTION>},
    };
}

std::vector<Row> make_members() {
    std::vector<Row> rows;
    com::DISPID dispid = kFirstDispid;
    // entries() returns a new list that lives as long as the loop, so its rows may be changed and
    // moved from without affecting a later call.
    for (Entry& e : entries()) {
        // Has to happen before the next line, which moves the parameters into the member
        // description.
        if (e.result) e.params.push_back(retval(B));
        rows.push_back({com::member(e.name, ++dispid, std::move(e.params)), std::move(e.run)});
    }
    // At the end dispid is 200 plus the number of rows, so the DISPIDs are unbroken and need no
    // check for duplicates.
    return rows;
}

}  // namespace

// As with ICSSorvik_members, the span refers to rows kept by members_once and not to a copy owned
// by the caller.
std::span<const Member<TFP_KENYA>> ICSFP_KENYA_members() { return members_once<TFP_KENYA, make_members>(); }

// Uses the coclass spelling CSFP_KENYA, which differs from that of the C++ class TCSFP_KENIA.
const com::InterfaceInfo& ICSFP_KENYA_info() { return interface_info<TFP_KENYA, ICSFP_KENYA_members>("CSFP_KENYA"); }

}  // namespace korvel::automation
