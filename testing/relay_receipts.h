#pragma once
// Whole receipts rung up through a damaged line: for each receipt, what the till was told (the
// result of every call) set against what the simulator booked. A till that trusts the results
// must find on the printer exactly the receipt it was told of: every line and payment answered 0
// booked once, nothing answered as a failure booked, the receipt closed or cancelled as told.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "testing/booked_receipt.h"
#include "testing/printer_simulator.h"

namespace korvel::testing {

// One call of the till and what the printer books when it is carried out.
struct TillStep {
    // Adjustment: the receipt's sum moves by `cents` (a subtotal's discount or surcharge).
    // Ending: the receipt is cancelled, or closed when it was paid (a reset).
    enum class Books : uint8_t { Nothing, Opening, Line, Adjustment, Payment, Closing, Cancelling, Ending };
    std::string name;              // for reports: "sale 1.20", "payment 5.00"
    Books books = Books::Nothing;
    int64_t cents = 0;             // of a line or a payment, as the printer books it
    std::function<int()> call;     // the till's call; 0 is success, anything else a failure
};

// The calls of one receipt, and what the till does when one of them fails: the receipt's calls
// stop there and `after_failure` runs (a reset, a cancel), every call of it whatever it answers.
struct ReceiptPlan {
    std::vector<TillStep> steps;
    std::vector<TillStep> after_failure;
};

struct ReceiptRun {
    struct Told {
        std::string step;
        TillStep::Books books = TillStep::Books::Nothing;
        int64_t cents = 0;
        int result = 0;
    };
    std::vector<Told> told;               // every call made, in order, with its result
    // The calls of the run before when its receipt was left open on the printer and goes on
    // here: what the till was told of that receipt.
    std::vector<Told> carried;
    std::vector<BookedReceipt> booked;    // the receipts the printer opened meanwhile

    // What the printer booked otherwise than the till was told; empty when they agree.
    std::vector<std::string> mismatches() const;
    // The same for a caller that does not settle a lost answer (a published automation class):
    // a call told a failure may have been carried out, its answers lost, so it is booked once or
    // not at all; every call told a success is booked exactly once; nothing is booked twice.
    std::vector<std::string> unsettled_mismatches() const;
    // "opening 0, sale 1.20 108, ... | booked: 1 line, 0 payments, open" for messages.
    std::string summary() const;
};

class RelayReceipts {
public:
    explicit RelayReceipts(const PrinterSimulator& simulator) : simulator_(simulator) {}

    // Runs one receipt and records it.
    const ReceiptRun& run(const ReceiptPlan& plan);
    const std::vector<ReceiptRun>& runs() const { return runs_; }
    // Every run's mismatches, each as "receipt n: ...".
    std::vector<std::string> mismatches() const;
    // Every run's unsettled_mismatches(), each as "receipt n: ...".
    std::vector<std::string> unsettled_mismatches() const;
    // One summary line per receipt.
    std::string report() const;

private:
    const PrinterSimulator& simulator_;
    std::vector<ReceiptRun> runs_;
};

}  // namespace korvel::testing
