// TCSSorvik: the interface ICSSorvik over TSorvik, its 109 members in method-table order with
// their DISPIDs, and the members that do more than forward: the two INIT members, the sale and
// payment records, the tax-group characters, the status in longs and the dates from texts.
#include "automation/CSSorvik.h"

#include "automation/server_settings.h"
#include "legacy/date_time.h"
#include "link/KStrParser.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace korvel::automation {

namespace {

using legacy::TSorvik;
using namespace legacy_members;
using Row = Member<TSorvik>;

// A member whose Boolean result is the retval "Result".
Row cmd(const char* name, com::DISPID dispid, Params params, Run<TSorvik> run) {
    // COM wants the return value as the last parameter, so it is appended here after the row's own
    // parameters. A row made with this helper must not list a retval itself, or the member would
    // have two.
    params.push_back(retval(B));
    return {com::member(name, dispid, std::move(params)), std::move(run)};
}
Row plain(const char* name, com::DISPID dispid, Params params, Run<TSorvik> run) {
    // Taken by the rows whose result is not the Boolean "Result": none for Init and INIT_Ex1, a
    // string or a long for the getters. Rows that spell out their own Boolean retval, such as
    // PaperFeed and AllowLogo with its "Param3", use it as well.
    return {com::member(name, dispid, std::move(params)), std::move(run)};
}

// A member that runs `body` on the driver with its arguments.
template <class Body>
Run<TSorvik> with(Body body) {
    // The body is captured by value because the returned function is kept in the member table and
    // runs long after with() has returned. Bodies must therefore not hold references to locals of
    // the function that built them.
    return [body](std::unique_ptr<TSorvik>& slot, const com::MemberInfo& m, std::span<com::VARIANT> values) {
        // Args ties the values of one call to the parameter list of the member, so a body finds
        // its arguments by name. The names are plain strings: a parameter renamed in the table has
        // to be renamed in the body too, and the compiler does not notice a mismatch.
        Args a(m, values);
        // need(slot) turns the slot into a driver reference before the body starts, so the bodies
        // below have no test of their own for a missing driver. PaperFeed, Init and INIT_Ex1 take
        // the slot directly and do not pass through here.
        body(need(slot), a);
    };
}

// Shared by Init and INIT_Ex1, which store the returned driver in the slot and then set what
// differs between them. The arguments are read after the reset, so if reading one of them or
// constructing the driver throws, the slot stays empty and the previous driver is gone.
std::unique_ptr<TSorvik> new_driver(std::unique_ptr<TSorvik>& slot, Args& a) {
    slot.reset();   // the old driver closes its port before the new one opens it
    // The interface gives the line settings as wider integers, which are narrowed here to the
    // types of the driver's constructor. "BoudRate" is the parameter name in the table rows, so
    // the spelling has to match on both sides.
    return std::make_unique<TSorvik>(static_cast<int32_t>(a.integer("Port")), static_cast<int32_t>(a.integer("BoudRate")),
                                     static_cast<uint8_t>(a.integer("StopBits")), static_cast<uint8_t>(a.integer("Parity")),
                                     static_cast<uint8_t>(a.integer("ByteSize")));
}

// Builds the driver, fills in its type and model, queries it once and then sets the shared-port
// flag. The order of these steps matters, as each one changes how the following one runs.
void Init(std::unique_ptr<TSorvik>& slot, const com::MemberInfo& m, std::span<com::VARIANT> values) {
    Args a(m, values);
    slot = new_driver(slot, a);
    // Init has no parameters for the type and model, so they are filled in by this call. It comes
    // before the first query so that the driver already has them when it talks to the printer.
    GET_MODELS(slot->PrinterInfo);
    // These locals exist to satisfy the output parameters of the query. Neither the texts nor the
    // country code is used afterwards, and the returned Boolean is not looked at, so a query that
    // answers false still leaves the new driver in the slot.
    std::string texts[6];
    int32_t country = 0;
    slot->GetDiagnosticInfo(true, texts[0], texts[1], country, texts[2], texts[3], texts[4], texts[5]);
    // Only now: the query above runs as without shared-port mode, and its port stays with the
    // driver until the next command, which runs in that mode.
    slot->MORE_INSTANCES = BBFileExists();
}

// The variant of Init for a client that knows its printer: the type and model come from the
// arguments and no query is sent from here.
void INIT_Ex1(std::unique_ptr<TSorvik>& slot, const com::MemberInfo& m, std::span<com::VARIANT> values) {
    Args a(m, values);
    slot = new_driver(slot, a);
    // There is no earlier query in this member, so the flag can be set straight after construction
    // and applies from the first command on.
    slot->MORE_INSTANCES = BBFileExists();
    // Both numbers are stored as given, without a range check. TaxGroupToPrinterChar later looks
    // up the firmware by the type and the variant by the model, so these two values decide how the
    // sales are encoded.
    slot->PrinterInfo = {static_cast<int32_t>(a.integer("PrnType")), static_cast<int32_t>(a.integer("PrnModel"))};
}

void PaperFeed(std::unique_ptr<TSorvik>& slot, const com::MemberInfo& m, std::span<com::VARIANT> values) {
    Args a(m, values);
    // This member tests the slot itself: without a driver the && stops before Feed and the client
    // gets false. The line count is cut to one byte, since Feed is given a uint8_t.
    a.set_result(com::VARIANT::boolean(slot && slot->Feed(static_cast<uint8_t>(a.integer("LineCount")))));
}

// Sale texts: 8-bit in the system code page, for models 0, 3 and 6 in the printer's Cyrillic range.
std::string sale_text(const TSorvik& d, const com::BSTR& text, bool shift) {
    // The conversion to bytes is done for each text, whether or not the shift follows, because the
    // driver's sale records carry 8-bit strings.
    const std::string bytes = system_text(text);
    // Both conditions must hold: the calling member asks for the shift and the variant has
    // cyrillic_shift. A caller can thus pass true on any model, and models without the flag get
    // the system code page bytes unchanged.
    return shift && d.variant().cyrillic_shift ? link::KStrParser::CP1251ToPrinterChars(bytes) : bytes;
}

// The part that the sales by tax group have in common. The price is held as a magnitude with its
// sign in a separate character, so -2.50 becomes sign '-' and price 2.50.
struct SaleLine {
    std::string line1, line2;
    char16_t tax, sign;
    double price;
};

// Reads the common arguments for the six sales by tax group. two_lines must be false for a member
// without a "Line2" parameter, such as SellEx; line2 then stays empty. The callers here leave
// `group` at "TaxCode", the name used in their table rows.
SaleLine sale_line(const TSorvik& d, const Args& a, bool two_lines, bool shift, const char* group = "TaxCode") {
    SaleLine s;
    s.line1 = sale_text(d, a.text("Line1"), shift);
    if (two_lines) s.line2 = sale_text(d, a.text("Line2"), shift);
    // A group the printer does not accept is not rejected here: it becomes 'R' and the sale goes
    // on to the driver with that character. For example, 'a' (97) is outside 'A' to 'H' and the
    // Cyrillic bytes, so it gives 'R'.
    s.tax = TaxGroupToPrinterChar(d.PrinterInfo, static_cast<uint8_t>(a.integer(group)));
    const double price = a.real("Price");
    // Zero counts as positive: a price of 0 gives '+', and so does 3.20, while -3.20 gives '-' and
    // 3.20.
    s.sign = price < 0 ? u'-' : u'+';
    s.price = price < 0 ? -price : price;
    return s;
}

// The sales by sum are refused on models 0 and 3.
bool absolute_sales_served(TSorvik& d) {
    // Looks at the variant's flag rather than at model numbers, so a new model is admitted by its
    // variant entry and this function needs no change.
    if (d.variant().abs_sale_members) return true;
    // The message is left on the driver, where the client can fetch it with GetLastErrorMessage
    // after the member has answered false.
    d.set_LastErrorMessage("Wrong printer type");
    return false;
}

Run<TSorvik> Sell() {
    return with([](TSorvik& d, Args& a) {
        const SaleLine s = sale_line(d, a, true, true);
        // The record is filled by position: the two lines, tax character, sign, price, percentage.
        // It is a named local, not a temporary, so that the driver can take it by reference.
        legacy::TSellInfo info{s.line1, s.line2, s.tax, s.sign, s.price, a.real("Percent")};
        a.set_result(com::VARIANT::boolean(d.Sell(info)));
    });
}

Run<TSorvik> SellEx() {
    return with([](TSorvik& d, Args& a) {
        // The first flag is false because this member has no second line; asking for "Line2" would
        // name a parameter its row does not have. The empty braces below fill that place in the
        // record.
        const SaleLine s = sale_line(d, a, false, true);
        legacy::TSellInfo info{s.line1, {}, s.tax, s.sign, s.price, a.real("Percent")};
        a.set_result(com::VARIANT::boolean(d.SellEx(info)));
    });
}

Run<TSorvik> SellQ() {
    return with([](TSorvik& d, Args& a) {
        const SaleLine s = sale_line(d, a, true, true);
        // TSellInfo2 has the quantity between the price and the percentage. Both are doubles, so
        // swapping them would compile and send a wrong sale.
        legacy::TSellInfo2 info{s.line1, s.line2, s.tax, s.sign, s.price, a.real("Quantity"), a.real("Percent")};
        a.set_result(com::VARIANT::boolean(d.SellQ(info)));
    });
}

Run<TSorvik> SELLQ_ABS() {
    return with([](TSorvik& d, Args& a) {
        // The result starts as false and changes only if the driver is called, so a refused model
        // reaches set_result with false. The sale arguments are read inside the branch, after the
        // model has been accepted.
        bool result = false;
        if (absolute_sales_served(d)) {
            // The last flag is false in the three sales by sum, so their texts stay in the system
            // code page even on a variant with cyrillic_shift. Sell, SellEx and SellQ pass true
            // instead.
            const SaleLine s = sale_line(d, a, true, false);
            // The same record as for SellQ, but its last field carries the sum from "ABS" instead
            // of a percentage. Which of the two it means depends on the driver method called next,
            // SellQ_ABS here.
            legacy::TSellInfo2 info{s.line1, s.line2, s.tax, s.sign, s.price, a.real("Quantity"), a.real("ABS")};
            result = d.SellQ_ABS(info);
        }
        a.set_result(com::VARIANT::boolean(result));
    });
}

Run<TSorvik> SELL_EX_ABS() {
    return with([](TSorvik& d, Args& a) {
        bool result = false;
        if (absolute_sales_served(d)) {
            // One line and no shift: the combination of SellEx with the text handling of the other
            // sales by sum.
            const SaleLine s = sale_line(d, a, false, false);
            legacy::TSellInfo info{s.line1, {}, s.tax, s.sign, s.price, a.real("ABS")};
            result = d.SellEx_ABS(info);
        }
        a.set_result(com::VARIANT::boolean(result));
    });
}

Run<TSorvik> SELL_ABS() {
    return with([](TSorvik& d, Args& a) {
        bool result = false;
        if (absolute_sales_served(d)) {
            const SaleLine s = sale_line(d, a, true, false);
            // There is no quantity in this member, so it uses the shorter TSellInfo with the sum
            // in the field that Sell uses for the percentage.
            legacy::TSellInfo info{s.line1, s.line2, s.tax, s.sign, s.price, a.real("ABS")};
            result = d.Sell_ABS(info);
        }
        a.set_result(com::VARIANT::boolean(result));
    });
}

// Sells by department number instead of tax group, so it neither calls sale_line nor converts a
// group character, and it fills TSellInfo3 itself. The price is split into sign and magnitude in
// the same way as in sale_line.
Run<TSorvik> SELLQ_B() {
    return with([](TSorvik& d, Args& a) {
        bool result = false;
        // One setting of the variant answers two questions: whether the member is served at all,
        // and whether its texts are shifted. On a refusal the client gets false and this code sets
        // no error message, unlike the sales by sum.
        const legacy::DeptSaleTexts texts = d.variant().dept_sale_texts;
        if (texts != legacy::DeptSaleTexts::Refused) {
            // Shifted alone does not convert the texts: sale_text also requires the variant's
            // cyrillic_shift, so both settings have to agree for a model that needs the printer's
            // range.
            const bool shift = texts == legacy::DeptSaleTexts::Shifted;
            const double price = a.real("Price");
            legacy::TSellInfo3 info{sale_text(d, a.text("Line1"), shift), sale_text(d, a.text("Line2"), shift),
                                    static_cast<uint8_t>(a.integer("Dept")), price < 0 ? u'-' : u'+',
                                    price < 0 ? -price : price, a.real("Quantity"), a.real("Percent")};
            result = d.SellQ_B(info);
        }
        a.set_result(com::VARIANT::boolean(result));
    });
}

// Builds the payment record and passes the driver's Boolean on. The member has input parameters
// alone, so anything the driver may leave in the record is dropped when the call ends.
Run<TSorvik> Total() {
    return with([](TSorvik& d, Args& a) {
        // For the Serbian firmware both text lines are sent empty and the client's "Line1" and
        // "Line2" are not even read.
        const bool serbia = d.firmware().serbian;
        const double amount = a.real("Amount");
        // The sign rule differs from that of the sales: zero takes '-' here, and the amount is
        // passed on with its own sign. An amount of -5 gives '-' and -5, while a price of -5 in a
        // sale gives '-' and 5.
        legacy::TTotalInfo info{serbia ? std::string() : sale_text(d, a.text("Line1"), true),
                                serbia ? std::string() : sale_text(d, a.text("Line2"), true),
                                static_cast<char16_t>(a.integer("PayMode")), amount <= 0 ? u'-' : u'+', 0, amount};
        a.set_result(com::VARIANT::boolean(d.Total(info)));
    });
}

// The driver's text of a T7 result: widened in the system code page.
template <std::string (TSorvik::*Method)()>
Run<TSorvik> text_result() {
    // The driver method is a template argument, so the lambda needs no capture and each method
    // gets a function of its own. Rows using it must declare retval(S), because the result is a
    // string and not a Boolean.
    return with([](TSorvik& d, Args& a) { a.set_result(com::VARIANT(from_system_text((d.*Method)()))); });
}

// Puts the member's name in front of any std::exception thrown by the body; other thrown types
// pass through unchanged. with() calls need(slot) before the try block is entered, so a failure
// there does not get the prefix.
template <class Body>
Run<TSorvik> rethrowing(const char* name, Body body) {
    // The name is kept as a bare pointer, which is enough for the string literals passed below. A
    // pointer into a temporary string would dangle by the time the member is called.
    return with([name, body](TSorvik& d, Args& a) {
        try {
            body(d, a);
        } catch (const std::exception& e) {
            // The text reaches the client as written, "metod" included. An invalid day in
            // PRINT_FMBYDATES2 reads: Exception in "PRINT_FMBYDATES2" metod : 'abc' is not a valid
            // integer value.
            throw std::runtime_error(std::string("Exception in \"") + name + "\" metod : " + e.what());
        }
    });
}

// Uses the same driver call as GetPrinterStatus, but hands the six bytes out as longs, for clients
// that cannot take byte references. The rows declare the outputs accordingly, L here and U1 there.
Run<TSorvik> GET_PRINTERSTATUS() {
    return rethrowing("GET_PRINTERSTATUS", [](TSorvik& d, Args& a) {
        uint8_t s[6] = {};
        const bool ok = d.GetStatus(a.flag("WaitForPrint"), s[0], s[1], s[2], s[3], s[4], s[5]);
        a.set_result(com::VARIANT::boolean(ok));
        const char* names[] = {"S0", "S1", "S2", "S3", "S4", "S5"};
        // On failure all six outputs are set to 0, whatever the driver may have written before it
        // gave up. On success each byte is widened without a sign, so 0x80 arrives as 128 and not
        // as -128.
        for (int i = 0; i < 6; ++i) a.set(names[i], com::VARIANT(static_cast<int32_t>(ok ? s[i] : 0)));
    });
}

// Takes the two dates as six texts, checks and encodes them, and then runs the driver method that
// PRINT_FMBYDATES uses with real dates.
Run<TSorvik> PRINT_FMBYDATES2() {
    return rethrowing("PRINT_FMBYDATES2", [](TSorvik& d, Args& a) {
        // Set before the texts are parsed, so that the result already holds false when a bad text
        // throws out of the body.
        a.set_result(com::VARIANT::boolean(false));
        // Turns one text parameter into a number. A text with no integer value, such as 'abc',
        // throws invalid_argument with the offending text quoted, and the enclosing rethrowing()
        // adds the member's name.
        auto number = [&](const char* param) {
            const auto v = rtl::str_to_int(rtl::utf16_to_utf8(a.text(param)));
            if (!v) throw std::invalid_argument("'" + rtl::utf16_to_utf8(a.text(param)) + "' is not a valid integer value");
            return static_cast<int16_t>(*v);
        };
        // EncodeDate wants year, month, day, whereas the interface lists day, month, year.
        // Fetching the texts by name keeps the two orders apart, so the row can stay as clients
        // know it.
        const double start = legacy::EncodeDate(number("Start_YEAR"), number("Start_MONTH"), number("Start_DAY"));
        const double end = legacy::EncodeDate(number("End_YEAR"), number("End_MONTH"), number("End_DAY"));
        a.set_result(com::VARIANT::boolean(d.PRINT_FMBYDATES1(start, end, a.flag("Detailed"))));
    });
}

// A member served only on the models of `served`; others get `refusal` (or none) and false.
Run<TSorvik> only_models(bool legacy::SorvikVariant::*served, const char* refusal, Run<TSorvik> run) {
    // Wraps another member function behind one Boolean of the variant, named by a pointer to data
    // member. The inner function is captured by value and gets the original slot and values, so it
    // runs as if it stood in the table directly.
    return [served, refusal, run](std::unique_ptr<TSorvik>& slot, const com::MemberInfo& m, std::span<com::VARIANT> v) {
        TSorvik& d = need(slot);
        // The flag is read at each call, not when the table is built, because the variant belongs
        // to the driver in the slot and a later INIT_Ex1 can bring another model.
        if (d.variant().*served) return run(slot, m, v);
        // SET_DEPARTMENT_B passes a null refusal: it answers false and this code leaves the last
        // error message as it was. The two GET_DEPDATA members give a text.
        if (refusal) d.set_LastErrorMessage(refusal);
        // Only the result is written on a refusal; this code does not touch the other outputs of
        // the member.
        Args(m, v).set_result(com::VARIANT::boolean(false));
    };
}

// Not a plain forward because the driver takes an extra flag, fixed to true here, and returns its
// two check texts as 8-bit strings that have to be widened.
Run<TSorvik> GET_JOURNAL() {
    return with([](TSorvik& d, Args& a) {
        std::string crc, sha;
        const bool ok = d.GET_JOURNAL(a.flag("ReadAndErase"), true, a.text("FileName"), crc, sha);
        // Widened by code page 1251 whatever the system code page is. Both texts are handed out
        // before the result and also when the call fails, so the client should look at the result
        // first.
        a.set("CRC32", com::VARIANT(link::KStrParser::AnsiStringToWideString(crc, 1251)));
        a.set("SHA1", com::VARIANT(link::KStrParser::AnsiStringToWideString(sha, 1251)));
        a.set_result(com::VARIANT::boolean(ok));
    });
}

// The command text makes a round trip: wide to 8-bit for the driver, then back through code page
// 1251. INPUT_STR is an in/out parameter, so the client gets its text back as the driver leaves
// it.
Run<TSorvik> CUSTOM_CMD_1() {
    return with([](TSorvik& d, Args& a) {
        std::string input = link::KStrParser::WideStringTo_BGAnsiStr(a.text("INPUT_STR"));
        std::string output;
        const bool ok = d.CUSTOM_CMD_1(static_cast<int32_t>(a.integer("CMD")), input, output);
        a.set("INPUT_STR", com::VARIANT(link::KStrParser::AnsiStringToWideString(input, 1251)));
        a.set("OUTPUT_STR", com::VARIANT(link::KStrParser::AnsiStringToWideString(output, 1251)));
        a.set_result(com::VARIANT::boolean(ok));
    });
}

// Here the input stays in UTF-16 all the way, and the printer's answer is itself the return value.
// That is why its row is a plain() one with retval(S): there is no Boolean to tell success from
// failure.
Run<TSorvik> CUSTOM_CMD_2() {
    return with([](TSorvik& d, Args& a) {
        std::u16string input = a.text("INPUT_STR");
        const std::string answer = d.CUSTOM_CMD_2(static_cast<int32_t>(a.integer("CMD")), input);
        a.set("INPUT_STR", com::VARIANT(input));
        a.set_result(com::VARIANT(link::KStrParser::AnsiStringToWideString(answer, 1251)));
    });
}

using GetTaxesInt = bool (TSorvik::*)(int32_t&, int32_t&, int32_t&, int32_t&);
using GetTaxesDouble = bool (TSorvik::*)(double&, double&, double&, double&);
using DailyTaxes5 = bool (TSorvik::*)(double&, double&, double&, double&, double&);
using DailyTaxes10 = bool (TSorvik::*)(double&, double&, double&, double&, double&, double&, double&, double&,
                                       double&, double&);
using OpenFiscal3 = bool (TSorvik::*)(uint8_t, const std::string&, uint8_t);
using OpenFiscal5 = bool (TSorvik::*)(uint8_t, const std::string&, uint8_t, int32_t&, int32_t&);
using CheckInfo7 = bool (TSorvik::*)(bool&, bool&, double&, double&, double&, double&, int32_t&);
using CheckInfo10 = bool (TSorvik::*)(bool&, double&, double&, double&, double&, double&, double&, double&, double&,
                                      double&);

// Parameter runs shared by many rows below, for four, eight and nine tax groups. A change to one
// of these lists changes the signature of each member that joins it in.
const Params kTaxesAD = ios({"TaxA", "TaxB", "TaxC", "TaxD"}, D);
const Params kTaxesAH = ios({"TaxA", "TaxB", "TaxC", "TaxD", "TaxE", "TaxF", "TaxG", "TaxH"}, D);
const Params kTaxesAI = ios({"TaxA", "TaxB", "TaxC", "TaxD", "TaxE", "TaxF", "TaxG", "TaxH", "TaxI"}, D);

// A member pointer carries no parameter names, so forward() can match a row to its driver method
// by position and type alone: the order inside a row is part of the call. Where the driver's types
// or order differ from the interface, the row has its own body instead. The static_casts pick one
// overload, such as OpenFiscal3 or OpenFiscal5 for OpenFiscalCheck.
std::vector<Row> make_members() {
    using enum legacy::ClientLayout;
    // The row order and the DISPIDs are independent: Sell has 3 but stands after CloseFiscalCheck
    // with 14, and the numbers jump from 63 to 201. Sorting the rows by DISPID would move methods
    // in the table that early-bound clients call by position. For the same reason a new member
    // belongs at the end.
    return {
        plain("PaperFeed", 1, {in("LineCount", L), retval(B)}, &PaperFeed),
        plain("Init", 2, join({ins({"Port", "BoudRate"}, L), ins({"StopBits", "Parity", "ByteSize"}, U1)}), &Init),
        plain("GetLastErrorMessage", 4, {retval(S)}, with([](TSorvik& d, Args& a) {
                  // The message is held as 8-bit text and widened in the system code page. It
                  // lives in the driver, so it is lost when Init or INIT_Ex1 replaces that driver.
                  a.set_result(com::VARIANT(from_system_text(d.LastErrorMessage())));
              })),
        plain("GetLastErrorCode", 5, {retval(L)},
              with([](TSorvik& d, Args& a) { a.set_result(com::VARIANT(d.LastErrorCode())); })),
        cmd("ClearDisplay", 6, {}, forward(&TSorvik::ClearDisplay)),
        cmd("OpenNonFiscalCheck", 7, {in_out("AllReceipt", L), in_out("ErrorCode", U1)}, forward(&TSorvik::OpenNonFiscalCheck)),
        cmd("CloseNonFiscalCheck", 8, {in_out("AllReceipt", L)}, forward(&TSorvik::CloseNonFiscalCheck)),
        cmd("PrintNonFiscalText", 9, {in("Text", S)}, forward(&TSorvik::PrintNonFiscalText)),
        cmd("SetHeaderAndFooter", 10, {in("LineNumber", L), in("Text", S)}, forward(&TSorvik::SetPrintLine)),
        cmd("SetHeaderAndFooterOptions", 11,
            ins({"EmptyLineAfterHeader", "EmptyLineAfterTaxNumber", "EmptyLineAfterFooter", "LineBeforeTotalSum"}, B),
            forward(&TSorvik::SetPrintOptions)),
        cmd("AllowHeader", 12, {in("Allow", B)}, forward(&TSorvik::SetPreliminaryHeader)),
        cmd("OpenFiscalCheck", 13, {in("OperatorCode", L), in("OperatorPassword", S), in("TillNumber", U1)},
            forward(static_cast<OpenFiscal3>(&TSorvik::OpenFiscalCheck))),
        cmd("CloseFiscalCheck", 14, {}, forward(&TSorvik::CloseFiscalCheck)),
        cmd("Sell", 3, {in("Line1", S), in("Line2", S), in("TaxCode", U1), in("Price", D), in("Percent", D)}, Sell()),
        cmd("SellEx", 15, {in("Line1", S), in("TaxCode", U1), in("Price", D), in("Percent", D)}, SellEx()),
        cmd("Total", 16, {in("Line1", S), in("Line2", S), in("PayMode", U1), in("Amount", D)}, Total()),
        cmd("DisplayText", 17, {in("OnUpperLine", B), in("Text", S)}, forward(&TSorvik::DisplayText)),
        cmd("DisplayDateTime", 18, {}, forward(&TSorvik::DisplayDateTime)),
        cmd("DisplayTextEx", 19, {in("Text", S)}, forward(&TSorvik::DisplayTextOnDisplay)),
        cmd("SubTotal", 21, join({ins({"ToPrint", "ToDisplay"}, B), {in("Perc", D)}, ios({"Total"}, D), kTaxesAD}),
            forward(&TSorvik::CheckSums)),
        cmd("PrintFiscalText", 22, {in("Text", S)}, forward(&TSorvik::PrintFiscalText)),
        cmd("GetDateTime", 23, {in_out("DateTime", DT)}, forward(&TSorvik::GetDateHour)),
        cmd("SetDateTime", 24, {in("DateTime", DT)}, forward(&TSorvik::SetDateTime)),
        cmd("GetLastFiscalRecordInfo", 20, join({{in_out("Number", L)}, ios({"Total"}, D), kTaxesAD, {in_out("DateTime", DT)}}),
            forward(&TSorvik::GetLastFiscalRecordInfo)),
        cmd("GetDailyTaxes", 25, join({ios({"ZRate"}, D), kTaxesAD}), forward(static_cast<DailyTaxes5>(&TSorvik::DailyTaxes))),
        cmd("FiscalMemoryReview", 26, join({{in("Closure", L)}, ios({"DailyTotal", "ProgTotal"}, D)}),
            forward(&TSorvik::FiscalMemoryReview)),
        cmd("GetDailySums", 27, join({ios({"ZRate", "NegTotal", "NotPaied"}, D), ios({"FiscalReceipt", "AllReceipt"}, L)}),
            forward(&TSorvik::DailySums)),
        cmd("GetTaxesByPeriod", 28, join({kTaxesAD, {in_out("DateTime", DT)}}), forward(&TSorvik::GetTaxesByPeriod)),
        cmd("GetTaxesByPeriodEx", 29, join({ins({"FromDate", "ToDate"}, DT), kTaxesAD, {in_out("LastDate", DT)}}),
            forward(&TSorvik::GetTaxesByPeriod_Ex)),
        cmd("GetFreeFisclalRecords", 30, {in_out("FreeRecords", L)}, forward(&TSorvik::GetFreeFiscalRecords)),
        cmd("DailyReport", 31, join({{in("ReportKind", L), in_out("Closure", com::VT_INT)}, ios({"FM_Total"}, D), kTaxesAD}),
            forward(&TSorvik::DailyReport)),
        cmd("SetServiceMoney", 32, join({{in("Amount", D)}, ios({"CashSum", "ServIn", "ServOut"}, D)}),
            forward(&TSorvik::SetServiceMoney)),
        cmd("PrintDiagnostic", 33, {}, forward(&TSorvik::PrintDiagnostic)),
        cmd("Fiscalize", 34, {in("Serial", S)}, forward(&TSorvik::Fiscalisation)),
        cmd("PrintMemoryRecords", 35, ins({"StartRec", "EndRec"}, L), forward(&TSorvik::PrintMemoryRecords)),
        cmd("GetPrinterStatus", 36, join({{in("WaitForPrinter", B)}, ios({"S0", "S1", "S2", "S3", "S4", "S5"}, U1)}),
            forward(&TSorvik::GetStatus)),
        cmd("CheckFiscalCloseStatus", 37,
            join({{in("AskForCurrentAmount", B)}, ios({"Open", "Items"}, L), ios({"Amount", "Tender"}, D)}),
            forward(&TSorvik::FiscalCloseStatus)),
        cmd("GetSumsByPeriod", 38, join({ins({"StartDate", "EndDate"}, DT), ios({"FM_Total"}, D), kTaxesAD}),
            forward(&TSorvik::GetSumsForPeriod)),
        cmd("GetDiagnosticInfo", 39,
            join({{in("CalcCRC", B)}, ios({"fvrew", "CRC"}, S), {in_out("Country", L)},
                  ios({"DateTime", "SerialNumber", "FiscalMemoryNumber", "Switches"}, S)}),
            forward(&TSorvik::GetDiagnosticInfo)),
        cmd("PrintFiscalMemoryByDates", 40, ins({"FromDate", "ToDate"}, S), forward(&TSorvik::PrintFiscalMemoryByDates)),
        cmd("SetTaxes", 41, ins({"TaxA", "TaxB", "TaxC", "TaxD"}, L), forward(&TSorvik::SetTaxes)),
        cmd("GetTaxes", 42, ios({"TaxA", "TaxB", "TaxC", "TaxD"}, L), forward(static_cast<GetTaxesInt>(&TSorvik::GetTaxes))),
        cmd("SetTaxNumber", 43, {in("TaxNumber", S)}, forward(&TSorvik::SetTaxNumber)),
        cmd("GetTaxNumber", 44, {in_out("TaxNumber", S)}, forward(&TSorvik::GetTaxNumber)),
        cmd("SetOperatorPassword", 45, join({{in("OpCode", L)}, ins({"OldPassword", "NewPassword"}, S)}),
            forward(&TSorvik::SetOperatorPassword)),
        cmd("SetOperatorName", 46, join({{in("OpCode", L)}, ins({"Password", "Name"}, S)}), forward(&TSorvik::SetOperatorName)),
        cmd("GetCurrentCheckInfo", 47, join({ios({"CanVoid", "Inv"}, B), kTaxesAD, {in_out("InvNumber", L)}}),
            forward(static_cast<CheckInfo7>(&TSorvik::GetCurrentCheckInfo))),
        cmd("PrintDoubleCheck", 48, {in("Count", L)}, forward(&TSorvik::PrintDoubleCheck)),
        cmd("GetExtraDailyInfo", 49, join({ios({"Cash", "Credit", "Debit", "Cheque"}, D), ios({"Closure", "Receipt"}, L)}),
            forward(&TSorvik::GetExtraDailyInfo)),
        cmd("GetLastPrintDoc", 53, {in_out("DocNum", L)}, forward(&TSorvik::GetLastDoc)),
        cmd("OpenTill", 51, {in_out("mSec", L)}, forward(&TSorvik::OpenTill)),
        cmd("DayliReportExp", 52, join({{in("ReportKind", L), in_out("Closure", L)}, ios({"FM_Total"}, D), kTaxesAD}),
            forward(&TSorvik::DailyReportExp)),
        cmd("PrintFiscMemByDatesShort", 54, ins({"FromDate", "ToDate"}, S), forward(&TSorvik::PrintFiscMemByDatesShort)),
        cmd("ShortRepMemByRec", 55, ins({"StartRec", "EndRec"}, L), forward(&TSorvik::ShortRepMemByRec)),
        plain("AllowLogo", 56, {in("Allow1", B), in("Allow2", B), retval(B, "Param3")}, forward(&TSorvik::SetLogo)),
        cmd("AllowInvoice_Sorvik", 57, {in("Allow", B)}, forward(&TSorvik::SetInvoice)),
        cmd("SetLogoRow_Sorvik", 58, {in("Command", U1), in("RowNum", U1), in("String45Bytes", S)},
            forward(&TSorvik::SetLogoRow)),
        plain("CheckFCloseStat", 59, {retval(S)}, text_result<&TSorvik::CheckFCloseStat>()),
        cmd("SellQ", 60,
            {in("Line1", S), in("Line2", S), in("TaxCode", U1), in("Price", D), in("Quantity", D), in("Percent", D)},
            SellQ()),
        cmd("PrintClientInfo", 61,
            ins({"TaxNumber", "Seller", "Receiver", "Client", "Bulstat", "Address1", "Address2"}, S),
            forward(&TSorvik::PrintClientInfo)),
        cmd("OpenInvoiceCheck", 62,
            join({{in("OperatorCode", L), in("OperatorPassword", S), in("TillNumber", U1), in("Invoice", B)},
                  ios({"AllReceipt", "FiscReceipt"}, L)}),
            forward(&TSorvik::OpenInvoiceCheck)),
        cmd("GetOperatorInfo", 63,
            {in("Operator", com::VT_I1), in_out("Receipts", L), in_out("SalesNumber", L), in_out("SalesSum", com::VT_CY),
             in_out("DiscountNumber", L), in_out("DiscountSum", com::VT_CY), in_out("SurchargeNumber", L),
             in_out("SurchargeSum", com::VT_CY), in_out("VoidNumber", L), in_out("VoidSum", com::VT_CY),
             in_out("Name", S)},
            forward(&TSorvik::GetOperatorInfo)),
        cmd("TruncatePaper", 201, {}, forward(&TSorvik::TruncatePaper)),
        plain("GetLastFiscalRecordInfoEx", 202, {retval(S)}, text_result<&TSorvik::GetLastFiscalRecordInfoEx>()),
        cmd("ItemsReport_Daily", 203, {}, forward(&TSorvik::ItemsReport_Daily)),
        cmd("ItemsReport", 204, {}, forward(&TSorvik::ItemsReport)),
        cmd("SubTotalSr", 205, join({{in("ToDisplay", B)}, ios({"SubTotal"}, D), kTaxesAI}), forward(&TSorvik::SCheckSums)),
        cmd("ReadItemSr", 206, join({{in("PLU", L)}, ios({"TaxGroup", "SinglePrice", "Amount", "Name"}, S)}),
            forward(&TSorvik::ReadItemSr)),
        cmd("ReadFirstItemSr", 207, ios({"PLU", "TaxGroup", "SinglePrice", "Amount", "Name"}, S),
            forward(&TSorvik::ReadFirstItemSr)),
        cmd("ReadNextItemSr", 208, ios({"PLU", "TaxGroup", "SinglePrice", "Amount", "Name"}, S),
            forward(&TSorvik::ReadNextItemSr)),
        cmd("NewItemPriceSr", 209, {in("PLU", L), in("NewPrice", D)}, forward(&TSorvik::NewItemPriceSr)),
        cmd("DeleteItemSr", 210, {in("PLU", L)}, forward(&TSorvik::DeleteItemSr)),
        cmd("WriteItemSr", 211, {in("PLU", L), in("TaxGroupNumber", U1), in("SinglePrice", D), in("ItemName", S)},
            forward(&TSorvik::WriteItemSr)),
        cmd("DailyReportSr", 212,
            join({{in("ReportKind", L)}, ins({"ClrOpData", "ClrQuantData"}, B), {in_out("Closure", L)}, ios({"FM_Total"}, D),
                  kTaxesAI}),
            forward(&TSorvik::DailyReportSr)),
        cmd("SellSr", 213, {in("Void", B), in("PLU", L), in("Quantity", D)}, forward(&TSorvik::SellSr)),
        cmd("OpenFiscalCheckEx", 214,
            join({{in("OperatorCode", L), in("OperatorPassword", S), in("TillNumber", U1)}, ios({"AllReceipt", "FiscReceipt"}, L)}),
            forward(static_cast<OpenFiscal5>(&TSorvik::OpenFiscalCheck))),
        cmd("GetCurrentCheckInfoSr", 215, join({ios({"CanVoid"}, B), kTaxesAI}),
            forward(static_cast<CheckInfo10>(&TSorvik::GetCurrentCheckInfo))),
        cmd("GetDailyTaxesSr", 216, join({ios({"Total"}, D), kTaxesAI}), forward(static_cast<DailyTaxes10>(&TSorvik::DailyTaxes))),
        cmd("PrintOperatorInfo", 217, {}, forward(&TSorvik::PrintOperatorInfo)),
        cmd("ClearOperatorInfo", 218, {in("OperatorCode", com::VT_I1), in("Password", S)}, forward(&TSorvik::ClearOperatorInfo)),
        cmd("DAILY_REPORT", 219, join({{in("ReportKind", L), in("ClearOpInfo", B), in_out("Closure", L)}, ios({"FM_Total"}, D), kTaxesAD}),
            forward(&TSorvik::Daily_Report)),
        cmd("PRINT_FMBYDATES", 220, join({ins({"StartDate", "EndDate"}, DT), {in("Detailed", B)}}),
            forward(&TSorvik::PRINT_FMBYDATES1)),
        cmd("PRINT_FMBYDATES2", 221,
            join({ins({"Start_DAY", "Start_MONTH", "Start_YEAR", "End_DAY", "End_MONTH", "End_YEAR"}, S), {in("Detailed", B)}}),
            PRINT_FMBYDATES2()),
        cmd("GET_PRINTERSTATUS", 222, join({{in("WaitForPrint", B)}, ios({"S0", "S1", "S2", "S3", "S4", "S5"}, L)}),
            GET_PRINTERSTATUS()),
        cmd("SET_DEPARTMENT_B", 223, {in("Dept", U1), in("TaxGr", U1), in("Line1", S), in("Line2", S)},
            only_models(&legacy::SorvikVariant::department_member, nullptr, forward(&TSorvik::SET_DEPARTMENT_B))),
        cmd("GET_DEPDATA_B", 224,
            join({{in("Dept", U1)}, ios({"ExitCode", "TaxGr"}, S), {in_out("Sales", L)},
                  ios({"RecSum", "TotSum", "Line1", "Line2"}, S)}),
            only_models(&legacy::SorvikVariant::depdata_member, "Wrong printer model", forward(&TSorvik::GET_DEPDATA_B))),
        cmd("GET_HF_OPTIONS", 225, ios({"AutoPaperCut", "PrintLOGO", "PrintDepartment"}, B), forward(&TSorvik::GET_HF_OPTIONS)),
        cmd("SET_HF_OPTIONS", 226, ins({"AutoPaperCut", "PrintLOGO", "PrintDepartment", "PrintEJSmallFont"}, B),
            forward(&TSorvik::SET_HF_OPTIONS)),
        cmd("DAILY_REPORT_B", 227,
            join({{in("ReportKind", L), in("ClearOpInfo", B), in_out("Closure", L)}, ios({"FM_Total", "TaxA", "TaxB", "TaxC", "TaxD"}, S)}),
            forward(&TSorvik::DAILY_REPORT_B)),
        cmd("SELLQ_B", 228,
            {in("Line1", S), in("Line2", S), in("Dept", U1), in("Price", D), in("Quantity", D), in("Percent", D)}, SELLQ_B()),
        cmd("GetTaxes2", 229, kTaxesAD, forward(static_cast<GetTaxesDouble>(&TSorvik::GetTaxes))),
        cmd("GET_JOURNAL_INFO", 230, ios({"Num", "Cnt", "Line", "TotLines", "FreeBytes", "TotBytes"}, L),
            forward(&TSorvik::GET_JOURNAL_INFO)),
        cmd("GET_JOURNAL", 231, {in("ReadAndErase", B), in("FileName", S), in_out("CRC32", S), in_out("SHA1", S)},
            GET_JOURNAL()),
        cmd("PRINT_BARCODE", 232, {in("bcdType", U1), in("bcdDATA", S)}, forward(&TSorvik::PRINT_BARCODE)),
        cmd("CANCEL_FRECEIPT", 233, {}, forward(&TSorvik::CANCEL_FRECEIPT)),
        cmd("SUBTOTAL_ABS", 234, join({ins({"ToPrint", "ToDisplay"}, B), {in("ABS", D)}, ios({"SubTotal"}, D), kTaxesAD}),
            forward(&TSorvik::CheckSumsEx)),
        cmd("SELLQ_ABS", 235,
            {in("Line1", S), in("Line2", S), in("TaxCode", U1), in("Price", D), in("Quantity", D), in("ABS", D)}, SELLQ_ABS()),
        cmd("SELL_EX_ABS", 236, {in("Line1", S), in("TaxCode", U1), in("Price", D), in("ABS", D)}, SELL_EX_ABS()),
        cmd("SELL_ABS", 237, {in("Line1", S), in("Line2", S), in("TaxCode", U1), in("Price", D), in("ABS", D)}, SELL_ABS()),
        cmd("GetTaxesByPeriod_8", 238, join({kTaxesAH, {in_out("DateTime", DT)}}), forward(&TSorvik::GetTaxesByPeriod_8)),
        cmd("GetTaxesByPeriodEx_8", 239, join({ins({"FromDate", "ToDate"}, DT), kTaxesAH, {in_out("DateTime", DT)}}),
            forward(&TSorvik::GetTaxesByPeriod_Ex_8)),
        cmd("SubTotal_8", 240, join({ins({"ToPrint", "ToDisplay"}, B), {in("Perc", D)}, ios({"Total"}, D), kTaxesAH}),
            forward(&TSorvik::CheckSums_8)),
        cmd("DAILY_REPORT_8", 241,
            join({{in("ReportKind", L), in("ClearOpInfo", B), in_out("Closure", L)}, ios({"FM_Total"}, D), kTaxesAH}),
            forward(&TSorvik::Daily_Report_8)),
        cmd("GET_LFR_Info_8", 242, join({{in_out("Number", L)}, ios({"Total"}, D), kTaxesAH, {in_out("DateTime", DT)}}),
            forward(&TSorvik::GET_LFR_Info_8)),
        plain("INIT_Ex1", 243, join({ins({"Port", "BoudRate"}, L), ins({"StopBits", "Parity", "ByteSize"}, U1), ins({"PrnType", "PrnModel"}, L)}),
              &INIT_Ex1),
        cmd("GET_DEPDATA_B2", 244,
            join({{in("Dept", U1)}, ios({"ExitCode", "TaxGr"}, S), {in_out("Sales", L)},
                  ios({"RecSum", "TotSales", "TotSum", "Line1", "Line2"}, S)}),
            only_models(&legacy::SorvikVariant::depdata2_member, "Wrong printer model", with([](TSorvik& d, Args& a) {
                            // The text outputs come back from code page 1251.
                            std::string t[7];
                            // Starts with the client's own value, as "Sales" is an in/out
                            // parameter; if the driver leaves the variable alone, the client gets
                            // back what it passed.
                            int32_t sales = static_cast<int32_t>(a.integer("Sales"));
                            // The driver takes the sales count between the second and the third
                            // text, which is why it stands after t[1] and the remaining texts go
                            // on from t[2].
                            const bool ok = d.GET_DEPDATA_B2(static_cast<uint8_t>(a.integer("Dept")), t[0], t[1], sales,
                                                             t[2], t[3], t[4], t[5], t[6]);
                            // Follows the order of t, not that of the interface, which has Sales
                            // after TaxGr: t[3] goes to "TotSales", for instance. Names and texts
                            // are paired by index, so both arrays must keep the same length and
                            // order.
                            const char* names[] = {"ExitCode", "TaxGr", "RecSum", "TotSales", "TotSum", "Line1", "Line2"};
                            for (int i = 0; i < 7; ++i)
                                a.set(names[i], com::VARIANT(link::KStrParser::AnsiStringToWideString(t[i], 1251)));
                            // Sales is the one output that is not a text, so it is written apart
                            // from the loop. All outputs are written even when the driver answers
                            // false.
                            a.set("Sales", com::VARIANT(sales));
                            a.set_result(com::VARIANT::boolean(ok));
                        }))),
        cmd("CUSTOM_CMD_1", 245, {in("CMD", L), in_out("INPUT_STR", S), in_out("OUTPUT_STR", S)}, CUSTOM_CMD_1()),
        plain("GetLastPrintDoc_2", 246, {retval(L)},
              with([](TSorvik& d, Args& a) { a.set_result(com::VARIANT(d.GetLastDoc_2())); })),
        plain("CUSTOM_CMD_2", 247, {in("CMD", L), in_out("INPUT_STR", S), retval(S)}, CUSTOM_CMD_2()),
    };
}

}  // namespace

