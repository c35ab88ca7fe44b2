/*
 * Judges the arguments and the PrinterState of a sale call, and puts the reason into words when
 * the call cannot be taken. A check answers an empty optional to let the call go on, or a finished
 * sentence for the caller to report. Amounts travel as whole ten-thousandths and quantities as
 * whole thousandths; decimals appear only in the texts. Amount ranges are all tested in
 * SaleRule::amount, while item and voided_item also fill the SaleLine to be booked, which counts
 * only when no refusal came back. The static functions need no device record and work from what
 * the caller passes in.
 */
#include "opos/sale_rule.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "platform/opos/result_codes.h"
#include "platform/rtl/codepage.h"

namespace korvel::opos {

namespace {

// Quantities count in thousandths: 1000 is one piece, 1500 is one and a half.
constexpr int32_t kOnePiece = 1000;
constexpr int32_t kNoAdjustment = 0;
// Amounts count in ten-thousandths: 12.50 is 125000.
constexpr int kOposDecimals = 4;

// value / 10^decimals as text with that many decimals.
std::string fixed_text(int64_t value, int decimals) {
    const bool negative = value < 0;
    // Negating after the cast to unsigned keeps the lowest int64_t value defined; -value would
    // overflow there.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Zeros are put in front until one digit is left for the place before the point: 5 with 4
    // decimals becomes 00005 and then 0.0005.
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, 1, '.');
    return negative ? "-" + digits : digits;
}

// A percentage is scaled like an amount, so 50000 reads "5.0000 %".
std::string value_text(AmountKind kind, int64_t value) {
    if (kind == AmountKind::Quantity) return fixed_text(value, 3);
    if (kind == AmountKind::Percentage) return fixed_text(value, 4) + " %";
    return fixed_text(value, 4);
}

// n / d rounded to the nearest whole number, halves away from zero; d > 0.
__int128 rounded_quotient(__int128 n, __int128 d) {
    // Division cuts toward zero and the remainder takes the sign of n, so its size is compared and
    // the step goes away from zero: -5 / 2 gives q = -2 and r = -1, twice is 2, and the answer is
    // -3.
    const __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    if (twice >= d) return n < 0 ? q - 1 : q + 1;
    return q;
}

// A plain cast of a value that does not fit could turn it into an ordinary-looking amount; the
// nearest limit keeps its sign and stays huge.
int64_t clamped(__int128 value) {
    return static_cast<int64_t>(std::clamp<__int128>(value, std::numeric_limits<int64_t>::min(),
                                                      std::numeric_limits<int64_t>::max()));
}

std::string pieces_text(int32_t quantity) {
    if (quantity % kOnePiece == 0) return std::to_string(quantity / kOnePiece) + " pieces";
    return fixed_text(quantity, 3) + " pieces";
}

// State 2 takes items, 3 still has an amount due and 4 is paid; an open non-fiscal receipt (9)
// does not count.
bool in_receipt(int32_t printer_state) { return printer_state >= 2 && printer_state <= 4; }

// A clause without the method's name, which the callers put in front, so that the same receipt
// brings the same advice whichever call meets it.
std::string how_to_end_foreign(int32_t printer_state) {
    return "a fiscal receipt left open by an earlier program is open on the printer (PrinterState " +
           std::to_string(printer_state) +
           "); end it with PrintRecVoid (in PrinterState 2) or ResetPrinter, then call BeginFiscalReceipt";
}

}  // namespace

// step_ becomes 10^(4 - decimals): 2 decimals give 100, 4 give 1. The clamp keeps it between 1 and
// 10000 for any input, so dividing by it is always defined. The device is held by reference and
// must outlive the rule.
SaleRule::SaleRule(const DeviceModel& device, int32_t decimals) : device_(device), step_(1) {
    for (int i = std::clamp(decimals, 0, kOposDecimals); i < kOposDecimals; ++i) step_ *= 10;
}

std::string SaleRule::amount_text(int64_t value) const {
    // An amount finer than the printer keeps is shown in full, so that the reason does not hide
    // the part that does not fit: with step 100, 125050 reads 12.5050 but 125000 reads 12.50.
    if (value % step_ != 0) return fixed_text(value, kOposDecimals);
    int decimals = kOposDecimals;
    for (int64_t s = step_; s > 1; s /= 10) --decimals;
    return fixed_text(value / step_, decimals);
}

Refusal SaleRule::amount(AmountKind kind, std::string_view what, int64_t value) const {
    // Both limits belong to the range, so the least and the most themselves pass.
    const AmountRange& range = device_.limits.of(kind);
    if (value >= range.least && value <= range.most) return std::nullopt;
    const std::string device = device_text();
    std::string reason = std::string(what) + " " + value_text(kind, value);
    // Only a range without negative values gets this wording; where negatives are allowed, a value
    // too low falls through to the text that names the least.
    if (value < 0 && range.least >= 0) {
        reason += " is negative, which " + device + " does not take";
        if (kind == AmountKind::Quantity) reason += "; a line is voided with PrintRecItemVoid and its own quantity";
        return reason;
    }
    if (value < range.least)
        return reason + " is below " + value_text(kind, range.least) + ", the least " + device + " takes";
    return reason + " is above " + value_text(kind, range.most) + ", the most " + device + " takes";
}

