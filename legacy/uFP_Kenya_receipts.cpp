// TFP_KENYA: receipts, sales, subtotals, payment and reports.
#include "legacy/amount_text.h"
#include "legacy/answer_items.h"
#include "legacy/date_time.h"
#include "legacy/number_text.h"
#include "legacy/printer_text.h"
#include "legacy/uFP_Kenya.h"
#include "platform/rtl/format.h"

namespace korvel::legacy {

namespace {

constexpr int kLineWidth = 48;
constexpr int kPaymentLineWidth = 28;
constexpr size_t kPriceWidth = 9;
constexpr size_t kQuantityWidth = 9;
constexpr int kPaymentDigits = 9;   // an amount is written with at most nine significant digits
// Two four-digit record numbers and the comma between them, as in "0001,0025".
constexpr size_t kRecordsWidth = 9;

std::string digit(bool on) { return on ? "1" : "0"; }
// Converts a single UTF-16 unit to the printer's code page, for the one-character fields of a sale
// or payment.
std::string one_char(char16_t c) { return to_code_page(std::u16string(1, c), TFP_KENYA::kCodePage); }
double per_hundred(const std::string& item) { return read_plain(item) / 100; }

// Writes to the shared format settings and does not restore them, so the point stays in force
// after the call. sale_field and Total run it before they write any number.
void point_separator() { rtl::format_settings().DecimalSeparator = '.'; }

}  // namespace

// The operator code, password and till number go out in that order, joined by commas. The two
// counters are taken from the answer only after the send has succeeded.
bool TFP_KENYA::OpenFiscalCheck(uint8_t OpCode, const std::u16string& OpPwd, int32_t TillNmb, int32_t& AllReceipt,
                                int32_t& FiscReceipt) {
    if (!type_gate(false)) return false;
    if (!send(48, decimal(OpCode) + u"," + OpPwd + u"," + decimal(TillNmb))) return false;
    const TStringList items = answer_items();
    take_item(items, 0, AllReceipt, read_integer);
    take_item(items, 1, FiscReceipt, read_integer);
    return true;
}

bool TFP_KENYA::PrintFiscalText(const std::u16string& Text) {
    return type_gate(false) && send(54, cut(Text, kLineWidth));
}

// Builds the data of a sale: Line1, a line feed and Line2 if there is one, a tab, the tax code,
// the sign, then price*quantity and an optional tail. The tail is ";" with a sum when absolute is
// set, otherwise "," with a percentage. An empty result means the refusal has been recorded and
// nothing may be sent.
std::optional<std::string> TFP_KENYA::sale_field(const TSellInfo2& s, bool absolute) {
    point_separator();
    char16_t sign = s.Sign;
    double price = s.Price;
    // The sign has a character of its own, so a negative price replaces s.Sign with a minus and is
    // written without one: -5 goes out as a minus and 5.
    if (price < 0) {
        sign = u'-';
        price = -price;
    }
    const auto price_text = money_text(price);
    // A price that is too long is refused, not shortened, since a cut number would be a different
    // price.
    if (!price_text || price_text->size() > kPriceWidth) {
        refuse("The price " + price_text.value_or(std::to_string(price)) + " does not fit its field of 9 characters.");
        return std::nullopt;
    }
    const auto written = quantity_text(s.Quantity);
    const auto quantity = written ? fitted_text(*written, kQuantityWidth) : std::nullopt;
    // Covers both failures, a quantity that cannot be written and one that cannot be fitted; the
    // message shows the written form if there is one.
    if (!quantity) {
        refuse("The quantity " + written.value_or(std::to_string(s.Quantity)) +
               " does not fit its field of 9 characters.");
        return std::nullopt;
    }
    std::string field = system_to_code_page(s.Line1, kCodePage);
    if (!s.Line2.empty()) field += "\n" + system_to_code_page(s.Line2, kCodePage);
    field += "\t" + one_char(s.TaxCode) + one_char(sign) + *price_text + "*" + *quantity;
    if (absolute) {
        const auto sum = money_text(s.Perc);
        if (!sum) {
            refuse("The sum " + std::to_string(s.Perc) + " cannot be written as an amount.");
            return std::nullopt;
        }
        // The test reads back the written text and not s.Perc, so a sum too small to show in that
        // text adds no tail.
        if (read_plain(*sum) != 0) field += ";" + *sum;
    } else if (s.Perc != 0) {
        // Written as a negated range so that NaN is refused too. Both ends are excluded here, so
        // exactly 99 is refused, while CheckSums accepts it.
        if (!(s.Perc > -99 && s.Perc < 99)) {
            refuse("The percentage " + message_number(s.Perc, 2) + " is out of range (-99.00 to 99.00).");
            return std::nullopt;
        }
        field += "," + *fixed_text(s.Perc, 2);
    }
    return field;
}

// The four sale methods pair two choices: command 49 or 52, and s.Perc read as a percentage or, in
// the _ABS forms, as a sum. The && keeps a refused field from being sent.
bool TFP_KENYA::SellQ(TSellInfo2& s) {
    const auto field = sale_field(s, false);
    return field && send_bytes(49, *field);
}

bool TFP_KENYA::SellQ_ABS(TSellInfo2& s) {
    const auto field = sale_field(s, true);
    return field && send_bytes(49, *field);
}

bool TFP_KENYA::SellEx(TSellInfo2& s) {
    const auto field = sale_field(s, false);
    return field && send_bytes(52, *field);
}

bool TFP_KENYA::SellEx_ABS(TSellInfo2& s) {
    const auto field = sale_field(s, true);
    return field && send_bytes(52, *field);
}

// Shared by CheckSums and CheckSumsEx. The data is two flag digits and the tail, which must bring
// its own separator: printing without display and 5 percent off is "10,-5.00". The outputs
// argument must hold six pointers, the total first.
bool TFP_KENYA::subtotal(bool ToPrint, bool ToDisplay, const std::string& tail, double* const* outputs) {
    if (!type_gate(false)) return false;
    if (!send_bytes(51, digit(ToPrint) + digit(ToDisplay) + tail)) return false;
    const TStringList items = answer_items();
    for (size_t i = 0; i < 6; ++i) take_item(items, i, *outputs[i], per_hundred);
    return true;
}

bool TFP_KENYA::CheckSums(bool ToPrint, bool ToDisplay, double Perc, double& Total, double& A, double& b, double& C,
                          double& D, double& E) {
    std::string tail;
    if (Perc != 0) {
        // Checked before fixed_text, whose result is dereferenced without a test. The negated form
        // also refuses NaN, and both ends are allowed.
        if (!(Perc >= -99 && Perc <= 99)) return refuse("The percentage " + message_number(Perc, 2) + " is out of range (-99.00 to 99.00).");
        tail = "," + *fixed_text(Perc, 2);
    }
    double* outputs[] = {&Total, &A, &b, &C, &D, &E};
    return subtotal(ToPrint, ToDisplay, tail, outputs);
}

bool TFP_KENYA::CheckSumsEx(bool ToPrint, bool ToDisplay, double ABS, double& Total, double& A, double& b, double& C,
                            double& D, double& E) {
    const auto sum = money_text(ABS);
    if (!sum) return refuse("The sum " + std::to_string(ABS) + " cannot be written as an amount.");
    double* outputs[] = {&Total, &A, &b, &C, &D, &E};
    // A sum whose text reads as zero sends no tail, which makes a plain subtotal.
    return subtotal(ToPrint, ToDisplay, read_plain(*sum) != 0 ? ";" + *sum : "", outputs);
}

// The structure works both ways: its lines, mode, sign and amount build the command, and PaidCode
// and Amount are then overwritten from the answer. A caller that still needs the amount paid must
// keep a copy.
bool TFP_KENYA::Total(TTotalInfo& t) {
    point_separator();
    char16_t sign = t.Sign;
    double amount = t.Amount;
    // As in a sale, a negative amount turns into a minus sign and a positive number.
    if (amount < 0) {
        sign = u'-';
        amount = -amount;
    }
    // With two decimals, 1234567.89 has nine digits and fits; 12345678.90 has ten and is refused.
    const auto amount_text = fixed_text(amount, 2, kPaymentDigits);
    if (!amount_text) return refuse("The amount " + std::to_string(t.Amount) + " has more digits than a payment carries.");
    std::string data;
    // Each line is converted first and cut afterwards, so the limit of 28 applies to code page
    // characters. The line feed is added after the cut and does not count.
    if (!t.Line1.empty()) data = cut(system_to_code_page(t.Line1, kCodePage), kPaymentLineWidth);
    if (!t.Line2.empty()) data += "\n" + cut(system_to_code_page(t.Line2, kCodePage), kPaymentLineWidth);
    data += "\t" + one_char(t.PaidMode) + one_char(sign) + *amount_text;
    if (!send_bytes(53, data)) return false;
    const std::string answer = GetFAnswer2String();
    // Taken through substr so that an empty answer gives an empty piece instead of a read of a
    // missing character.
    t.PaidCode = from_code_page(answer.substr(0, 1), kCodePage)[0];
    // The rest of the answer is an amount in hundredths: 1250 after the code gives 12.50. With the
    // code alone, t.Amount stays as it was.
    if (answer.size() > 1) t.Amount = per_hundred(answer.substr(1));
    return true;
}

bool TFP_KENYA::CloseFiscalCheck(int32_t& AllReceipt, int32_t& FiscReceipt) {
    if (!type_gate(false) || !send_bytes(56, {})) return false;
    const TStringList items = answer_items();
    take_item(items, 0, AllReceipt, read_integer);
    take_item(items, 1, FiscReceipt, read_integer);
    return true;
}

bool TFP_KENYA::OpenNonFiscalCheck(int32_t& AllReceipt, uint8_t& ErrorCode) {
    if (!type_gate(false) || !send_bytes(38, {})) return false;
    const TStringList items = answer_items();
    take_item(items, 0, AllReceipt, read_integer);
    // The reader gives a 32-bit integer, so it is wrapped to narrow the value to the one byte of
    // ErrorCode.
    take_item(items, 1, ErrorCode, [](const std::string& item) { return static_cast<uint8_t>(read_integer(item)); });
    return true;
}

bool TFP_KENYA::PrintNonFiscalText(const std::u16string& Txt) { return type_gate(false) && send(42, cut(Txt, kLineWidth)); }

bool TFP_KENYA::CloseNonFiscalCheck(int32_t& AllReceipt) {
    if (!type_gate(false) || !send_bytes(39, {})) return false;
    // The answer is read whole as one number and not split into items.
    AllReceipt = read_integer(GetFAnswer2String());
    return true;
}

// Gated by model only; there is no type gate as in the other receipt methods that have one.
bool TFP_KENYA::CANCEL_FRECEIPT() { return model_gate(kAllKenya) && send_bytes(60, {}); }

bool TFP_KENYA::PrintDoubleCheck(int32_t Count) { return send_bytes(109, std::to_string(Count)); }

bool TFP_KENYA::DailyReport(int32_t ReportKind, bool ClearOpInfo, int32_t& Closure, double& FM_Total, double& A,
                            double& b, double& C, double& D, double& E) {
    if (!type_gate(true) || !model_gate(kReportModels)) return false;
    // Checked before the send, so a wrong kind prints nothing and leaves the outputs alone.
    if (ReportKind != 0 && ReportKind != 2) return refuse("Wrong \"ReportKind\"");
    // The "N" is added when operator data is to be kept: kind 0 without clearing goes out as "0N".
    if (!send_bytes(69, std::to_string(ReportKind) + (ClearOpInfo ? "" : "N"))) return false;
    const TStringList items = answer_items();
    take_item(items, 0, Closure, read_integer);
    double* sums[] = {&FM_Total, &A, &b, &C, &D, &E};
    for (size_t i = 0; i < std::size(sums); ++i) take_item(items, i + 1, *sums[i], per_hundred);
    return true;
}

bool TFP_KENYA::PrintFMBYDATES(double StartDate, double EndDate, bool Detailed) {
    if (!type_gate(false) || !model_gate(kReportModels)) return false;
    return send_bytes(Detailed ? 94 : 79, ddmmyy(StartDate) + "," + ddmmyy(EndDate));
}

bool TFP_KENYA::PrintMemoryRecords(int32_t StartRec, int32_t EndRec, bool Detailed) {
    if (!type_gate(false) || !model_gate(kReportModels)) return false;
    // Zero padding makes 1 and 25 into "0001,0025", exactly nine characters. A number from 10000
    // up makes the text longer, and it is refused below.
    const std::string data = IntToZeroPaddedStr(StartRec, 4) + "," + IntToZeroPaddedStr(EndRec, 4);
    if (data.size() > kRecordsWidth) return refuse("The records " + data + " do not fit their field of 9 characters.");
    return send_bytes(Detailed ? 73 : 95, data);
}

bool TFP_KENYA::PrintMonthlyReport(bool Monthly, bool Detailed, double StartDate) {
    if (!type_gate(false) || !model_gate(kReportModels)) return false;
    const std::string date = ddmmyy(StartDate);
    // Uses the commands of PrintFMBYDATES with a shorter date. From "150324" the monthly form
    // sends "0324", month and year, and the other form sends "24", the year alone.
    return send_bytes(Detailed ? 94 : 79, Monthly ? date.substr(2, 4) : date.substr(4, 2));
}

bool TFP_KENYA::ItemsReport(bool All) {
    if (!type_gate(true) || !model_gate(kReportModels)) return false;
    // The same choice is written differently by model: digits for model 2, letters for the others.
    const char* data = PrinterInfo.PrnModel == 2 ? (All ? "1" : "0") : (All ? "P" : "S");
    return send_bytes(111, data);
}

bool TFP_KENYA::PrintOperatorInfo() { return send_bytes(105, {}); }

}  // namespace korvel::legacy
