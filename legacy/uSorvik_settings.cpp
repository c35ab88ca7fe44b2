// TSorvik: customer display, date and time, header, footer and print options, the logo, tax
// rates and tax number, fiscalisation, operators, the item database of the Serbian firmware and
// the departments.
#include <cstdio>

#include "legacy/amount_text.h"
#include "legacy/answer_items.h"
#include "legacy/date_time.h"
#include "legacy/number_text.h"
#include "legacy/printer_text.h"
#include "legacy/uSorvik.h"
#include "link/KStrParser.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/format.h"

namespace korvel::legacy {

namespace {

constexpr int kDisplayLineWidth = 20;
constexpr int kTaxNumberWidth = 14;
// Limits a logo row in bytes, counted after conversion to the code page and before each byte is
// written as hex.
constexpr int kLogoRowBytes = 30;
constexpr int kOperatorAnswerBytes = 256;
constexpr uint8_t kCp1251CyrillicA = 0xC0;

std::string digit(bool on) { return on ? "1" : "0"; }

// Decodes answer bytes with the system's own ANSI code page, not kCodePage, so the resulting text
// depends on the machine's regional setting.
std::u16string system_text(const std::string& bytes) { return from_code_page(bytes, rtl::CP_ACP); }

// The tax letters of the item database: 1 А, 2 Б, 3 В, 4 Г, 5 Д, 6 Ђ, 7 Е, 8 Ж, 9 З in code page 1251.
char item_tax_letter(uint8_t group) {
    // Ђ sits at 0x80 in code page 1251, outside the run that starts at 0xC0, so a table is needed
    // instead of an offset. Group 6 takes index 5 and gives 0x80; group 7 takes index 6 and goes
    // on with 0xC5.
    static constexpr uint8_t kLetters[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0x80, 0xC5, 0xC6, 0xC7};
    // The range check comes before the index, so group 0 cannot wrap round. A number outside 1 to
    // 9 gives the Latin letter A (0x41), not the Cyrillic one.
    return group >= 1 && group <= 9 ? static_cast<char>(kLetters[group - 1]) : 'A';
}

}  // namespace

bool TSorvik::ClearDisplay() {
    SetPrinterFormats();
    return send(33);
}

bool TSorvik::DisplayDateTime() {
    SetPrinterFormats();
    return send(63);
}

bool TSorvik::DisplayText(bool Upper, const std::u16string& Text) {
    SetPrinterFormats();
    return send(Upper ? 47 : 35, printer_text(Text, kDisplayLineWidth, variant().cyrillic_shift));
}

bool TSorvik::DisplayTextOnDisplay(const std::u16string& TextToDisplay) {
    SetPrinterFormats();
    return send(100, printer_text(TextToDisplay, variant().display_width, variant().cyrillic_shift));
}

bool TSorvik::SetDateTime(double DateTime) { return send(61, printer_date_time(DateTime)); }

// Reads two-digit numbers at fixed places of the answer: day at 0, month at 3, year at 6, hour at
// 9, minute at 12 and second at 15. The characters between them are not checked. "05-03-24
// 14:30:07" gives 5 March 2024, 14:30:07. An answer that is too short or has no digits there
// raises std::invalid_argument, and DateTime then keeps its old value.
bool TSorvik::GetDateHour(double& DateTime) {
    SetPrinterFormats();
    if (!send(62)) return false;
    const std::string a = GetFAnswer2String();
    auto pair = [&](size_t at) {
        // The length is tested first, so neither index can pass the end. The casts are needed
        // because isdigit is undefined for a negative char, which a byte above 127 may be.
        if (at + 2 > a.size() || !isdigit(static_cast<unsigned char>(a[at])) ||
            !isdigit(static_cast<unsigned char>(a[at + 1])))
            throw std::invalid_argument("'" + a + "' is not a valid date and time");
        return (a[at] - '0') * 10 + (a[at + 1] - '0');
    };
    // The answer holds only two digits of the year, so the result lies between 2000 and 2099.
    DateTime = EncodeDate(2000 + pair(6), pair(3), pair(0)) + EncodeTime(pair(9), pair(12), pair(15));
    return true;
}

bool TSorvik::SetPrintLine(uint8_t LineNum, const std::u16string& Text) {
    SetPrinterFormats();
    if (LineNum > 7) return false;
    return send(43, std::string(1, static_cast<char>('0' + LineNum)) +
                        printer_text(Text, variant().header_width, variant().cyrillic_shift));
}

bool TSorvik::SetPrintOptions(bool Op1, bool Op2, bool Op3, bool Op4) {
    SetPrinterFormats();
    // Command 43 serves many settings, told apart by the first character of its data: a digit for
    // a text line, a letter for an option. Here true, false, true, true sends "P1011".
    return send(43, "P" + digit(Op1) + digit(Op2) + digit(Op3) + digit(Op4));
}

bool TSorvik::SetPreliminaryHeader(bool PrelHead) {
    SetPrinterFormats();
    return send(43, "H" + digit(PrelHead));
}

bool TSorvik::SetLogo(bool Red1, bool Red2) {
    SetPrinterFormats();
    return send(43, "L" + digit(Red1) + digit(Red2));
}

bool TSorvik::SetInvoice(bool Allow) {
    SetPrinterFormats();
    return send(43, "A" + digit(Allow));
}

bool TSorvik::SetLogoRow(uint8_t Command, uint8_t RowNum, const std::u16string& String45Bytes) {
    SetPrinterFormats();
    // Command goes out as the raw character, RowNum as decimal digits: 0x41 and 12 give "A12,".
    std::string data = std::string(1, static_cast<char>(Command)) + std::to_string(RowNum) + ",";
    const std::string row = cut(to_code_page(String45Bytes, rtl::CP_ACP), kLogoRowBytes);
    // The bytes must be read as unsigned. A negative char would be widened to int and printed by
    // %X as eight digits, which do not fit in hex.
    for (unsigned char b : row) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%X", b);
        data += hex;
    }
    return send(115, data);
}