std::string SaleRule::device_text() const { return rtl::utf16_to_utf8(device_.device_name); }

Refusal SaleRule::item(std::string_view method, const ItemArguments& call, SaleLine& line) const {
    const std::string name(method);
    if (auto refused = vat_info(method, call.vat_info)) return refused;
    // The quantity is tested as given, before 0 is replaced, so 0 passes only where the device's
    // range includes it.
    if (auto refused = amount(AmountKind::Quantity, name + ": the quantity", call.quantity)) return refused;
    // Besides giving 0 its meaning, this keeps the divisor below from being 0.
    line.quantity = call.quantity == 0 ? kOnePiece : call.quantity;
    // No division is needed here: a given UnitPrice wins and Price is not looked at, and for one
    // piece Price is the unit price already.
    if (call.unit_price != 0 || line.quantity == kOnePiece) {
        line.unit_price = call.unit_price != 0 ? call.unit_price : call.price;
        return amount(AmountKind::Price, name + ": the unit price", line.unit_price);
    }
    // The unit price the printer keeps (a whole number of its smallest amount) nearest to
    // Price / quantity, and the line that it books, rounded as the printer rounds it.
    const __int128 per_piece = __int128{call.price} * kOnePiece;
    // With step 100, a Price of 5.00 (50000) for 1.5 pieces gives 50000000 / 150000 = 333.33,
    // rounded to 333, so unit is 33300, or 3.33. The 128-bit products leave room for any int64_t
    // Price.
    const __int128 unit = rounded_quotient(per_piece, __int128{line.quantity} * step_) * step_;
    // Multiplies back as the printer would: 33300 * 1500 / 100000 = 499.5 rounds to 500, so 5.00
    // is booked and the line passes. For 10.00 and 3 pieces the unit is also 3.33, but 9.99 is
    // booked and the line is refused.
    const __int128 booked = rounded_quotient(unit * line.quantity, __int128{kOnePiece} * step_) * step_;
    line.unit_price = clamped(unit);
    // The derived price can leave the device's range although the quantity was fine, so it is
    // tested like a given one.
    if (auto refused = amount(AmountKind::Price, name + ": the unit price", line.unit_price)) return refused;
    if (booked == call.price) return std::nullopt;
    return name + ": " + amount_text(call.price) + " for " + pieces_text(line.quantity) +
           " cannot be printed as a unit price (" + amount_text(line.unit_price) + " a piece books " +
           amount_text(clamped(booked)) + "); give UnitPrice, or sell the line as one piece";
}

// Nothing is derived here, so the amount needs no rounding test. The sign stays positive in line;
// SaleSequence::void_item negates it when it books.
Refusal SaleRule::voided_item(const VoidItemArguments& call, SaleLine& line) const {
    constexpr std::string_view kMethod = "PrintRecVoidItem";
    const std::string name(kMethod);
    if (auto refused = vat_info(kMethod, call.vat_info)) return refused;
    if (auto refused = amount(AmountKind::Quantity, name + ": the quantity", call.quantity)) return refused;
    line.quantity = call.quantity == 0 ? kOnePiece : call.quantity;
    line.unit_price = call.amount;
    if (auto refused = amount(AmountKind::Price, name + ": the amount", call.amount)) return refused;
    // Type 0 must leave before adjustment(), which is for real types only; the adjustment amount
    // is then ignored.
    if (call.adjustment_type == kNoAdjustment) return std::nullopt;
    return adjustment(kMethod, call.adjustment_type, call.adjustment);
}

Refusal SaleRule::adjustment(std::string_view method, int32_t adjustment_type, int64_t amount_given) const {
    // The type picks the range, so an amount and a percentage are held to different limits. No
    // kind means that the type itself is refused, and the amount is not looked at.
    const std::optional<AmountKind> kind = adjustment_kind(adjustment_type);
    if (kind) return amount(*kind, std::string(method) + ": the adjustment", amount_given);
    const std::string type = "AdjustmentType " + std::to_string(adjustment_type);
    // Coupon types exist in OPOS, so their reason says that the device lacks them rather than that
    // the number is unknown.
    const bool coupon = adjustment_type == result_codes::FPTR_AT_COUPON_AMOUNT_DISCOUNT ||
                        adjustment_type == result_codes::FPTR_AT_COUPON_PERCENTAGE_DISCOUNT;
    return std::string(method) + ": " + type +
           (coupon ? " is a coupon discount, which " + device_text() + " does not give; it takes "
                   : " names no adjustment; " + device_text() + " takes ") +
           "AdjustmentType 1 to 4 (amount discount, amount surcharge, percentage discount, percentage surcharge)";
}

