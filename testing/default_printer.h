#pragma once
// The default behaviour of the simulator: a Harvin-like printer that knows enough commands to
// print a receipt (open, sales, subtotal, payment, close, non-fiscal text), to close the day
// (X and Z reports over the day's sums) and to answer the information reads that enabling an
// OPOS device makes. Every other command gets its status bytes and no data.
#include <array>
#include <cstdint>

#include "testing/printer_simulator.h"

namespace korvel::testing {

class DefaultPrinter {
public:
    Reply reply(const Request& request);
    void set_status(const Status& status) { status_ = status; }

private:
    Reply open_fiscal(const Request&);
    Reply sale(const Request&);
    Reply subtotal(const Request&);
    Reply payment(const Request&);
    Reply close_fiscal(const Request&);
    Reply open_non_fiscal(const Request&);
    Reply close_non_fiscal(const Request&);
    Reply date_time(const Request&);
    Reply diagnostic(const Request&);
    Reply journal(const Request&);
    Reply day_totals(const Request&);
    Reply free_records(const Request&);
    Reply daily_report(const Request&);
    Reply receipt_state(const Request&);
    Reply fiscal_settings(const Request&);

    Reply answer(std::string data) const { return Reply::answer(std::move(data), status_); }
    Reply syntax_error() const;
    std::string counters() const;

    struct Handler {
        uint8_t cmd;
        Reply (DefaultPrinter::*answer)(const Request&);
    };
    static const std::array<Handler, 15> handlers_;

    Status status_{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    int all_receipts_ = 344;
    int fiscal_receipts_ = 11;
    std::array<int64_t, 8> tax_group_cents_{};   // sums of the open receipt by tax group A..H
    int sales_ = 0;                              // sales of the open receipt
    int64_t paid_cents_ = 0;
    std::array<int64_t, 8> day_cents_{};         // sums of the day's closed receipts by tax group
    int closures_ = 12;                          // number of the last daily closure
    int free_records_ = 1800;                    // free fiscal-memory records
};

}  // namespace korvel::testing
