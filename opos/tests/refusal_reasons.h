/*
 * Builds fiscal printer calls as deferred functions, puts them in tables with the results they
 * must give, and plays the tables in order against one printer. The steps are not independent:
 * each works on the cashier, day and receipt state left by the ones before, so a row moved or
 * dropped changes what later rows meet. The run must start with the day closed, settles cashier
 * and till first, then takes one receipt to a cancelled part payment and a second to its proper
 * end. The caller supplies two steps whose outcome depends on the device.
 */
#pragma once
// The refusals of the receipt and till calls that a program meets most, each with the reason a
// cashier reads in ErrorString: one table that the tests of every device run through the control
// object, on the printer simulator (the Harvin devices in marlune/tests/bus, the Kenya device in
// kestova/tests). The device key holds the password of operator 1 only.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "testing/receipt_calls.h"

namespace korvel::testing::refusal_reasons {

using receipt_calls::Call;
using receipt_calls::item;
using receipt_calls::total;
using receipt_calls::units;

// With this result the detail is in ResultCodeExtended; the receipt table pairs it with 207
// wherever a method meets a PrinterState that does not take it.
inline constexpr int32_t kExtended = 114;
inline constexpr int32_t kWrongState = 207;

// The lambda copies the two pointers and not the text, so the strings must outlive the Call. The
// literals used in the tables do.
inline Call set_pos_id(const char16_t* pos_id, const char16_t* cashier_id) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(pos_id), com::VARIANT(cashier_id)};
        return p.call("SetPOSID", args);
    };
}

// The same call is refused in PrinterState 2 and 3 and taken in 4, so the state alone decides
// between those steps.
inline Call end_receipt() {
    return [](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT::boolean(false)};
        return p.call("EndFiscalReceipt", args);
    };
}

inline Call void_receipt() {
    return [](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(u"")};
        return p.call("PrintRecVoid", args);
    };
}

inline Call begin_receipt() {
    return [](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT::boolean(true)};
        return p.call("BeginFiscalReceipt", args);
    };
}

// Gets out of a part-paid receipt, where PrintRecVoid is refused with 207.
inline Call reset_printer() {
    return [](opos::FiscalPrinter& p) { return p.call("ResetPrinter"); };
}

// The two by-reference outputs are locals of the lambda and end with it, so a step can check the
// result codes but not the text read.
inline Call get_data(int32_t item_number) {
    return [=](opos::FiscalPrinter& p) {
        int32_t opt_args = 0;
        com::BSTR text;
        com::VARIANT args[] = {com::VARIANT(item_number), com::VARIANT::by_ref(&opt_args),
                               com::VARIANT::by_ref(&text)};
        return p.call("GetData", args);
    };
}

// One call and what must hold right after it. An extended of 0 is a value to be checked, while an
// absent one skips the check; an empty reason likewise skips ErrorString.
struct Step {
    const char* what;
    Call call;
    int32_t result;
    std::optional<int32_t> extended;  // ResultCodeExtended after it; none: the printer's own code
    std::string reason;  // ErrorString after it; empty: not looked at
};

// Reads the properties straight after the call, before another step can change them. The checks do
// not stop the run, so after one failed step the failures below it may be mere consequences.
inline void run(opos::FiscalPrinter& printer, const Step& step) {
    EXPECT_EQ(step.call(printer), step.result) << step.what;
    if (step.extended) {
        EXPECT_EQ(printer.number("ResultCodeExtended"), *step.extended) << step.what;
    }
    if (!step.reason.empty()) {
        EXPECT_EQ(rtl::utf16_to_utf8(printer.text("ErrorString")), step.reason) << step.what;
    }
}

// Ending of the SetPOSID refusals made while the day is closed. The refusal for an open day goes
// without it.
inline const std::string kNoneSelected =
    "; no cashier and no till are selected now: call SetPOSID again before the next receipt";

// What differs between the devices: GetData 8, and SetPOSID for cashier 2, whose password the
// device key does not hold.
struct DeviceSteps {
    // Played last of the till calls, once cashier 1 is at till 7.
    Step grand_total;
    // Played before the accepted SetPOSID, so the selection that the receipts need is made after
    // it.
    Step cashier_without_password;
};

