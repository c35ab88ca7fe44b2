#include "testing/model_printer.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "testing/frame_codec.h"
#include "testing/sha1.h"

namespace korvel::testing {
namespace {

constexpr uint8_t kStatusErrors = 0;
constexpr uint8_t kStatusModes = 1;
constexpr uint8_t kStatusReceipts = 2;
// Each with the general error bit that every error sets.
constexpr uint8_t kSyntaxError = 0x21;
constexpr uint8_t kInvalidCommand = 0x22;
constexpr uint8_t kGeneralError = 0x20;
constexpr uint8_t kNotAllowedInMode = 0x02;   // in the mode byte: not allowed in the current fiscal mode
constexpr uint8_t kFiscalReceiptOpen = 0x08;
constexpr uint8_t kNonFiscalReceiptOpen = 0x20;

constexpr std::string_view kPaymentTypes = "PNCDIJKL";

std::string_view behind_last_tab(std::string_view data) {
    const size_t tab = data.rfind('\t');
    return tab == std::string_view::npos ? data : data.substr(tab + 1);
}

std::string local_time(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

bool starts_a_number(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

constexpr char kEscape = 0x7F;

// Line n of a journal: a receipt line with a long run of blanks, and on every 50th line the
// byte 0x7F, so that both escapes of the compressed form occur.
std::string journal_line(int n) {
    std::string number = std::to_string(n);
    number.insert(0, 4 - std::min<size_t>(number.size(), 4), '0');
    return "#" + number + std::string(6, ' ') + "BREAD" + (n % 50 == 0 ? std::string(1, kEscape) : "") +
           std::string(3, ' ') + "A 12.50";
}

std::string compressed(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        size_t run = 0;
        while (i + run < line.size() && line[i + run] == ' ' && run < 127) ++run;
        if (run >= 2) {
            out += kEscape;
            out += static_cast<char>(0x80 + run);
            i += run;
            continue;
        }
        if (line[i] == kEscape) out += kEscape;
        out += line[i++];
    }
    return out;
}

std::vector<std::string_view> journal_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (size_t from = 0; from < text.size();) {
        const size_t lf = text.find('\n', from);
        lines.push_back(text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from));
        from = lf == std::string_view::npos ? text.size() : lf + 1;
    }
    return lines;
}

// The text cut into portions of at most `room` bytes, each of whole lines where a line fits.
std::vector<std::string> cut_into_portions(std::string_view text, size_t room) {
    std::vector<std::string> portions;
    std::string portion;
    for (size_t from = 0; from < text.size();) {
        const size_t lf = text.find('\n', from);
        const size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
        std::string_view line = text.substr(from, end - from);
        from = end;
        if (portion.size() + line.size() > room && !portion.empty()) portions.push_back(std::exchange(portion, {}));
        for (; line.size() > room; line.remove_prefix(room)) portions.emplace_back(line.substr(0, room));
        portion += line;
    }
    if (!portion.empty()) portions.push_back(portion);
    return portions;
}

// Room for the text behind a result letter and its comma.
constexpr size_t kPortionRoom = kMaxAnswerData - 2;

BookedReceipt new_booking(int number, bool invoice) {
    BookedReceipt receipt;
    receipt.number = number;
    receipt.invoice = invoice;
    return receipt;
}

struct Sale {
    int tax_group = 0;
    int64_t cents = 0;
};

// A journal line of a printed receipt: the text on the left, the amount on the right.
std::string journal_row(std::string_view left, std::string_view right) {
    constexpr size_t kWidth = 24;
    const size_t used = left.size() + right.size();
    return std::string(left) + std::string(used < kWidth ? kWidth - used : 1, ' ') + std::string(right) + "\n";
}

}  // namespace

ModelPrinter::ModelPrinter(const ModelRecord& model)
    : model_(model),
      status_(model.status),
      all_receipts_(model.counters.all_receipts),
      fiscal_receipts_(model.counters.fiscal_receipts),
      closures_(model.counters.closures),
      last_closure_date_(model.last_closure_date),
      last_record_time_(model.last_record_time) {
    for (int n = 1; n <= model.portion_journal.lines; ++n) journal_lines_.push_back(journal_line(n));
}