Refusal SaleRule::vat_info(std::string_view method, int32_t vat_info_given) const {
    // Tax groups count from 1, so VatInfo 0 is refused as well.
    if (vat_info_given >= 1 && vat_info_given <= device_.tax_groups) return std::nullopt;
    return std::string(method) + ": VatInfo " + std::to_string(vat_info_given) + " names no tax group of " +
           device_text() + ", which books to tax groups 1 to " + std::to_string(device_.tax_groups);
}

Refusal SaleRule::refund(int64_t amount_given, int32_t vat_info_given) const {
    if (auto refused = vat_info("PrintRecRefund", vat_info_given)) return refused;
    return amount(AmountKind::Refund, "PrintRecRefund: the amount", amount_given);
}

Refusal SaleRule::pending_adjustment(std::string_view method, bool item_pending, bool subtotal_pending) {
    const std::string name(method);
    // When both are waiting, the item adjustment is named first; the subtotal one comes up on the
    // next try if it is still there.
    if (item_pending)
        return name + ": an item adjustment is waiting for the next item sold and would be lost; "
                      "sell that item first or void the receipt";
    if (subtotal_pending)
        return name + ": a subtotal adjustment is waiting for the next subtotal and would be lost; "
                      "call PrintRecSubtotal first";
    return std::nullopt;
}

std::string SaleRule::nothing_to_void(std::string_view method, int32_t adjustment_type, int64_t amount_given) {
    // A type without a kind still needs a text for its amount, so it is written as a plain
    // adjustment amount with four decimals.
    return std::string(method) + ": no item adjustment of type " + std::to_string(adjustment_type) + " and " +
           value_text(adjustment_kind(adjustment_type).value_or(AmountKind::Adjustment), amount_given) +
           " is pending, so there is none to void; an adjustment is voided before the item it applies to "
           "is sold (after that, void the item with PrintRecItemVoid)";
}

Refusal SaleRule::foreign_receipt(std::string_view method, int32_t printer_state, bool begun_here) {
    // States outside 2 to 4 pass, as no fiscal receipt is open then; whether the method fits such
    // a state is for wrong_state to say.
    if (begun_here || !in_receipt(printer_state)) return std::nullopt;
    return std::string(method) + ": nothing goes into a receipt this program did not begin: " +
           how_to_end_foreign(printer_state);
}

Refusal SaleRule::wrong_state(std::string_view method, int32_t printer_state, std::initializer_list<int32_t> states,
                              bool begun_here) {
    if (std::find(states.begin(), states.end(), printer_state) != states.end()) return std::nullopt;
    std::string taken;
    // Joins the states as a sentence would: 2 and 3 give "2 or 3", and 2, 3 and 4 give "2, 3 or
    // 4".
    for (auto it = states.begin(); it != states.end(); ++it)
        taken += (it == states.begin() ? "" : std::next(it) == states.end() ? " or " : ", ") + std::to_string(*it);
    std::string now;
    // Must come before the branches for states 2 to 4: their advice, such as paying with
    // PrintRecTotal, would be refused for a receipt that this program did not begin.
    if (in_receipt(printer_state) && !begun_here) now = how_to_end_foreign(printer_state);
    else if (printer_state == FPTR_PS_MONITOR)
        now = "no fiscal receipt is open (PrinterState 1); begin one with BeginFiscalReceipt";
    else if (printer_state == FPTR_PS_FISCAL_RECEIPT)
        now = "the receipt takes items (PrinterState 2); total it with PrintRecTotal";
    else if (printer_state == FPTR_PS_FISCAL_RECEIPT_TOTAL)
        now = "an amount is still due (PrinterState 3); pay it with PrintRecTotal, or cancel the part-paid receipt "
              "with ResetPrinter";
    else if (printer_state == FPTR_PS_FISCAL_RECEIPT_ENDING)
        now = "the receipt is paid (PrinterState 4); end it with EndFiscalReceipt";
    else if (printer_state == FPTR_PS_NONFISCAL)
        now = "a non-fiscal receipt is open (PrinterState 9); end it with EndNonFiscal";
    else now = "PrinterState is " + std::to_string(printer_state);
    return std::string(method) + " is taken in PrinterState " + taken + ": " + now;
}

// Does not test for PrinterState 1, so the caller asks only after finding another state; for 1 the
// last text would contradict itself.
std::string SaleRule::cannot_begin(int32_t printer_state, bool begun_here) {
    const std::string state = std::to_string(printer_state);
    if (in_receipt(printer_state) && !begun_here) return "BeginFiscalReceipt: " + how_to_end_foreign(printer_state);
    if (in_receipt(printer_state))
        return "BeginFiscalReceipt: this program's fiscal receipt is still open (PrinterState " + state +
               "); end it with EndFiscalReceipt once paid, or cancel it with PrintRecVoid";
    if (printer_state == FPTR_PS_NONFISCAL)
        return "BeginFiscalReceipt: a non-fiscal receipt is open (PrinterState 9); end it with EndNonFiscal";
    return "BeginFiscalReceipt: a fiscal receipt begins in PrinterState 1, and PrinterState is " + state +
           "; ResetPrinter brings the printer back to 1";
}

}  // namespace korvel::opos