// Asks for one option per exchange, and an answer other than "1" counts as false. When an exchange
// fails, the options read before it have already been stored in the caller's variables.
bool TSorvik::GET_HF_OPTIONS(bool& AutoPaperCut, bool& PrintLOGO, bool& PrintDepartment) {
    SetPrinterFormats();
    const std::pair<const char*, bool*> options[] = {{"IC", &AutoPaperCut}, {"IL", &PrintLOGO}, {"IN", &PrintDepartment}};
    for (const auto& [data, output] : options) {
        if (!send(43, data)) return false;
        *output = GetFAnswer2String() == "1";
    }
    return true;
}

bool TSorvik::SET_HF_OPTIONS(bool AutoPaperCut, bool PrintLOGO, bool PrintDepartment, bool PrintEJSmallFont) {
    SetPrinterFormats();
    // Each option is a command of its own, a letter and then 0 or 1, so AutoPaperCut on sends
    // "C1". The first failure ends the loop, and settings sent before it are not taken back.
    const std::string settings[] = {"C" + digit(AutoPaperCut), "J" + digit(PrintEJSmallFont), "L" + digit(PrintLOGO),
                                    "N" + digit(PrintDepartment)};
    for (const std::string& data : settings)
        if (!send(43, data)) return false;
    return true;
}

bool TSorvik::SetTaxes(int32_t A, int32_t B, int32_t C, int32_t D) {
    SetPrinterFormats();
    return send(96, IntToZeroPaddedStr(A, 2) + "," + IntToZeroPaddedStr(B, 2) + "," + IntToZeroPaddedStr(C, 2) + "," +
                        IntToZeroPaddedStr(D, 2));
}

bool TSorvik::GetTaxes(int32_t& A, int32_t& B, int32_t& C, int32_t& D) {
    SetPrinterFormats();
    if (!send(97)) return false;
    const TStringList items = answer_items();
    int32_t* rates[] = {&A, &B, &C, &D};
    for (size_t i = 0; i < std::size(rates); ++i) take_item(items, i, *rates[i], read_integer);
    return true;
}

// Sends the same command as the integer overload and differs only in how the four items are read.
// The type of the caller's variables picks the overload.
bool TSorvik::GetTaxes(double& A, double& B, double& C, double& D) {
    SetPrinterFormats();
    if (!send(97)) return false;
    const TStringList items = answer_items();
    double* rates[] = {&A, &B, &C, &D};
    for (size_t i = 0; i < std::size(rates); ++i) take_item(items, i, *rates[i], read_plain);
    return true;
}

bool TSorvik::SetTaxNumber(const std::u16string& Number) {
    SetPrinterFormats();
    // The cut follows the conversion, so the limit counts bytes in the printer's code page.
    return send(98, cut(to_code_page(Number, kCodePage), kTaxNumberWidth));
}

bool TSorvik::GetTaxNumber(std::u16string& Number) {
    SetPrinterFormats();
    if (!send(99)) return false;
    const std::string text = GetFAnswer2String();
    // Only the part before the first comma is used: "12345,6" yields "12345". Without a comma,
    // find gives npos and substr takes the whole answer.
    Number += system_text(text.substr(0, text.find(',')));
    return true;
}

