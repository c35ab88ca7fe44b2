// TSorvik: non-fiscal and fiscal receipts, sales, subtotals, payment, client data, duplicates
// and the drawer.
#include <cmath>

#include "legacy/amount_text.h"
#include "legacy/answer_items.h"
#include "legacy/printer_text.h"
#include "legacy/uSorvik.h"
#include "link/KStrParser.h"

namespace korvel::legacy {

namespace {

// Builds and sends the receipt commands, from opening a receipt to payment and closing. The priced
// sales format their arguments through sale_field, which returns the whole data field or records a
// refusal, so a value that does not fit stops the call before its command is sent. Subtotals work
// the same way through subtotal_percent and subtotal. Results are read from the answer that the
// last send left in the object, so they must be taken before another command goes out, and outputs
// are written only after a successful send.
constexpr int kPriceWidth = 9;
constexpr int kQuantityWidth = 9;
constexpr double kSalePercentLimit = 99.99;   // exclusive
constexpr double kSubtotalPercentLimit = 99;  // inclusive
constexpr int kPaymentLineWidth = 36;

std::string digit(bool on) { return on ? "1" : "0"; }

std::string one_char(char16_t c) { return to_code_page(std::u16string(1, c), TSorvik::kCodePage); }

// A negative number carries its own minus: the sign character is written once.
void sign_once(char16_t& sign, double& value) {
    // A '+' with -5 becomes '-' and 5, and a '-' with -5 also ends as '-' and 5: two minuses do
    // not cancel.
    if (value < 0) {
        sign = u'-';
        value = -value;
    }
}

}  // namespace

bool TSorvik::OpenNonFiscalCheck(int32_t& AllReceipt, uint8_t& ErrorCode) {
    SetPrinterFormats();
    if (!send(38)) return false;
    AllReceipt = AnswerDigits(0, 4);
    // The four digits fill positions 0 to 3 and position 4 is skipped. The byte at 5 is handed
    // over as a character code, not turned into a digit value.
    ErrorCode = FAnswer[5];
    return true;
}

bool TSorvik::CloseNonFiscalCheck(int32_t& AllReceipt) {
    SetPrinterFormats();
    if (!send(39)) return false;
    AllReceipt = AnswerDigits(0, 4);
    return true;
}

bool TSorvik::PrintNonFiscalText(const std::u16string& Text) {
    SetPrinterFormats();
    return send(42, printer_text(Text, variant().text_width, variant().cyrillic_shift));
}

bool TSorvik::PrintFiscalText(const std::u16string& Text) {
    SetPrinterFormats();
    return send(54, printer_text(Text, variant().text_width, variant().cyrillic_shift));
}

bool TSorvik::Feed(uint8_t LineCount) {
    SetPrinterFormats();
    // One byte carries the count as a character: 5 is sent as "5", and counts above 9 run on past
    // the digits, so 10 is sent as ":".
    return send(44, std::string(1, static_cast<char>(LineCount + 0x30)));
}

bool TSorvik::TruncatePaper() {
    SetPrinterFormats();
    return send(45);
}

bool TSorvik::OpenFiscalCheck(uint8_t OpCode, const std::string& OpPwd, uint8_t TillNmb) {
    SetPrinterFormats();
    // std::to_string takes the uint8_t codes as int, so operator 1 is written as "1". Only the
    // separator after the operator code depends on the firmware.
    return send(48, std::to_string(OpCode) + firmware().operator_separator + system_to_code_page(OpPwd, kCodePage) + "," +
                        std::to_string(TillNmb));
}

bool TSorvik::OpenFiscalCheck(uint8_t OpCode, const std::string& OpPwd, uint8_t TillNmb, int32_t& AllReceipt,
                              int32_t& FiscReceipt) {
    // The shorter overload sends command 48 and its answer is still in place, so both receipt
    // counters are read without a second command.
    if (!OpenFiscalCheck(OpCode, OpPwd, TillNmb)) return false;
    const TStringList items = answer_items();
    take_item(items, 0, AllReceipt, read_integer);
    take_item(items, 1, FiscReceipt, read_integer);
    return true;
}

bool TSorvik::OpenInvoiceCheck(int32_t OperatorCode, const std::string& OperatorPassword, uint8_t TillNumber,
                               bool Invoice, int32_t& AllReceipt, int32_t& FiscReceipt) {
    SetPrinterFormats();
    // Unlike in OpenFiscalCheck, the separator after the operator code is a fixed comma. Operator
    // 1 at till 2 gives "1,", the password and ",2", with ",I" added for an invoice.
    if (!send(48, std::to_string(OperatorCode) + "," + system_to_code_page(OperatorPassword, kCodePage) + "," +
                      std::to_string(TillNumber) + (Invoice ? ",I" : "")))
        return false;
    const TStringList items = answer_items();
    take_item(items, 0, AllReceipt, read_integer);
    take_item(items, 1, FiscReceipt, read_integer);
    return true;
}

// Joins the data field shared by the priced sale commands: the text lines, a tab, the tax or
// department text, the sign and the price, then an optional quantity after "*", and a percentage
// after "," or a sum after ";". Line "Tea" with tax "A" and sign '+' gives "Tea", a tab, "A+" and
// the price. A null result means that refuse was already called, so callers just return false.
std::optional<std::string> TSorvik::sale_field(const std::string& line1, const std::string& line2, LineWidths widths,
                                               const std::string& tax, char16_t sign, double price,
                                               const double* quantity, double perc, bool absolute) {
    // Must come before the width check: once the minus has moved into the sign character, it no
    // longer takes up one of the nine characters of the price.
    sign_once(sign, price);
    std::string field = cut(system_to_code_page(line1, kCodePage), widths.first);
    if (!line2.empty()) field += "\n" + cut(system_to_code_page(line2, kCodePage), widths.second);
    const auto price_text = money_text(price);
    // A price text longer than nine characters is refused, not cut, because dropping digits would
    // send a different price.
    if (!price_text || price_text->size() > kPriceWidth) {
        refuse("The price " + (price_text ? *price_text : std::to_string(price)) + " does not fit its field of " +
               std::to_string(kPriceWidth) + " characters.");
        return std::nullopt;
    }
    field += "\t" + tax + one_char(sign) + *price_text;
    if (quantity) {
        const auto q = quantity_text(*quantity);
        const auto fitted = q ? fitted_text(*q, kQuantityWidth) : std::nullopt;
        if (!fitted) {
            refuse("The quantity " + (q ? *q : std::to_string(*quantity)) + " does not fit its field of " +
                   std::to_string(kQuantityWidth) + " characters.");
            return std::nullopt;
        }
        field += "*" + *fitted;
    }
    // In this mode perc is a sum of money and is written even when it is 0, while a percentage of
    // 0 is left out.
    if (absolute) {
        const auto sum = money_text(perc);
        if (!sum) {
            refuse("The sum " + std::to_string(perc) + " cannot be written as an amount.");
            return std::nullopt;
        }
        field += ";" + *sum;
    } else if (perc != 0) {
        // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
        // The limits themselves are excluded: 99.98 passes, 99.99 does not.
        if (!(perc > -kSalePercentLimit && perc < kSalePercentLimit)) {
            refuse("The percentage " + message_number(perc, 2) + " is out of range (-99.99 to 99.99).");
            return std::nullopt;
        }
        field += "," + *fixed_text(perc, 2);
    }
    return field;
}

bool TSorvik::Sell(TSellInfo& s) {
    SetPrinterFormats();
    const auto field = sale_field(s.Line1, s.Line2, variant().sale, one_char(s.TaxCode), s.Sign, s.Price, nullptr,
                                  s.Perc, false);
    return field && send(49, *field);
}

bool TSorvik::SellEx(TSellInfo& s) {
    SetPrinterFormats();
    const auto field = sale_field(s.Line1, {}, {-1, -1}, one_char(s.TaxCode), s.Sign, s.Price, nullptr, s.Perc, false);
    return field && send(52, *field);
}

bool TSorvik::Sell_ABS(TSellInfo& s) {
    SetPrinterFormats();
    const auto field = sale_field(s.Line1, s.Line2, variant().sale, one_char(s.TaxCode), s.Sign, s.Price, nullptr,
                                  s.Perc, true);
    return field && send(49, *field);
}

bool TSorvik::SellEx_ABS(TSellInfo& s) {
    SetPrinterFormats();
    const int width = variant().sell_ex_abs_width > 0 ? variant().sell_ex_abs_width : -1;
    const auto field = sale_field(s.Line1, {}, {width, -1}, one_char(s.TaxCode), s.Sign, s.Price, nullptr, s.Perc, true);
    return field && send(variant().sell_ex_abs_code, *field);
}

bool TSorvik::SellQ(TSellInfo2& s) {
    SetPrinterFormats();
    const auto field = sale_field(s.Line1, s.Line2, variant().sale, one_char(s.TaxCode), s.Sign, s.Price, &s.Quantity,
                                  s.Perc, false);
    return field && send(49, *field);
}

bool TSorvik::SellQ_ABS(TSellInfo2& s) {
    SetPrinterFormats();
    const auto field = sale_field(s.Line1, s.Line2, variant().sale, one_char(s.TaxCode), s.Sign, s.Price, &s.Quantity,
                                  s.Perc, true);
    return field && send(49, *field);
}

bool TSorvik::SellQ_B(TSellInfo3& s) {
    SetPrinterFormats();
    // The department number and a tab take the place of the tax letter: department 3 gives "3", a
    // tab, then the sign and the price.
    const auto field = sale_field(s.Line1, s.Line2, variant().dept_sale, std::to_string(s.Dept) + "\t", s.Sign, s.Price,
                                  &s.Quantity, s.Perc, false);
    return field && send(49, *field);
}

bool TSorvik::SellSr(bool Void, int32_t PLU, double Quantity) {
    SetPrinterFormats();
    // Void puts a minus before the number, so PLU 15 is sent as "S15" or "S-15". A quantity of 0
    // or below adds no "*" part.
    std::string data = std::string("S") + (Void ? "-" : "") + std::to_string(PLU);
    if (Quantity > 0) {
        const auto q = quantity_text(Quantity);
        if (!q) return refuse("The quantity " + std::to_string(Quantity) + " cannot be written as a quantity.");
        data += "*" + *q;
    }
    return send(52, data);
}

// An empty string means no percentage and nullopt means refused, so callers must test the optional
// itself, not whether the text is empty.
std::optional<std::string> TSorvik::subtotal_percent(double Perc) {
    if (Perc == 0) return std::string();
    if (!(Perc >= -kSubtotalPercentLimit && Perc <= kSubtotalPercentLimit)) {
        refuse("The percentage " + message_number(Perc, 2) + " is out of range (-99.00 to 99.00).");
        return std::nullopt;
    }
    return "," + *money_text(Perc);
}

// The variant decides how many flag digits lead the data: with print on and display off,
// PrintAndDisplay gives "10" before the tail, PrintOnly gives "1", and another value gives the
// tail alone.
bool TSorvik::subtotal(SubtotalDigits digits, bool ToPrint, bool ToDisplay, const std::string& tail) {
    std::string data;
    if (digits == SubtotalDigits::PrintOnly) data = digit(ToPrint);
    else if (digits == SubtotalDigits::PrintAndDisplay) data = digit(ToPrint) + digit(ToDisplay);
    return send(51, data + tail);
}

bool TSorvik::CheckSums(bool ToPrint, bool ToDisplay, double Perc, double& Total, double& A, double& B, double& C,
                        double& D) {
    SetPrinterFormats();
    const auto tail = subtotal_percent(Perc);
    if (!tail || !subtotal(variant().subtotal, ToPrint, ToDisplay, *tail)) return false;
    double* outputs[] = {&Total, &A, &B, &C, &D};
    for (int n = 1; n <= 5; ++n) take(AnswerAmount(n), *outputs[n - 1]);
    return true;
}

namespace {

// For answers in hundredths: an item read as 1234 becomes 12.34.
double read_scaled(const std::string& item) { return read_plain(item) / 100; }

}  // namespace

bool TSorvik::CheckSums_8(bool ToPrint, bool ToDisplay, double Perc, double& Total, double& A, double& B, double& C,
                          double& D, double& E, double& F, double& G, double& H) {
    SetPrinterFormats();
    const auto tail = subtotal_percent(Perc);
    if (!tail || !subtotal(variant().subtotal, ToPrint, ToDisplay, *tail)) return false;
    const TStringList items = answer_items();
    double* outputs[] = {&Total, &A, &B, &C, &D, &E, &F, &G, &H};
    for (size_t i = 0; i < std::size(outputs); ++i) take_item(items, i, *outputs[i], read_scaled);
    return true;
}

// Serves both CheckSumsEx calls: the length of outputs, five or nine, sets how many items are
// read.
bool TSorvik::subtotal_by_sum(bool ToPrint, bool ToDisplay, double ABS, std::span<double* const> outputs) {
    SetPrinterFormats();
    if (variant().subtotal_abs == SubtotalDigits::NotServed) return refuse("Wrong printer model");
    const auto sum = money_text(ABS);
    if (!sum) return refuse("The sum " + std::to_string(ABS) + " cannot be written as an amount.");
    // The written text is read back, so a sum too small to show in it counts as 0 and is left out,
    // just like an ABS of 0.
    if (!subtotal(variant().subtotal_abs, ToPrint, ToDisplay, read_plain(*sum) != 0 ? ";" + *sum : "")) return false;
    const TStringList items = answer_items();
    for (size_t i = 0; i < outputs.size(); ++i) take_item(items, i, *outputs[i], read_scaled);
    return true;
}

bool TSorvik::CheckSumsEx(bool ToPrint, bool ToDisplay, double ABS, double& Total, double& A, double& B, double& C,
                          double& D) {
    double* const outputs[] = {&Total, &A, &B, &C, &D};
    return subtotal_by_sum(ToPrint, ToDisplay, ABS, outputs);
}

bool TSorvik::CheckSumsEx_8(bool ToPrint, bool ToDisplay, double ABS, double& Total, double& A, double& B, double& C,
                            double& D, double& E, double& F, double& G, double& H) {
    double* const outputs[] = {&Total, &A, &B, &C, &D, &E, &F, &G, &H};
    return subtotal_by_sum(ToPrint, ToDisplay, ABS, outputs);
}

bool TSorvik::SCheckSums(bool ToDisplay, double& SubTotal, double& TaxA, double& TaxB, double& TaxC, double& TaxD,
                         double& TaxE, double& TaxF, double& TaxG, double& TaxH, double& TaxI) {
    SetPrinterFormats();
    if (!firmware().serbian) return false;
    if (!send(51, digit(ToDisplay))) return false;
    const TStringList items = answer_items();
    // The result letter is item 0 and must be exactly "P", so the ten values start at item 1. They
    // are taken as they stand, without the division by 100 of CheckSums_8.
    if (items.empty() || items[0] != "P") return false;
    double* outputs[] = {&SubTotal, &TaxA, &TaxB, &TaxC, &TaxD, &TaxE, &TaxF, &TaxG, &TaxH, &TaxI};
    for (size_t i = 0; i < std::size(outputs); ++i) take_item(items, i + 1, *outputs[i], read_plain);
    return true;
}

bool TSorvik::Total(TTotalInfo& t) {
    SetPrinterFormats();
    // Sign and amount are copied so that t stays unchanged and t.Amount keeps its minus for the
    // error text and the Serbian branch.
    char16_t sign = t.Sign;
    double amount = t.Amount;
    sign_once(sign, amount);
    const auto amount_text = money_text(amount);
    if (!amount_text) return refuse("The amount " + std::to_string(t.Amount) + " cannot be written as an amount.");
    std::string data;
    if (firmware().serbian) {
        data = one_char(t.PaidMode);
        // t.Sign is not used on this branch: -5 with mode 'P' gives "P-" and the amount, 5 gives
        // "P" and the amount.
        if (t.Amount < 0) data += "-";
    } else {
        if (!t.Line1.empty()) data = cut(system_to_code_page(t.Line1, kCodePage), kPaymentLineWidth);
        if (!t.Line2.empty()) data += "\n" + cut(system_to_code_page(t.Line2, kCodePage), kPaymentLineWidth);
        data += "\t" + one_char(t.PaidMode) + one_char(sign);
    }
    return send(53, data + *amount_text);
}

bool TSorvik::CloseFiscalCheck() {
    SetPrinterFormats();
    return send(56);
}

namespace {

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r\n");
    // Without this return a blank text would pass npos to substr, which throws.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// An address of 30 characters or more is cut to its first 20.
std::string short_address(const std::string& a) { return a.size() < 30 ? a : a.substr(0, 20); }

}  // namespace

bool TSorvik::PrintClientInfo(const std::string& TaxNumber, const std::string& Seller, const std::string& Receiver,
                              const std::string& Client, const std::string& Bulstat, const std::string& Address1,
                              const std::string& Address2) {
    SetPrinterFormats();
    const SorvikVariant& v = variant();
    auto text = [&](const std::string& s, int width) {
        // The width counts bytes of the code page text, since the conversion to printer characters
        // comes after the cut.
        std::string bytes = cut(system_to_code_page(s, kCodePage), width);
        return v.client_shift ? link::KStrParser::CP1251ToPrinterChars(bytes) : bytes;
    };
    std::string data;
    if (v.client == ClientLayout::TaxNumberFirst) {
        // This layout sends all seven fields, empty ones included, so each keeps its position.
        data = text(TaxNumber, 14) + "\t" + text(Seller, 30) + "\t" + text(Receiver, 25) + "\t" + text(Client, 27) +
               "\t" + text(Bulstat, 13) + "\t" + text(short_address(Address1), -1) + "\n" +
               text(short_address(Address2), -1);
    } else {
        const int name = v.client == ClientLayout::Bulstat30 ? 30 : v.client == ClientLayout::Bulstat36 ? 36 : 26;
        const int address = v.client == ClientLayout::Bulstat30 ? -1 : 36;
        const struct {
            const std::string& value;
            int width;
            const char* separator;
        } fields[] = {{Seller, name, "\t"},
                      {Receiver, v.client == ClientLayout::Bulstat30 ? 25 : name, "\t"},
                      {Client, v.client == ClientLayout::Bulstat30 ? 27 : name, "\t"},
                      {TaxNumber, 14, "\t"},
                      {Address1, address, "\t"},
                      {Address2, address, "\n"}};
        data = text(Bulstat, 14);
        for (const auto& f : fields) {
            // The first blank field ends the data, even if later ones are filled: with Seller
            // given and Receiver blank, Client, TaxNumber and both addresses are not sent.
            // Skipping just the blank one would move the later values into wrong positions.
            if (trimmed(f.value).empty()) break;
            data += f.separator + text(f.value, f.width);
        }
    }
    return send(57, data);
}

bool TSorvik::PrintDoubleCheck(int32_t Count) {
    SetPrinterFormats();
    return send(109, std::to_string(Count));
}

bool TSorvik::OpenTill(int32_t& mSec) {
    SetPrinterFormats();
    return send(106, std::to_string(mSec));
}

}  // namespace korvel::legacy
