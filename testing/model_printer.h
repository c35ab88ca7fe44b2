#pragma once
// A printer of the template family played from its model record. It knows the record's commands
// and refuses every other one as an invalid command; it keeps the open receipt, the day's sums
// and the closures, and answers in the record's forms. A command the record knows without an
// answer of its own gets the status bytes and no data. Every answer fits one frame: the long
// journal reads come in portions.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testing/amounts.h"
#include "testing/booked_receipt.h"
#include "testing/model_record.h"
#include "testing/printer_simulator.h"

namespace korvel::testing {

class ModelPrinter {
public:
    explicit ModelPrinter(const ModelRecord& model);

    Reply reply(const Request& request);
    void set_status(const Status& status) { status_ = status; }
    // Every fiscal receipt opened since the start, oldest first.
    const std::vector<BookedReceipt>& booked() const { return booked_; }

private:
    using PaymentSums = std::array<int64_t, 8>;   // by payment type P, N, C, D, I, J, K, L

    Reply act(const CommandRow& row, const Request& request);
    Reply open_fiscal(const Request& request);
    Reply sale(const Request& request);
    Reply subtotal(const Request& request);
    Reply payment(const Request& request);
    Reply close_fiscal();
    Reply cancel_fiscal();
    Reply correction(const Request& request);
    Reply receipt_groups() const;
    Reply closures(const Request& request) const;
    Reply open_non_fiscal();
    Reply close_non_fiscal();
    Reply last_closure() const;
    Reply day_totals(const Request& request) const;
    Reply daily_report(const Request& request);
    Reply receipt_state() const;
    Reply service_cash(const Request& request);
    Reply day_payments() const;
    Reply journal(const Request& request);
    Reply next_journal_portion();
    Reply line_journal(const Request& request);
    Reply day_totals_in_cents() const;
    Reply portion_journal(const Request& request);
    Reply document_counters() const;
    Reply payment_name(const CommandRow& row, const Request& request);
    // The compressed portions of the journal (LF between lines; runs of blanks and the byte 0x7F
    // escaped with 0x7F): at most the record's lines each, and no more than one answer carries.
    std::vector<std::string> portions() const;

    Reply answer(std::string data) const { return Reply::answer(std::move(data), status_); }
    Reply refused(uint8_t error_bits) const;
    // Refused as a command that the current fiscal mode does not allow.
    Reply not_allowed() const;
    bool fiscal_receipt_open() const;
    bool any_receipt_open() const;
    int tax_group_of(char letter) const;
    std::string counters() const;
    std::string record_number(int number) const;
    std::string state_amount(int64_t cents) const;
    std::string amount(int64_t cents) const;
    std::string groups(const GroupSums& cents) const;
    std::string receipt_number(int number) const;
    // The receipt counter as the printer's field carries it: past its limit it starts at 1 again.
    int receipt_counter() const;
    // The record of the open fiscal receipt.
    BookedReceipt& booking();

    const ModelRecord& model_;
    Status status_;
    int all_receipts_;
    int fiscal_receipts_;
    int closures_;
    GroupSums receipt_cents_{};       // the open receipt
    int sales_ = 0;
    std::string receipt_lines_;       // the open receipt as it is printed
    std::string printed_journal_;     // the fiscal receipts printed and closed, oldest first
    std::vector<std::string> journal_read_;   // the portions of the journal read under way
    size_t journal_read_next_ = 0;
    std::vector<BookedReceipt> booked_;
    int64_t paid_cents_ = 0;
    PaymentSums receipt_payments_{};
    GroupSums day_cents_{};           // the day's closed receipts
    PaymentSums day_payments_{};
    int64_t service_in_cents_ = 0;    // paid into the drawer since the last closure
    int64_t service_out_cents_ = 0;   // paid out of it
    GroupSums last_closure_cents_{};
    // The daily closures made since the start: number, the day's sums by tax group, fiscal receipts.
    struct Closure {
        int number = 0;
        GroupSums cents{};
        int receipts = 0;
    };
    std::vector<Closure> closures_made_;
    int day_receipts_ = 0;            // fiscal receipts closed since the last closure
    bool invoice_ = false;            // the open fiscal receipt is an invoice
    int invoices_ = 0;                // invoice receipts opened since the start
    std::array<std::optional<std::string>, 4> payment_names_{};   // of the payment types I, J, K and L
    std::string last_closure_date_;
    std::string last_record_time_;
    size_t journal_line_ = 0;         // the next line of the legacy journal's F and N reads
    std::vector<std::string> journal_lines_;   // the portion journal, oldest first
    size_t next_portion_ = 0;
    size_t next_line_ = 0;
    int journal_erasures_ = 0;
};

}  // namespace korvel::testing