bool TSorvik::Fiscalisation(const std::u16string& Serial) {
    SetPrinterFormats();
    return send(72, to_code_page(Serial, kCodePage));
}

bool TSorvik::SetOperatorPassword(int32_t OpCode, const std::u16string& OldPassword, const std::u16string& NewPassword) {
    SetPrinterFormats();
    return send(101, std::to_string(OpCode) + "," + to_code_page(OldPassword, kCodePage) + "," +
                         to_code_page(NewPassword, kCodePage));
}

bool TSorvik::SetOperatorName(int32_t OpCode, const std::u16string& Password, const std::u16string& Name) {
    SetPrinterFormats();
    const SorvikVariant& v = variant();
    // The name follows its own flag, operator_name_shift, not the cyrillic_shift used for display
    // and header texts. The widths of password and name also depend on the variant.
    return send(102, std::to_string(OpCode) + "," + cut(to_code_page(Password, kCodePage), v.operator_password) + "," +
                         printer_text(Name, v.operator_name, v.operator_name_shift));
}

bool TSorvik::ClearOperatorInfo(int8_t OperatorCode, const std::u16string& Password) {
    SetPrinterFormats();
    // A width of 0 marks a variant that does not serve this command; it is refused before anything
    // is sent.
    const int width = variant().clear_operator_password;
    if (width == 0) return refuse("Wrong printer model or unsupported command");
    return send(104, std::to_string(OperatorCode) + "," + cut(to_code_page(Password, kCodePage), width));
}

// Field 0 of the answer is the receipt count, fields 1 to 4 are pairs written "count;sum", and
// field 5 is the name. Outputs are filled in that order, so an exception in a later pair leaves
// the earlier ones already changed.
bool TSorvik::GetOperatorInfo(int8_t Operator, int32_t& Receipts, int32_t& SalesNumber, int64_t& SalesSum,
                              int32_t& DiscountNumber, int64_t& DiscountSum, int32_t& SurchargeNumber,
                              int64_t& SurchargeSum, int32_t& VoidNumber, int64_t& VoidSum, std::u16string& Name) {
    SetPrinterFormats();
    if (!send(112, std::to_string(Operator))) return false;
    TStringList fields;
    Str2StringsZuno(cut(GetFAnswer2String(), kOperatorAnswerBytes), fields);
    // The operator's record is not repeated in the error text: it is one of the secret answers.
    const auto unreadable = [] { return std::invalid_argument("The answer of command 112 is not an operator record."); };
    try {
        take_item(fields, 0, Receipts, read_integer);
    } catch (const std::invalid_argument&) {
        throw unreadable();
    }
    const std::pair<int32_t*, int64_t*> counts[] = {
        {&SalesNumber, &SalesSum}, {&DiscountNumber, &DiscountSum}, {&SurchargeNumber, &SurchargeSum}, {&VoidNumber, &VoidSum}};
    // The bound on fields.size() lets a short answer end the loop early, and the outputs of the
    // absent pairs keep their values. Field 1 with "10;150.00" sets SalesNumber from "10" and
    // SalesSum from "150.00".
    for (size_t i = 0; i < std::size(counts) && i + 1 < fields.size(); ++i) {
        const std::string& field = fields[i + 1];
        const size_t semicolon = field.find(';');
        // A field without a semicolon leaves both results empty and is rejected below. Both halves
        // are parsed before either is stored, so a bad field never changes half of a pair.
        const auto count = semicolon == std::string::npos ? std::nullopt : rtl::str_to_int(field.substr(0, semicolon));
        const auto sum = semicolon == std::string::npos ? std::nullopt : rtl::str_to_curr(field.substr(semicolon + 1));
        if (!count || !sum) throw unreadable();
        *counts[i].first = *count;
        *counts[i].second = *sum;
    }
    // The name is shifted back whatever the variant: bytes 0x80 to 0xBF move up by 0x40 to their
    // places in code page 1251, so 0x81 becomes 0xC1. Other bytes stay as they are.
    if (fields.size() > 5) Name = from_code_page(link::KStrParser::PrinterCharsToCP1251(fields[5]), kCodePage);
    return true;
}