Reply ModelPrinter::reply(const Request& request) {
    const auto row = std::find_if(model_.commands.begin(), model_.commands.end(),
                                  [&](const CommandRow& r) { return r.cmd == request.cmd; });
    if (row == model_.commands.end()) return refused(kInvalidCommand);
    if (!row->form.accepts(request.data)) return refused(kSyntaxError);
    return act(*row, request);
}

Reply ModelPrinter::act(const CommandRow& row, const Request& request) {
    switch (row.action) {
    case Action::StatusOnly: return answer("");
    case Action::OpenNonFiscal: return open_non_fiscal();
    case Action::CloseNonFiscal: return close_non_fiscal();
    case Action::OpenFiscal: return open_fiscal(request);
    case Action::Sale: return sale(request);
    case Action::Subtotal: return subtotal(request);
    case Action::Payment: return payment(request);
    case Action::CloseFiscal: return close_fiscal();
    case Action::CancelFiscal: return cancel_fiscal();
    case Action::Correction: return correction(request);
    case Action::ReceiptGroups: return receipt_groups();
    case Action::Closures: return closures(request);
    case Action::DateTime: return answer(local_time("%d-%m-%y %H:%M:%S"));
    case Action::LastClosure: return last_closure();
    case Action::DayTotals: return day_totals(request);
    case Action::FreeRecords: return answer(std::to_string(model_.counters.free_records));
    case Action::DailyReport: return daily_report(request);
    case Action::ReceiptState: return receipt_state();
    // Writing the settings is not simulated: both forms answer the printer's settings.
    case Action::FiscalSettings: return answer(std::string(model_.settings) + "," + group_list(model_.tax_rates));
    case Action::TaxRates: return answer(group_list(model_.tax_rates));
    case Action::Diagnostic: return answer(std::string(model_.diagnostic));
    case Action::DayPayments: return day_payments();
    case Action::LastDocument: return answer(std::to_string(all_receipts_));
    case Action::Journal: return journal(request);
    case Action::LineJournal: return line_journal(request);
    case Action::DayTotalsInCents: return day_totals_in_cents();
    case Action::PortionJournal: return portion_journal(request);
    case Action::Fixed: return answer(std::string(row.answer));
    case Action::LastRecordTime: return answer(last_record_time_);
    case Action::ServiceCash: return service_cash(request);
    case Action::DocumentCounters: return document_counters();
    case Action::PaymentName: return payment_name(row, request);
    }
    return answer("");
}

Reply ModelPrinter::refused(uint8_t error_bits) const {
    Status status = status_;
    status[kStatusErrors] |= error_bits;
    return Reply::answer("", status);
}

Reply ModelPrinter::not_allowed() const {
    Status status = status_;
    status[kStatusErrors] |= kGeneralError;
    status[kStatusModes] |= kNotAllowedInMode;
    return Reply::answer("", status);
}

bool ModelPrinter::fiscal_receipt_open() const { return status_[kStatusReceipts] & kFiscalReceiptOpen; }

bool ModelPrinter::any_receipt_open() const {
    return status_[kStatusReceipts] & (kFiscalReceiptOpen | kNonFiscalReceiptOpen);
}

int ModelPrinter::tax_group_of(char letter) const {
    for (size_t group = 0; group < model_.tax_letters.size(); ++group)
        if (model_.tax_letters[group].find(letter) != std::string_view::npos) return static_cast<int>(group);
    return -1;
}

std::string ModelPrinter::counters() const {
    return std::to_string(receipt_counter()) + "," + std::to_string(fiscal_receipts_);
}

int ModelPrinter::receipt_counter() const {
    const int limit = model_.numbers.receipt_counter_limit;
    return limit > 0 && all_receipts_ > 0 ? (all_receipts_ - 1) % limit + 1 : all_receipts_;
}

BookedReceipt& ModelPrinter::booking() {
    // A receipt opened where the simulator did not see it (status bytes set by a test) gets a
    // record of its own.
    if (booked_.empty() || booked_.back().end != BookedReceipt::End::Open)
        booked_.push_back(new_booking(fiscal_receipts_, invoice_));
    return booked_.back();
}

