#include "testing/default_printer.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <numeric>
#include <optional>
#include <string_view>

namespace korvel::testing {
namespace {

constexpr uint8_t kStatusErrors = 0;
constexpr uint8_t kSyntaxError = 0x21;   // with the general error bit that every error sets
constexpr uint8_t kStatusReceipts = 2;
constexpr uint8_t kFiscalReceiptOpen = 0x08;
constexpr uint8_t kNonFiscalReceiptOpen = 0x20;

// The fiscal settings: multiplier, decimals, currency, enabled tax groups (A to D), and the tax
// rates of groups A to H in hundredths of a percent.
constexpr std::string_view kSettings = "2,2,BGN,11110000";
constexpr std::array<int64_t, 8> kTaxRates{2000, 2000, 900, 0, 0, 0, 0, 0};
constexpr int kFreeRecords = 1800;

// "12.5" with decimals 2 gives 1250; no rounding beyond the given decimals (the rest is cut).
std::optional<int64_t> parse_scaled(std::string_view text, int decimals) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (!std::all_of(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        !std::all_of(fraction.begin(), fraction.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t value = 0;
    for (char c : whole) value = value * 10 + (c - '0');
    for (int i = 0; i < decimals; ++i)
        value = value * 10 + (static_cast<size_t>(i) < fraction.size() ? fraction[static_cast<size_t>(i)] - '0' : 0);
    return negative ? -value : value;
}

std::string format_cents(int64_t cents) {
    const int64_t magnitude = cents < 0 ? -cents : cents;
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2) fraction.insert(0, "0");
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

int64_t sum_of(const std::array<int64_t, 8>& cents) { return std::accumulate(cents.begin(), cents.end(), int64_t{0}); }

// The sums of groups A to H, separated by commas.
std::string group_list(const std::array<int64_t, 8>& cents) {
    std::string list = format_cents(cents[0]);
    for (size_t group = 1; group < cents.size(); ++group) list += "," + format_cents(cents[group]);
    return list;
}

// The tax contained in a gross sum at a rate in hundredths of a percent, rounded half away from zero.
int64_t tax_in(int64_t gross, int64_t rate) {
    const int64_t base = 10000 + rate;
    const int64_t tax = ((gross < 0 ? -gross : gross) * rate * 2 + base) / (2 * base);
    return gross < 0 ? -tax : tax;
}

// The tax group of a sale: the letters A..H, their Cyrillic forms in code page 1251 and in the
// printer's own code; -1 when the byte is none of them.
int tax_group_of(uint8_t byte) {
    for (uint8_t first : {uint8_t{'A'}, uint8_t{0xC0}, uint8_t{0x80}})
        if (byte >= first && byte < first + 8) return byte - first;
    return -1;
}

struct Sale {
    int tax_group = 0;
    int64_t cents = 0;
};

// The booking and amount part of a sale, the text behind its last tab:
// [tax group] price ["*" quantity] ["," percent | ";" absolute sum]. A department sale is
// booked to group A.
Sale parse_sale(std::string_view data) {
    const size_t tab = data.rfind('\t');
    std::string_view tail = tab == std::string_view::npos ? data : data.substr(tab + 1);
    Sale sale;
    if (!tail.empty()) {
        const int group = tax_group_of(static_cast<uint8_t>(tail[0]));
        if (group >= 0) {
            sale.tax_group = group;
            tail.remove_prefix(1);
        }
    }
    const size_t adjust_at = tail.find_first_of(",;");
    const std::string_view adjustment = adjust_at == std::string_view::npos ? std::string_view{} : tail.substr(adjust_at);
    tail = tail.substr(0, adjust_at);
    tail = tail.substr(0, tail.find('#'));   // a unit of measure follows the quantity
    const size_t star = tail.find('*');
    const int64_t price = parse_scaled(tail.substr(0, star), 2).value_or(0);
    const int64_t milli_quantity = star == std::string_view::npos ? 1000 : parse_scaled(tail.substr(star + 1), 3).value_or(0);
    sale.cents = price * milli_quantity / 1000;
    if (!adjustment.empty()) {
        const int64_t value = parse_scaled(adjustment.substr(1), 2).value_or(0);
        sale.cents += adjustment[0] == ',' ? sale.cents * value / 10000 : value;
    }
    return sale;
}

// A few lines of journal text; the Cyrillic letters are in the printer's own code (0x80..0xBF).
constexpr std::string_view kJournalText =
    "      \x8A\x80\x91\x8E\x82 \x81\x8E\x8D\n"        // "КАСОВ БОН"
    "\x95\x8B\x9F\x81            1.20 \x80\n"          // "ХЛЯБ", tax group А
    "2 \xA1\xB0\xAE\xA9 x 0.80\n"                      // "2 брой x 0.80"
    "\x8C\x8B\x9F\x8A\x8E            1.60 \x80\n"      // "МЛЯКО"
    "\x8E\x81\x99\x80 \x91\x93\x8C\x80      2.80\n";   // "ОБЩА СУМА"

}  // namespace

const std::array<DefaultPrinter::Handler, 15> DefaultPrinter::handlers_{{
    {0x26, &DefaultPrinter::open_non_fiscal},
    {0x27, &DefaultPrinter::close_non_fiscal},
    {0x30, &DefaultPrinter::open_fiscal},
    {0x31, &DefaultPrinter::sale},
    {0x33, &DefaultPrinter::subtotal},
    {0x35, &DefaultPrinter::payment},
    {0x38, &DefaultPrinter::close_fiscal},
    {0x3E, &DefaultPrinter::date_time},
    {0x41, &DefaultPrinter::day_totals},
    {0x44, &DefaultPrinter::free_records},
    {0x45, &DefaultPrinter::daily_report},
    {0x4C, &DefaultPrinter::receipt_state},
    {0x53, &DefaultPrinter::fiscal_settings},
    {0x5A, &DefaultPrinter::diagnostic},
    {0x77, &DefaultPrinter::journal},
}};

Reply DefaultPrinter::reply(const Request& request) {
    const auto handler = std::find_if(handlers_.begin(), handlers_.end(),
                                      [&](const Handler& h) { return h.cmd == request.cmd; });
    if (handler == handlers_.end()) return answer("");
    return (this->*handler->answer)(request);
}

Reply DefaultPrinter::syntax_error() const {
    Status status = status_;
    status[kStatusErrors] |= kSyntaxError;
    return Reply::answer("", status);
}

std::string DefaultPrinter::counters() const {
    return std::to_string(all_receipts_) + "," + std::to_string(fiscal_receipts_);
}

Reply DefaultPrinter::open_fiscal(const Request&) {
    ++all_receipts_;
    ++fiscal_receipts_;
    tax_group_cents_.fill(0);
    sales_ = 0;
    paid_cents_ = 0;
    status_[kStatusReceipts] |= kFiscalReceiptOpen;
    return answer(counters());
}

Reply DefaultPrinter::sale(const Request& request) {
    const Sale sale = parse_sale(request.data);
    tax_group_cents_[static_cast<size_t>(sale.tax_group)] += sale.cents;
    ++sales_;
    return answer("P");
}

Reply DefaultPrinter::subtotal(const Request&) {
    return answer(format_cents(sum_of(tax_group_cents_)) + "," + group_list(tax_group_cents_));
}

// "D" and the amount still due, or "R" and the change once the receipt is paid.
Reply DefaultPrinter::payment(const Request& request) {
    const int64_t total = sum_of(tax_group_cents_);
    const std::string_view data = request.data;
    const size_t tab = data.rfind('\t');
    std::string_view amount = tab == std::string_view::npos ? std::string_view{} : data.substr(tab + 1);
    if (!amount.empty()) amount.remove_prefix(1);   // the payment type
    if (!amount.empty() && amount[0] == '+') amount.remove_prefix(1);
    paid_cents_ += amount.empty() ? total - paid_cents_ : parse_scaled(amount, 2).value_or(0);
    if (paid_cents_ < total) return answer("D" + format_cents(total - paid_cents_));
    return answer("R" + format_cents(paid_cents_ - total));
}

Reply DefaultPrinter::close_fiscal(const Request&) {
    if (status_[kStatusReceipts] & kFiscalReceiptOpen)
        for (size_t group = 0; group < day_cents_.size(); ++group) day_cents_[group] += tax_group_cents_[group];
    status_[kStatusReceipts] &= static_cast<uint8_t>(~kFiscalReceiptOpen);
    return answer(counters());
}

Reply DefaultPrinter::open_non_fiscal(const Request&) {
    ++all_receipts_;
    status_[kStatusReceipts] |= kNonFiscalReceiptOpen;
    return answer(std::to_string(all_receipts_) + ",0");
}

Reply DefaultPrinter::close_non_fiscal(const Request&) {
    status_[kStatusReceipts] &= static_cast<uint8_t>(~kNonFiscalReceiptOpen);
    return answer(std::to_string(all_receipts_));
}

Reply DefaultPrinter::date_time(const Request&) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d-%m-%y %H:%M:%S", &local);
    return answer(text);
}

// Name, firmware revision, date and time, checksum, switches, serial and fiscal-memory numbers.
Reply DefaultPrinter::diagnostic(const Request&) {
    return answer("HARVIN,1.00BG 10Jan24 1200,8F3A,10000000,HV000123,02000123");
}

// The journal operations by their first letter: information, read, next portion, print.
Reply DefaultPrinter::journal(const Request& request) {
    switch (request.data.empty() ? '\0' : request.data[0]) {
    case 'C': return answer(request.data == "C,P" ? "P" : "P,12,10-01-24 12:00:00,4F2A9C17");
    case 'I': return answer("P,16777216,524288,1,12,010124,100124");
    case 'R': return answer("P," + std::string(kJournalText));
    case 'N': return answer("F");
    case 'P': return answer("5");
    default: return answer("F");
    }
}

// "0" gives the day's sums by tax group, "1" the tax they contain.
Reply DefaultPrinter::day_totals(const Request& request) {
    if (request.data == "0") return answer(group_list(day_cents_));
    if (request.data != "1") return syntax_error();
    std::array<int64_t, 8> tax{};
    for (size_t group = 0; group < tax.size(); ++group) tax[group] = tax_in(day_cents_[group], kTaxRates[group]);
    return answer(group_list(tax));
}

Reply DefaultPrinter::free_records(const Request&) { return answer(std::to_string(kFreeRecords)); }

// The closure number, the day's total and its sums by group. Option "0" closes the day (the Z
// report clears the sums), "2" only prints them (the X report); anything may follow the option.
Reply DefaultPrinter::daily_report(const Request& request) {
    const char option = request.data.empty() ? '\0' : request.data[0];
    if (option != '0' && option != '2') return syntax_error();
    const Reply report =
        answer(std::to_string(closures_ + 1) + "," + format_cents(sum_of(day_cents_)) + "," + group_list(day_cents_));
    if (option == '0') {
        ++closures_;
        day_cents_.fill(0);
    }
    return report;
}

// Whether a fiscal receipt is open, its number of sales, its amount and what was paid (in cents).
Reply DefaultPrinter::receipt_state(const Request&) {
    if (!(status_[kStatusReceipts] & kFiscalReceiptOpen)) return answer("0,0,0,0");
    return answer("1," + std::to_string(sales_) + "," + std::to_string(sum_of(tax_group_cents_)) + "," +
                  std::to_string(paid_cents_));
}

// Writing the settings is not simulated: both forms answer the printer's settings.
Reply DefaultPrinter::fiscal_settings(const Request&) {
    return answer(std::string(kSettings) + "," + group_list(kTaxRates));
}

}  // namespace korvel::testing