bool TSorvik::ReadItemSr(int32_t PLU, std::string& TaxGroup, std::string& SinglePrice, std::string& Amount,
                         std::string& Name) {
    SetPrinterFormats();
    if (!send(107, "R" + std::to_string(PLU))) return false;
    const TStringList items = answer_items();
    std::string* outputs[] = {&TaxGroup, &SinglePrice, &Amount, &Name};
    // A first item other than "P" means the item was not read. The outputs are then emptied so
    // that the caller does not take values of an earlier item for this one.
    if (items.empty() || items[0] != "P") {
        for (std::string* o : outputs) o->clear();
        return false;
    }
    // Reading starts at index 2, because index 0 is the status and index 1 the PLU, which the
    // caller already knows.
    for (size_t i = 0; i < std::size(outputs); ++i) take_item(items, i + 2, *outputs[i], take_text);
    return true;
}

// Shared by the first and next reads, which differ only in data. The array outputs must hold five
// valid pointers in the order of the answer: PLU, tax group, price, amount, name.
bool TSorvik::read_items_sr(const std::string& data, std::u16string* const* outputs) {
    SetPrinterFormats();
    if (!send(107, data)) return false;
    const std::string text = GetFAnswer2String();
    // The one-byte string is built explicitly because a comparison with the literal "\0" would
    // stop at the terminator and match an empty answer instead.
    if (text == std::string(1, '\0') || text == "F") {
        for (int i = 0; i < 5; ++i) outputs[i]->clear();
        return false;
    }
    const TStringList items = answer_items();
    // Index 0 is the status, so output i takes item i + 1. An empty or absent item leaves the
    // caller's text as it was, unlike the branch above, which empties all five.
    for (size_t i = 0; i < 5; ++i)
        if (i + 1 < items.size() && !items[i + 1].empty()) *outputs[i] = system_text(items[i + 1]);
    return true;
}

bool TSorvik::ReadFirstItemSr(std::u16string& PLU, std::u16string& TaxGroup, std::u16string& SinglePrice,
                              std::u16string& Amount, std::u16string& Name) {
    std::u16string* outputs[] = {&PLU, &TaxGroup, &SinglePrice, &Amount, &Name};
    return read_items_sr("F", outputs);
}

// No PLU goes out with "N", and the values passed in are not used to find the next item. A false
// result may mean a failed exchange or an answer without an item; only the latter empties the
// outputs.
bool TSorvik::ReadNextItemSr(std::u16string& PLU, std::u16string& TaxGroup, std::u16string& SinglePrice,
                             std::u16string& Amount, std::u16string& Name) {
    std::u16string* outputs[] = {&PLU, &TaxGroup, &SinglePrice, &Amount, &Name};
    return read_items_sr("N", outputs);
}

bool TSorvik::NewItemPriceSr(int32_t PLU, double NewPrice) {
    SetPrinterFormats();
    const auto price = money_text(NewPrice);
    if (!price) return refuse("The price " + std::to_string(NewPrice) + " cannot be written as an amount.");
    // A successful send is not enough: the change counts only when the answer is exactly "P". For
    // PLU 25 the data is "C25," and then the price.
    return send(107, "C" + std::to_string(PLU) + "," + *price) && GetFAnswer2String() == "P";
}

bool TSorvik::DeleteItemSr(int32_t PLU) {
    SetPrinterFormats();
    return send(107, "D" + std::to_string(PLU)) && GetFAnswer2String() == "P";
}

bool TSorvik::WriteItemSr(int32_t PLU, uint8_t TaxGroupNumber, double SinglePrice, const std::u16string& Name) {
    SetPrinterFormats();
    // Without the Serbian firmware nothing is sent and the result is plain false, with no text
    // passed to refuse.
    if (!firmware().serbian) return false;
    const auto price = money_text(SinglePrice);
    if (!price) return refuse("The price " + std::to_string(SinglePrice) + " cannot be written as an amount.");
    // Group 2 and PLU 25 give "P", the byte 0xC1, "25,", the price, a comma and the name. The
    // std::string around "P" is needed, since adding a char to the literal would only move a
    // pointer.
    return send(107, std::string("P") + item_tax_letter(TaxGroupNumber) + std::to_string(PLU) + "," + *price + "," +
                         to_code_page(Name, kCodePage)) &&
           GetFAnswer2String() == "P";
}

bool TSorvik::SET_DEPARTMENT_B(uint8_t Dept, uint8_t TaxGr, const std::u16string& Line1, const std::u16string& Line2) {
    SetPrinterFormats();
    // TaxGr is the character code of a Latin letter from A to H, not a group number. Line1 is
    // required, while Line2 may be empty.
    if (Dept == 0 || Dept > 60 || Line1.empty() || TaxGr < 'A' || TaxGr > 'H') return false;
    const SorvikVariant& v = variant();
    // The Latin letter is mapped by its distance from A: 'C' gives 0xC0 + 2 = 0xC2. Variants with
    // the shift then send 0x82.
    std::string letter(1, static_cast<char>(kCp1251CyrillicA + (TaxGr - 'A')));
    if (v.cyrillic_shift) letter = link::KStrParser::CP1251ToPrinterChars(letter);
    std::string data = std::to_string(Dept) + "," + letter + "," + printer_text(Line1, v.department.first, v.cyrillic_shift);
    if (!Line2.empty()) data += "\n" + printer_text(Line2, v.department.second, v.cyrillic_shift);
    return send(87, data);
}