std::string ModelPrinter::record_number(int number) const {
    std::string text = std::to_string(number);
    const size_t width = static_cast<size_t>(model_.numbers.record_digits);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

std::string ModelPrinter::state_amount(int64_t cents) const {
    return model_.numbers.state_in_cents ? std::to_string(cents) : format_cents(cents);
}

std::string ModelPrinter::amount(int64_t cents) const {
    return model_.numbers.sums_in_cents ? std::to_string(cents) : format_cents(cents);
}

std::string ModelPrinter::groups(const GroupSums& cents) const {
    const size_t shown = std::min(static_cast<size_t>(model_.numbers.tax_groups), cents.size());
    std::string list;
    for (size_t group = 0; group < shown; ++group) list += (group ? "," : "") + amount(cents[group]);
    return list;
}

std::string ModelPrinter::receipt_number(int number) const {
    std::string text = std::to_string(number);
    const size_t width = static_cast<size_t>(model_.numbers.receipt_digits);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

// A receipt of either kind that is open keeps the printer from opening another. "...,I" behind
// the till number opens an invoice.
Reply ModelPrinter::open_fiscal(const Request& request) {
    if (any_receipt_open()) return not_allowed();
    invoice_ = request.data.ends_with(",I");
    if (invoice_) ++invoices_;
    ++all_receipts_;
    ++fiscal_receipts_;
    receipt_cents_.fill(0);
    receipt_payments_.fill(0);
    sales_ = 0;
    paid_cents_ = 0;
    receipt_lines_ = "      " + std::string(model_.journal.receipt_title) + "\n";
    status_[kStatusReceipts] |= kFiscalReceiptOpen;
    booked_.push_back(new_booking(fiscal_receipts_, invoice_));
    return answer(counters());
}

// The booking and amount part of a sale, the text behind its last tab:
// [tax group] price ["*" quantity ["#" unit]] ["," percent | ";" absolute sum]. A department
// sale is booked to group A; a booking byte that names no tax group is a syntax error.
Reply ModelPrinter::sale(const Request& request) {
    if (!fiscal_receipt_open()) return not_allowed();
    std::string_view tail = behind_last_tab(request.data);
    Sale sale;
    if (!tail.empty() && !starts_a_number(tail[0])) {
        sale.tax_group = tax_group_of(tail[0]);
        if (sale.tax_group < 0) return refused(kSyntaxError);
        tail.remove_prefix(1);
    }
    const size_t adjust_at = tail.find_first_of(",;");
    const std::string_view adjustment = adjust_at == std::string_view::npos ? std::string_view{} : tail.substr(adjust_at);
    tail = tail.substr(0, adjust_at);
    tail = tail.substr(0, tail.find('#'));
    const size_t star = tail.find('*');
    const int64_t price = parse_scaled(tail.substr(0, star), 2).value_or(0);
    const int64_t milli_quantity = star == std::string_view::npos ? 1000 : parse_scaled(tail.substr(star + 1), 3).value_or(0);
    sale.cents = price * milli_quantity / 1000;
    if (!adjustment.empty()) {
        const int64_t value = parse_scaled(adjustment.substr(1), 2).value_or(0);
        sale.cents += adjustment[0] == ',' ? sale.cents * value / 10000 : value;
    }
    receipt_cents_[static_cast<size_t>(sale.tax_group)] += sale.cents;
    ++sales_;
    booking().lines.push_back({request.cmd, request.data, sale.cents});
    booking().total_cents = sum_of(receipt_cents_);
    // The sale's text lines, the last one with the amount and the tax group's printed letter.
    std::string_view text = request.data;
    text = text.substr(0, text.find('\t'));
    for (size_t lf; (lf = text.find('\n')) != std::string_view::npos; text.remove_prefix(lf + 1))
        receipt_lines_ += std::string(text.substr(0, lf)) + "\n";
    const std::string_view letters = model_.tax_letters[static_cast<size_t>(sale.tax_group)];
    receipt_lines_ += journal_row(text, format_cents(sale.cents) + (letters.empty() ? "" : " " + std::string(1, letters.back())));
    return answer("P");
}

// The two flags (print, display), then "," and a percentage or ";" and an amount that discounts
// (negative) or raises the receipt's sum. The adjustment is shared out over the tax groups in
// proportion to their sums, the rounding rest going to the largest group, so that what is due,
// the receipt's state and the day's sums all follow it. The answer is the adjusted sum and the
// groups' sums.
Reply ModelPrinter::subtotal(const Request& request) {
    if (!fiscal_receipt_open()) return not_allowed();
    const std::string_view data = request.data;
    const size_t mark = data.find_first_of(",;");
    if (mark != std::string_view::npos) {
        const auto value = parse_scaled(data.substr(mark + 1), 2);
        if (!value) return refused(kSyntaxError);
        const int64_t total = sum_of(receipt_cents_);
        int64_t adjustment = *value;
        if (data[mark] == ',') {
            const int64_t scaled = total * *value;   // in ten-thousandths of a cent
            adjustment = (scaled < 0 ? scaled - 5000 : scaled + 5000) / 10000;
        }
        if (total != 0) {
            const size_t largest = static_cast<size_t>(
                std::max_element(receipt_cents_.begin(), receipt_cents_.end()) - receipt_cents_.begin());
            int64_t shared = 0;
            for (size_t group = 0; group < receipt_cents_.size(); ++group) {
                const int64_t share = adjustment * receipt_cents_[group] / total;
                receipt_cents_[group] += share;
                shared += share;
            }
            receipt_cents_[largest] += adjustment - shared;
        }
        booking().total_cents = sum_of(receipt_cents_);
    }
    return answer(amount(sum_of(receipt_cents_)) + "," + groups(receipt_cents_));
}

// Type letter and amount behind the last tab; without an amount the payment pays the rest.
// "D" and the amount still due, or "R" and the change once the receipt is paid.
Reply ModelPrinter::payment(const Request& request) {
    if (!fiscal_receipt_open()) return not_allowed();
    std::string_view amount = behind_last_tab(request.data);
    size_t type = 0;
    if (!amount.empty()) {
        type = kPaymentTypes.find(amount[0]);
        if (type == std::string_view::npos) return refused(kSyntaxError);
        amount.remove_prefix(1);
    }
    if (!amount.empty() && amount[0] == '+') amount.remove_prefix(1);
    const int64_t total = sum_of(receipt_cents_);
    const int64_t paid = amount.empty() ? total - paid_cents_ : parse_scaled(amount, 2).value_or(0);
    receipt_payments_[type] += std::min(paid, std::max<int64_t>(total - paid_cents_, 0));   // the change is not takings
    paid_cents_ += paid;
    booking().payments.push_back({kPaymentTypes[type], paid});
    if (paid_cents_ < total) return answer("D" + this->amount(total - paid_cents_));
    return answer("R" + this->amount(paid_cents_ - total));
}

// A receipt that is not paid in full stays open: the printer refuses to close it.
Reply ModelPrinter::close_fiscal() {
    if (!fiscal_receipt_open() || paid_cents_ < sum_of(receipt_cents_)) return not_allowed();
    for (size_t group = 0; group < day_cents_.size(); ++group) day_cents_[group] += receipt_cents_[group];
    for (size_t type = 0; type < day_payments_.size(); ++type) day_payments_[type] += receipt_payments_[type];
    const std::string printed = receipt_lines_ + journal_row(model_.journal.total_label, format_cents(sum_of(receipt_cents_)));
    printed_journal_ += printed;
    if (model_.portion_journal.lines_per_portion > 0)
        for (const std::string_view line : journal_lines(printed)) journal_lines_.emplace_back(line);
    receipt_lines_.clear();
    booking().total_cents = sum_of(receipt_cents_);
    booking().end = BookedReceipt::End::Closed;
    ++day_receipts_;
    status_[kStatusReceipts] &= static_cast<uint8_t>(~kFiscalReceiptOpen);
    return answer(counters());
}

// Without an open fiscal receipt there is nothing to cancel, and the printer says nothing of it.
Reply ModelPrinter::cancel_fiscal() {
    if (!fiscal_receipt_open()) return answer("");
    booking().end = BookedReceipt::End::Cancelled;
    receipt_cents_.fill(0);
    receipt_payments_.fill(0);
    sales_ = 0;
    paid_cents_ = 0;
    receipt_lines_.clear();
    status_[kStatusReceipts] &= static_cast<uint8_t>(~kFiscalReceiptOpen);
    return answer("");
}

// Text, TAB, the tax group's letter and an amount: the amount, whatever its sign, comes off the
// group's sum of the open receipt.
Reply ModelPrinter::correction(const Request& request) {
    if (!fiscal_receipt_open()) return not_allowed();
    const size_t tab = request.data.rfind('\t');
    if (tab == std::string::npos || tab + 1 >= request.data.size()) return refused(kSyntaxError);
    const int group = tax_group_of(request.data[tab + 1]);
    const auto value = parse_scaled(std::string_view(request.data).substr(tab + 2), 2);
    if (group < 0 || !value) return refused(kSyntaxError);
    const int64_t cents = *value < 0 ? -*value : *value;
    receipt_cents_[static_cast<size_t>(group)] -= cents;
    ++sales_;
    booking().lines.push_back({request.cmd, request.data, -cents});
    booking().total_cents = sum_of(receipt_cents_);
    return answer("");
}

// "1" while the open receipt has sales that a void could take back, then its sums by group.
Reply ModelPrinter::receipt_groups() const {
    const bool open = fiscal_receipt_open();
    std::string list = (open && sales_ > 0 ? "1," : "0,") + groups(open ? receipt_cents_ : GroupSums{});
    const std::string invoice_number = open && invoice_ ? std::to_string(fiscal_receipts_) : "0";
    switch (model_.numbers.receipt_invoice) {
    case ReceiptInvoice::None: break;
    case ReceiptInvoice::MarkAndNumber: list += (open && invoice_ ? ",1," : ",0,") + invoice_number; break;
    case ReceiptInvoice::NumberAlone: list += "," + invoice_number; break;
    }
    return answer(list);
}

// The closures from the first to the last number asked for, of those the printer has made
// (a range may reach past the last one): the last closure of the range, their fiscal receipts
// and their sums by tax group. "F" when the range holds no closure that was made.
Reply ModelPrinter::closures(const Request& request) const {
    const std::string_view data = request.data;
    const size_t comma = data.find(',');
    if (comma == std::string_view::npos || comma + 2 > data.size()) return refused(kSyntaxError);
    const auto first = parse_scaled(data.substr(0, comma), 0);
    const char kind = data[comma + 1];
    std::optional<int64_t> last = first;
    if (comma + 2 < data.size()) {
        if (data[comma + 2] != ',') return refused(kSyntaxError);
        last = parse_scaled(data.substr(comma + 3), 0);
    }
    if (!first || !last || kind < '1' || kind > '3') return refused(kSyntaxError);
    GroupSums sums{};
    int receipts = 0;
    int last_made = 0;
    for (const Closure& closure : closures_made_) {
        if (closure.number < *first || closure.number > *last) continue;
        last_made = closure.number;
        receipts += closure.receipts;
        for (size_t group = 0; group < sums.size(); ++group) {
            const int64_t tax = tax_in(closure.cents[group], model_.tax_rates[group]);
            sums[group] += kind == '1' ? closure.cents[group] : kind == '2' ? closure.cents[group] - tax : tax;
        }
    }
    if (last_made == 0) return answer("F");
    return answer("P," + record_number(last_made) + "," + std::to_string(receipts) + "," + groups(sums));
}

Reply ModelPrinter::open_non_fiscal() {
    if (any_receipt_open()) return not_allowed();
    ++all_receipts_;
    status_[kStatusReceipts] |= kNonFiscalReceiptOpen;
    return answer(receipt_number(receipt_counter()) + ",0");
}

Reply ModelPrinter::close_non_fiscal() {
    if (!(status_[kStatusReceipts] & kNonFiscalReceiptOpen)) return not_allowed();
    status_[kStatusReceipts] &= static_cast<uint8_t>(~kNonFiscalReceiptOpen);
    const std::string counter = receipt_number(receipt_counter());
    return answer(model_.numbers.close_non_fiscal_twice ? counter + "," + receipt_number(all_receipts_) : counter);
}

Reply ModelPrinter::last_closure() const {
    std::string sums = groups(last_closure_cents_);
    std::string unused;
    for (int n = 0; n < model_.numbers.closure_unused_sums; ++n) unused += amount(0) + ",";
    const size_t last = sums.rfind(',');
    sums.insert(last == std::string::npos ? 0 : last + 1, unused);
    const std::string letter = !model_.numbers.closure_letter ? "" : model_.numbers.closure_letter_apart ? "P," : "P";
    return answer(letter + record_number(closures_) + "," + sums + "," + last_closure_date_);
}

// "0" gives the day's sums by tax group, "1" the tax they contain.
Reply ModelPrinter::day_totals(const Request& request) const {
    if (request.data == "0") return answer(groups(day_cents_));
    if (request.data != "1") return refused(kSyntaxError);
    GroupSums tax{};
    for (size_t group = 0; group < tax.size(); ++group) tax[group] = tax_in(day_cents_[group], model_.tax_rates[group]);
    return answer(groups(tax));
}

// The closure number, the day's total and its sums by group. Option "0" closes the day (the Z
// report clears the sums), "2" only prints them (the X report); anything may follow the option.
Reply ModelPrinter::daily_report(const Request& request) {
    const char option = request.data.empty() ? '\0' : request.data[0];
    if (option != '0' && option != '2') return refused(kSyntaxError);
    if (any_receipt_open()) return not_allowed();
    const std::string total = model_.numbers.report_total ? amount(sum_of(day_cents_)) + "," : "";
    const Reply report = answer(receipt_number(closures_ + 1) + "," + total + groups(day_cents_));
    if (option == '0') {
        ++closures_;
        closures_made_.push_back({closures_, day_cents_, day_receipts_});
        day_receipts_ = 0;
        last_closure_cents_ = day_cents_;
        last_closure_date_ = local_time("%d%m%y");
        last_record_time_ = local_time("%d-%m-%Y %H:%M:%S");
        day_cents_.fill(0);
        day_payments_.fill(0);
        service_in_cents_ = service_out_cents_ = 0;
    }
    return report;
}

// Whether a fiscal receipt is open, its number of sales, its amount and what was paid.
Reply ModelPrinter::receipt_state() const {
    if (!(status_[kStatusReceipts] & kFiscalReceiptOpen)) return answer("0,0," + state_amount(0) + "," + state_amount(0));
    return answer("1," + std::to_string(sales_) + "," + state_amount(sum_of(receipt_cents_)) + "," +
                  state_amount(paid_cents_));
}

// The day's takings by payment type, the number the day's closure will get and the fiscal receipts.
Reply ModelPrinter::day_payments() const {
    std::string list;
    for (char type : model_.numbers.day_payment_order) list += amount(day_payments_[kPaymentTypes.find(type)]) + ",";
    const int receipt = model_.numbers.next_receipt_number ? fiscal_receipts_ + 1 : fiscal_receipts_;
    return answer(list + record_number(closures_ + 1) + "," + std::to_string(receipt));
}

// The cash in the drawer is the day's cash takings with the service cash put in and without what
// was taken out; no amount reads them. More out than the drawer holds is refused with "F", the
// sums unchanged.
Reply ModelPrinter::service_cash(const Request& request) {
    const auto value = request.data.empty() ? std::optional<int64_t>(0) : parse_scaled(request.data, 2);
    if (!value) return refused(kSyntaxError);
    const auto drawer = [&] { return day_payments_[kPaymentTypes.find('P')] + service_in_cents_ - service_out_cents_; };
    const bool done = drawer() + *value >= 0;
    if (done) (*value < 0 ? service_out_cents_ -= *value : service_in_cents_ += *value);
    return answer((done ? "P," : "F,") + amount(drawer()) + "," + amount(service_in_cents_) + "," +
                  amount(service_out_cents_));
}

// The journal operations by their first letter: closure digest, information, read (the fiscal
// receipts printed since the start, or the record's text before the first) in portions that fit
// one answer each ("P," and a portion, "F" after the last), next portion, print.
Reply ModelPrinter::journal(const Request& request) {
    switch (request.data.empty() ? '\0' : request.data[0]) {
    case 'C': return answer(request.data == "C,P" ? "P" : std::string(model_.journal.closure));
    case 'I': return answer(std::string(model_.journal.info));
    case 'R':
        journal_read_ = cut_into_portions(printed_journal_.empty() ? model_.journal.text : printed_journal_, kPortionRoom);
        journal_read_next_ = 0;
        return next_journal_portion();
    case 'N': return next_journal_portion();
    case 'P': return answer(std::string(model_.journal.printed));
    default: return answer("F");
    }
}

Reply ModelPrinter::next_journal_portion() {
    if (journal_read_next_ >= journal_read_.size()) return answer("F");
    return answer("P," + journal_read_[journal_read_next_++]);
}

Reply ModelPrinter::document_counters() const {
    return answer(std::to_string(fiscal_receipts_) + "," + std::to_string(all_receipts_ - fiscal_receipts_) + "," +
                  std::to_string(all_receipts_) + "," + std::to_string(invoices_));
}

// A name is kept as it was sent; a type never named has the row's name.
Reply ModelPrinter::payment_name(const CommandRow& row, const Request& request) {
    const std::string_view data = request.data;
    constexpr std::string_view kNamed = "IJKL";
    const size_t type = data.empty() ? std::string_view::npos : kNamed.find(data[0]);
    if (type == std::string_view::npos || (data.size() > 1 && data[1] != ',')) return refused(kSyntaxError);
    if (data.size() == 1) return answer(payment_names_[type].value_or(std::string(row.answer)));
    payment_names_[type] = data.substr(2);
    return answer("P");
}


// "I" the counters; "F" and "N" the first and the next line behind "P,", "F" after the last;
// "F," and a number that line; "f" and "n" the same in the compressed form; "PS" prints the
// digest; "E," and the digest erases the journal.
Reply ModelPrinter::line_journal(const Request& request) {
    const std::vector<std::string_view> lines = journal_lines(model_.journal.text);
    const std::string_view data = request.data;
    if (data == "I") return answer(std::string(model_.journal.info));
    if (data == "PS") return answer("P");
    if (data.starts_with("E")) {
        journal_line_ = 0;
        return answer("P");
    }
    if (data.starts_with("F,")) {
        const auto n = parse_scaled(data.substr(2), 0);
        if (!n || *n < 1 || static_cast<size_t>(*n) > lines.size()) return answer("F");
        return answer("P," + std::string(lines[static_cast<size_t>(*n) - 1]));
    }
    if (data == "F" || data == "f") journal_line_ = 0;
    else if (data != "N" && data != "n") return refused(kSyntaxError);
    if (journal_line_ >= lines.size()) return answer("F");
    const std::string_view line = lines[journal_line_++];
    return answer("P," + (data == "F" || data == "N" ? std::string(line) : compressed(line)));
}


Reply ModelPrinter::day_totals_in_cents() const {
    std::string list;
    for (size_t group = 0; group < 6; ++group) list += (group ? "," : "") + std::to_string(day_cents_[group]);
    return answer(list);
}

std::vector<std::string> ModelPrinter::portions() const {
    const size_t per = static_cast<size_t>(std::max(model_.portion_journal.lines_per_portion, 1));
    std::vector<std::string> list;
    size_t in_portion = 0;
    for (const std::string& line : journal_lines_) {
        const std::string packed = compressed(line);
        if (list.empty() || in_portion == per || list.back().size() + 1 + packed.size() > kPortionRoom) {
            list.push_back(packed.substr(0, kPortionRoom));
            in_portion = 1;
            continue;
        }
        list.back() += "\n" + packed;
        ++in_portion;
    }
    return list;
}

// "I" information, "f" and "n" the compressed portions ("P," one, "F," the last one, "F" none
// left), "F" and "N" single lines, "E," and the SHA-1 of the journal's text (every line ended by
// CR LF) erases it; another digest is refused as a syntax error.
Reply ModelPrinter::portion_journal(const Request& request) {
    const std::string& data = request.data;
    const PortionJournalForm& form = model_.portion_journal;
    if (data == "I") {
        size_t bytes = 0;
        for (const std::string& line : journal_lines_) bytes += line.size() + 1;
        return answer(std::to_string(form.journal_number + journal_erasures_) + "," + std::to_string(journal_erasures_) +
                      "," + std::to_string(journal_lines_.size() + 1) + "," + std::to_string(journal_lines_.size()) +
                      "," + std::to_string(form.size - static_cast<int>(bytes)) + "," + std::to_string(form.size));
    }
    if (data == "f" || data == "n") {
        if (data == "f") next_portion_ = 0;
        const std::vector<std::string> list = portions();
        const size_t n = next_portion_;
        if (n >= list.size()) return answer("F");
        ++next_portion_;
        if (data == "f") return answer("P," + list[n]);
        return answer((n + 1 == list.size() ? "F," : "P,") + list[n]);
    }
    if (data == "F" || data == "N") {
        if (data == "F") next_line_ = 0;
        if (next_line_ >= journal_lines_.size()) return answer("F");
        return answer("P," + journal_lines_[next_line_++]);
    }
    if (data.rfind("E,", 0) == 0) {
        std::string text;
        for (const std::string& line : journal_lines_) text += line + "\r\n";
        if (data.substr(2) != sha1_hex(text)) return refused(kSyntaxError);
        journal_lines_.clear();
        next_portion_ = next_line_ = 0;
        ++journal_erasures_;
        return answer("P");
    }
    return refused(kSyntaxError);
}

}  // namespace korvel::testing
