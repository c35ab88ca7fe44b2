#pragma once
// The one check that both fiscal-printer service objects run on every argument of a sale, before
// anything goes to the printer: amounts by sign and range against the device's record, the
// quantity, a unit price derived from a line's price, the tax group (VatInfo), the adjustment
// type, an adjustment void, and a receipt that this program did not begin. A refusal is its
// reason in words; the caller answers 106 with it.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "opos/device_models.h"

namespace korvel::opos {

using Refusal = std::optional<std::string>;

// The arguments of PrintRecItem and PrintRecItemVoid.
struct ItemArguments {
    std::u16string_view description;
    int64_t price;
    int32_t quantity;
    int32_t vat_info;
    int64_t unit_price;
    std::u16string_view unit_name;
};

// The arguments of PrintRecVoidItem.
struct VoidItemArguments {
    std::u16string_view description;
    int64_t amount;
    int32_t quantity;
    int32_t adjustment_type;  // 0: none
    int64_t adjustment;
    int32_t vat_info;
};

// The arguments of PrintRecItemAdjustment(Void) (whose VatInfo no printer uses) and
// PrintRecSubtotalAdjustment.
struct AdjustmentArguments {
    int32_t type;
    std::u16string_view description;
    int64_t amount;
};

// A line as the printer is to book it.
struct SaleLine {
    int64_t unit_price = 0;  // ten-thousandths
    int32_t quantity = 0;    // thousandths, never 0
};

class SaleRule {
public:
    // `decimals`: how many decimals of an amount the printer keeps (AmountDecimalPlaces).
    SaleRule(const DeviceModel& device, int32_t decimals);

    // A line of PrintRecItem or PrintRecItemVoid. Quantity 0 is one piece; with UnitPrice 0 the
    // unit price is derived from Price, and the line is refused unless the unit price the printer
    // keeps, times the quantity, books Price exactly.
    Refusal item(std::string_view method, const ItemArguments& call, SaleLine& line) const;
    // A line of PrintRecVoidItem: Amount is its unit price; its adjustment, when it has one.
    Refusal voided_item(const VoidItemArguments& call, SaleLine& line) const;
    // `what` names the value in the reason ("PrintRecTotal: the payment").
    Refusal amount(AmountKind kind, std::string_view what, int64_t value) const;
    // An adjustment: a type that a command of the device takes, and its amount.
    Refusal adjustment(std::string_view method, int32_t adjustment_type, int64_t amount) const;
    // A tax group of the device.
    Refusal vat_info(std::string_view method, int32_t vat_info) const;
    // PrintRecRefund's amount and tax group.
    Refusal refund(int64_t amount, int32_t vat_info) const;
    // Totalling or ending the receipt would lose an adjustment that waits for the next item sold
    // or the next subtotal.
    static Refusal pending_adjustment(std::string_view method, bool item_pending, bool subtotal_pending);

    const DeviceModel& device() const { return device_; }
    // A void of an item adjustment that is not the one pending.
    static std::string nothing_to_void(std::string_view method, int32_t adjustment_type, int64_t amount);

    // A call that books or prints into the fiscal receipt open on the printer while this program
    // did not begin it (left open by an earlier program, found when the device was enabled).
    static Refusal foreign_receipt(std::string_view method, int32_t printer_state, bool begun_here);
    // A receipt call in a PrinterState that it is not taken in (not one of `states`): why, and
    // what brings the receipt there.
    static Refusal wrong_state(std::string_view method, int32_t printer_state, std::initializer_list<int32_t> states,
                               bool begun_here);
    // Why BeginFiscalReceipt cannot begin a receipt in this PrinterState (other than 1).
    static std::string cannot_begin(int32_t printer_state, bool begun_here);

private:
    std::string amount_text(int64_t value) const;
    std::string device_text() const;

    const DeviceModel& device_;
    int64_t step_;  // the smallest amount the printer keeps, in ten-thousandths
};

}  // namespace korvel::opos