namespace {

// Holds references to the caller's variables, so even a copy passed by value writes straight into
// them. It must not outlive the call that built it.
struct DepartmentOutputs {
    std::string& ExitCode;
    std::string& TaxGr;
    int32_t& Sales;
    std::string& RecSum;
    std::string* TotSales;   // GET_DEPDATA_B2 only
    std::string& TotSum;
    std::string& Line1;
    std::string& Line2;
};

void read_department(const std::string& answer, bool back, DepartmentOutputs out) {
    TStringList items;
    LegacyLink::Str2StringsZuno(answer, items);
    if (back)
        for (std::string& item : items) item = link::KStrParser::PrinterCharsToCP1251(item);
    // The first item packs two single-byte values: the exit code and, when there is a second byte,
    // the tax group.
    if (!items.empty() && !items[0].empty()) {
        out.ExitCode = items[0].substr(0, 1);
        if (items[0].size() > 1) out.TaxGr = items[0].substr(1, 1);
    }
    take_item(items, 1, out.Sales, read_integer);
    take_item(items, 2, out.RecSum, take_text);
    // The extra sales field moves what follows it by one: with TotSales the sum is item 4 and the
    // text lines item 5, without it they are items 3 and 4.
    const size_t tot_sum = out.TotSales ? 4 : 3;
    if (out.TotSales) take_item(items, 3, *out.TotSales, take_text);
    take_item(items, tot_sum, out.TotSum, take_text);
    if (tot_sum + 1 < items.size()) {
        const std::string& lines = items[tot_sum + 1];
        const size_t lf = lines.find('\n');
        // "Milk\nFresh" gives Line1 "Milk" and Line2 "Fresh". Text without a line feed goes to
        // Line2 and leaves Line1 empty.
        out.Line1 = lf == std::string::npos ? std::string() : lines.substr(0, lf);
        out.Line2 = lf == std::string::npos ? lines : lines.substr(lf + 1);
    }
}

}  // namespace

bool TSorvik::GET_DEPDATA_B(uint8_t Dept, std::string& ExitCode, std::string& TaxGr, int32_t& Sales,
                            std::string& RecSum, std::string& TotSum, std::string& Line1, std::string& Line2) {
    SetPrinterFormats();
    if (Dept == 0 || Dept > 50) return false;
    if (!send(88, std::to_string(Dept))) return false;
    // The clearing waits for a successful send, so a refused department or a failed exchange
    // leaves the caller's values alone.
    for (std::string* o : {&ExitCode, &TaxGr, &RecSum, &TotSum, &Line1, &Line2}) o->clear();
    Sales = 0;
    const std::string answer = GetFAnswer2String();
    // An empty answer is allowed here: index 0 of an empty std::string reads the terminator. An
    // answer starting with F still returns true because the exchange worked, so callers must look
    // at ExitCode as well.
    if (answer[0] == 'F') {
        ExitCode = "F";
        return true;
    }
    read_department(answer, variant().depdata_back, {ExitCode, TaxGr, Sales, RecSum, nullptr, TotSum, Line1, Line2});
    return true;
}

bool TSorvik::GET_DEPDATA_B2(uint8_t Dept, std::string& ExitCode, std::string& TaxGr, int32_t& Sales,
                             std::string& RecSum, std::string& TotSales, std::string& TotSum, std::string& Line1,
                             std::string& Line2) {
    SetPrinterFormats();
    if (Dept == 0 || Dept > 60) return false;
    if (!send(88, std::to_string(Dept))) return false;
    for (std::string* o : {&ExitCode, &TaxGr, &RecSum, &TotSum, &Line1, &Line2}) o->clear();
    Sales = 0;
    const std::string answer = GetFAnswer2String();
    if (answer[0] == 'F') {
        ExitCode = "F";
        return true;
    }
    // Passing the address of TotSales makes read_department expect the layout with the extra
    // field. The command is the same 88, but the conversion back to code page 1251 has its own
    // flag here.
    read_department(answer, variant().depdata2_back,
                    {ExitCode, TaxGr, Sales, RecSum, &TotSales, TotSum, Line1, Line2});
    return true;
}

}  // namespace korvel::legacy