// Decides in two steps. The firmware, found by the type, may settle the matter for all its models;
// if it says ByModel, the letter set of the model's variant decides. In both steps an unaccepted
// code gives 'R' instead of an error.
char16_t TaxGroupToPrinterChar(const legacy::TPinterInfo& printer, uint8_t TaxCode) {
    constexpr char16_t kRefused = u'R';
    const legacy::SorvikVariant& v = legacy::sorvik_variant(printer.PrnModel);
    // The group as an index from 0 to 7, or -1 for anything but the capital letters 'A' to 'H':
    // 'C' (67) gives 2, while 'c' and the plain number 2 give -1.
    const int group = TaxCode >= 'A' && TaxCode <= 'H' ? TaxCode - 'A' : -1;
    switch (legacy::sorvik_firmware(printer.PrnType).tax_groups) {
        // The model limits how many groups there are: with british_groups at 5, 'E' (index 4)
        // would pass and 'F' (index 5) would become 'R'. An accepted letter is sent unchanged.
        case legacy::TaxGroups::British: return group >= 0 && group < v.british_groups ? TaxCode : kRefused;
        case legacy::TaxGroups::Latin: return group >= 0 ? TaxCode : kRefused;
        // Leaves the first switch without an answer, so that the model's letters are consulted
        // below.
        case legacy::TaxGroups::ByModel: break;
    }
    switch (v.tax_letters) {
        // The result is a wide character that has to turn into the wanted byte when it is encoded
        // again. For 'C' the byte is 0x82, which code page 1251 reads as U+201A, so that is
        // returned rather than U+0082.
        case legacy::TaxLetters::PrinterOwn:
            // Given as the characters that code page 1251 writes as the bytes 0x80..0x87.
            return group >= 0 ? rtl::ansi_to_wide(std::string(1, static_cast<char>(0x80 + group)), 1251)[0] : kRefused;
        case legacy::TaxLetters::Cyrillic:
            // The first eight capital Cyrillic letters are consecutive in Unicode, so adding the
            // index is enough: 'C' gives U+0410 + 2 = U+0412, and 'H' gives U+0417.
            return group >= 0 ? static_cast<char16_t>(u'\u0410' + group) : kRefused;
        case legacy::TaxLetters::Latin:
            if (group >= 0) return TaxCode;
            // The client may also give the group as a Cyrillic capital in code page 1251, where
            // these letters occupy 0xC0 to 0xC7. They map by position, not by look: 0xC2 gives 'A'
            // + 2 = 'C'. The other two letter sets do not accept these bytes.
            if (TaxCode >= 0xC0 && TaxCode <= 0xC7) return static_cast<char16_t>(u'A' + (TaxCode - 0xC0));
            return kRefused;
    }
    // Reached if tax_letters holds none of the values handled above; such a variant refuses every
    // group.
    return kRefused;
}

// Hands out a view and not a copy, so the rows must live on behind members_once; make_members
// itself returns a new vector at each call.
std::span<const Member<TSorvik>> ICSSorvik_members() { return members_once<TSorvik, make_members>(); }

// Described from the same rows that TCSSorvik dispatches through, so a signature and the code
// behind it are changed in one place, the table.
const com::InterfaceInfo& ICSSorvik_info() { return interface_info<TSorvik, ICSSorvik_members>("CSSorvik"); }

}  // namespace korvel::automation