inline void expect_refusals_say_why(opos::FiscalPrinter& printer, const DeviceSteps& device) {
    // An ASSERT leaves this function but not the test that called it, so a caller's later lines
    // still run.
    ASSERT_EQ(printer.number("DayOpened"), 0) << "the day is closed when the table starts";
    const Step till_calls[] = {
        {"a cashier beyond the printer's", set_pos_id(u"12", u"17"), 106, 0,
         "SetPOSID: CashierID 17 names no cashier; the printer takes cashiers 1 to 16" + kNoneSelected},
        {"cashier 0", set_pos_id(u"12", u"0"), 106, 0,
         "SetPOSID: CashierID 0 names no cashier; the printer takes cashiers 1 to 16" + kNoneSelected},
        {"till 0", set_pos_id(u"0", u"1"), 106, 0,
         "SetPOSID: POSID 0 names no till; the printer takes tills 1 to 99999" + kNoneSelected},
        {"a till beyond the printer's", set_pos_id(u"100000", u"1"), 106, 0,
         "SetPOSID: POSID 100000 names no till; the printer takes tills 1 to 99999" + kNoneSelected},
        device.cashier_without_password,
        {"cashier 1 at till 7", set_pos_id(u"7", u"1"), 0, 0, ""},
        device.grand_total,
    };
    for (const Step& step : till_calls) run(printer, step);

    // Must be set before the first BeginFiscalReceipt below.
    ASSERT_EQ(printer.set_number("FiscalReceiptType", 4), 0);
    // PrinterState goes 1, 2 with the first receipt, then 3, since 4 units paid on a sale of 10
    // leave 6 due. The reset cancels that receipt, the second goes to 2, to 4 when all 10 are
    // paid, and back to 1 at its end. The refused calls in between must leave the state as it was,
    // or the next accepted step would fail.
    const Step receipt[] = {
        {"the receipt begun", begin_receipt(), 0, 0, ""},
        {"a sale", item(units(10), 1000, 0), 0, 0, ""},
        {"an X report during the receipt", [](opos::FiscalPrinter& p) { return p.call("PrintXReport"); }, kExtended,
         kWrongState,
         "PrintXReport is taken in PrinterState 1: the receipt takes items (PrinterState 2); total it with "
         "PrintRecTotal"},
        {"the end while it takes items", end_receipt(), kExtended, kWrongState,
         "EndFiscalReceipt is taken in PrinterState 4: the receipt takes items (PrinterState 2); total it with "
         "PrintRecTotal"},
        {"a cashier once the day is open", set_pos_id(u"7", u"1"), 106, 0,
         "SetPOSID: the day is open (DayOpened is true), and the cashier and till change only between days; close "
         "the day with PrintZReport, then call SetPOSID"},
        {"a part paid by card", total(units(4)), 0, 0, ""},
        {"the end with an amount due", end_receipt(), kExtended, kWrongState,
         "EndFiscalReceipt is taken in PrinterState 4: an amount is still due (PrinterState 3); pay it with "
         "PrintRecTotal, or cancel the part-paid receipt with ResetPrinter"},
        {"the void of the part-paid receipt", void_receipt(), kExtended, kWrongState,
         "PrintRecVoid is taken in PrinterState 2: an amount is still due (PrinterState 3); pay it with "
         "PrintRecTotal, or cancel the part-paid receipt with ResetPrinter"},
        {"the reset that cancels it", reset_printer(), 0, 0, ""},
        {"the next receipt begun", begin_receipt(), 0, 0, ""},
        {"its sale", item(units(10), 1000, 0), 0, 0, ""},
        {"paid in full", total(units(10)), 0, 0, ""},
        {"the void of the paid receipt", void_receipt(), kExtended, kWrongState,
         "PrintRecVoid is taken in PrinterState 2: the receipt is paid (PrinterState 4); end it with "
         "EndFiscalReceipt"},
        {"its end", end_receipt(), 0, 0, ""},
    };
    for (const Step& step : receipt) run(printer, step);
    // The last EndFiscalReceipt must leave the printer ready for another receipt.
    EXPECT_EQ(printer.number("PrinterState"), 1);
}

}  // namespace korvel::testing::refusal_reasons
