#pragma once
// What the simulated printer booked of each fiscal receipt: its sales and corrections, its
// payments and how it ended. Tests of a damaged line set it against what the till was told.
#include <cstdint>
#include <string>
#include <vector>

namespace korvel::testing {

// A sale (49, 52) or a correction (55) as booked: the command, its data field and the amount it
// added to the receipt (a correction's is negative).
struct BookedLine {
    uint8_t cmd = 0;
    std::string data;
    int64_t cents = 0;
};

// A payment (53) as booked: the payment type letter and the amount tendered.
struct BookedPayment {
    char type = 'P';
    int64_t cents = 0;
};

struct BookedReceipt {
    enum class End : uint8_t { Open, Closed, Cancelled };
    int number = 0;              // the printer's count of fiscal receipts, this one included
    bool invoice = false;
    std::vector<BookedLine> lines;
    std::vector<BookedPayment> payments;
    int64_t total_cents = 0;     // the receipt's sum, adjustments included, as it stands or ended
    End end = End::Open;

    int64_t paid_cents() const {
        int64_t paid = 0;
        for (const BookedPayment& payment : payments) paid += payment.cents;
        return paid;
    }
};

}  // namespace korvel::testing
