#pragma once
// The receipt an OPOS till rings up on every fiscal-printer device in the damaged-line tests, and
// what the till does after a failure as the headers and README tell a program: after 108 it
// makes the same call again (the service object first reads the printer and answers 0 without
// booking twice when the call was carried out), after any other failure it gives the receipt
// up with ResetPrinter. Each device's test gives the calls as it makes them.
#include <cstdint>
#include <functional>
#include <string>

#include "testing/line_fault_relay.h"
#include "testing/relay_receipts.h"

namespace korvel::testing {

inline constexpr int kOffline = 108;

// The receipt's calls: 1.20 of bread, 10 % off the next item, 2.30 of milk (2.07 after it), 0.27
// off the subtotal, the subtotal, 5.00 paid in cash against 3.00 due, the end. `reset` gives
// the receipt up.
struct OposTill {
    std::function<int()> begin, bread, item_discount, milk, subtotal_discount, subtotal, cash, end, reset;
    // A call that books nothing (GetDate), as a till makes one before it makes a call again.
    std::function<int()> read;
    // The device books the subtotal's discount with the subtotal printed by
    // PrintRecSubtotalAdjustment (true) or holds it for PrintRecSubtotal (false).
    bool discount_with_its_subtotal = false;
};

// Makes `call` again while it answers 108, at most `times` calls in all: a till waits for a
// printer that cannot be reached for a while, as on a line that damages one byte in twenty.
std::function<int()> again_while_offline(std::function<int()> call, int times = 8);

ReceiptPlan opos_receipt_plan(const OposTill& till);

// A call of the receipt that books, by its step's name, and the command of its request.
struct PausedBooking {
    const char* step;
    uint8_t cmd;
};
inline constexpr PausedBooking kPausedBookings[] = {
    {"begin", 48}, {"bread 1.20", 49}, {"milk 2.07", 49}, {"cash 5.00", 53}, {"end", 56}};
// What a step answers when its call was answered at all while the printer held its request.
inline constexpr int kAnsweredWhilePaused = -1000;

// The receipt of opos_receipt_plan in which the call of `booking` meets a printer that pauses
// there: its request waits in the printer's buffer and nothing is answered, so the call and the
// service object's read after it go unanswered (108); then the printer wakes and carries out what
// it holds, and the till does as the header says after 108: it reads (`till.read`, which books
// nothing) and makes the same call again, which answers 0 and books nothing more.
ReceiptPlan paused_receipt_plan(const OposTill& till, LineFaultRelay& relay, const PausedBooking& booking);

// A rate of damage on the line: per byte damaged each way, and per answer frame lost.
struct LineRate {
    const char* name;
    double damaged;
    double lost;
};
inline constexpr LineRate kLineRates[] = {{"Damage0_1pct", 0.001, 0.01}, {"Damage1pct", 0.01, 0.02},
                                          {"Damage5pct", 0.05, 0.05}};

void set_line_rate(LineFaultRelay& relay, const LineRate& rate);

// "receipts 10, faults met 7 (3 damaged, 4 lost frames), mismatches 0" for a test's record.
std::string relay_figures(const LineFaultRelay& relay, const RelayReceipts& receipts);

}  // namespace korvel::testing
