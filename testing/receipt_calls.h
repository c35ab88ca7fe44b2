#pragma once
// Calls of a fiscal receipt as values, for tables of amounts a device takes or refuses, and the
// check that a refused call answers 106 with its own reason and puts nothing on the line.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"
#include "platform/rtl/codepage.h"
#include "platform/opos/fiscal_printer.h"
#include "testing/printer_simulator.h"

namespace korvel::testing::receipt_calls {

inline constexpr int32_t OPOS_E_ILLEGAL = 106;
inline constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kLeast = std::numeric_limits<int64_t>::min();

// OPOS currency from whole units and hundredths.
constexpr int64_t units(int64_t whole, int64_t hundredths = 0) { return whole * 10000 + hundredths * 100; }

using Call = std::function<int32_t(opos::FiscalPrinter&)>;

inline com::VARIANT currency(int64_t ten_thousandths) { return com::VARIANT::currency({ten_thousandths}); }

inline Call item(int64_t price, int32_t quantity, int64_t unit_price, const char* method = "PrintRecItem") {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(u"T"), currency(price), com::VARIANT(quantity), com::VARIANT(1),
                               currency(unit_price), com::VARIANT(u"")};
        return p.call(method, args);
    };
}

// One piece of `text` at `price` booked to tax group `vat_info`.
inline Call sale_of(const char16_t* text, int64_t price, int32_t vat_info = 1, const char* method = "PrintRecItem") {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(text), currency(price), com::VARIANT(1000), com::VARIANT(vat_info),
                               currency(0), com::VARIANT(u"")};
        return p.call(method, args);
    };
}

inline Call void_item(int64_t amount, int32_t quantity, int32_t vat_info = 1, int32_t adjustment_type = 0,
                      int64_t adjustment = 0) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(u"T"), currency(amount),     com::VARIANT(quantity),
                               com::VARIANT(adjustment_type), currency(adjustment), com::VARIANT(vat_info)};
        return p.call("PrintRecVoidItem", args);
    };
}

inline Call item_adjustment(int32_t type, int64_t amount) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(type), com::VARIANT(u""), currency(amount), com::VARIANT(1)};
        return p.call("PrintRecItemAdjustment", args);
    };
}

inline Call item_adjustment_void(int32_t type, int64_t amount) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(type), com::VARIANT(u""), currency(amount), com::VARIANT(1)};
        return p.call("PrintRecItemAdjustmentVoid", args);
    };
}

inline Call subtotal_adjustment(int32_t type, int64_t amount) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(type), com::VARIANT(u""), currency(amount)};
        return p.call("PrintRecSubtotalAdjustment", args);
    };
}

inline Call refund(int64_t amount, int32_t vat_info = 1) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(u"T"), currency(amount), com::VARIANT(vat_info)};
        return p.call("PrintRecRefund", args);
    };
}

inline Call total(int64_t payment) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {currency(0), currency(payment), com::VARIANT(u"P")};
        return p.call("PrintRecTotal", args);
    };
}

inline Call subtotal() {
    return [](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {currency(0)};
        return p.call("PrintRecSubtotal", args);
    };
}

inline Call cash(int64_t amount) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {currency(amount)};
        return p.call("PrintRecCash", args);
    };
}

struct Refused {
    const char* what;
    Call call;
};

// Each call answers 106 with its own reason, and nothing reaches the printer.
template <class Cases>
void expect_refused(opos::FiscalPrinter& printer, PrinterSimulator& simulator, const Cases& cases) {
    for (const Refused& c : cases) {
        const std::u16string before = printer.text("ErrorString");
        simulator.clear_requests();
        EXPECT_EQ(c.call(printer), OPOS_E_ILLEGAL) << c.what;
        EXPECT_EQ(printer.number("ResultCode"), OPOS_E_ILLEGAL) << c.what;
        EXPECT_NE(printer.text("ErrorString"), before) << c.what << ": its own reason";
        EXPECT_TRUE(simulator.requests().empty()) << c.what << ": " << simulator.requests().size() << " frames";
    }
}

inline void expect_refused(opos::FiscalPrinter& printer, PrinterSimulator& simulator,
                           std::initializer_list<Refused> cases) {
    expect_refused<std::initializer_list<Refused>>(printer, simulator, cases);
}

// What each device's commands take at most, written from the printers' fields: the one table both
// service objects' amount tests run over their devices.
struct DeviceAmounts {
    std::string_view device;
    int64_t price;       // a unit price sold or voided
    int64_t payment;
    int64_t adjustment;  // an amount discount or surcharge, of an item or the subtotal
    int64_t refund;      // at least 0.01
    std::optional<int64_t> percentage;  // none: the device holds any percentage within 0 to 99
    std::optional<int32_t> quantity;    // none: any 32-bit quantity can be written
};

inline constexpr DeviceAmounts kDeviceAmounts[] = {
    {"KorvelHarvinKL_BGR", units(99999999), units(999999999), units(99999999), units(99999999), units(99), {}},
    {"KorvelHarvin_TZA", units(99999999), units(999999999), units(99999999), units(99999999), units(99), {}},
    {"KorvelHarvin_ZWE", units(99999999), units(999999999), units(99999999), units(99999999), units(99), {}},
    {"KorvelOmbrel_KEN", units(999999, 99), units(9999999, 99), units(999999, 99), units(999999, 99), {}, 99999999},
};

inline const DeviceAmounts& device_amounts(std::string_view device) {
    for (const DeviceAmounts& d : kDeviceAmounts)
        if (d.device == device) return d;
    ADD_FAILURE() << "no amounts for " << device;
    return kDeviceAmounts[0];
}

inline constexpr int32_t kAmountDiscount = 1, kAmountSurcharge = 2, kPercentageDiscount = 3;

// Calls of a sales receipt, after one item sold, that the device refuses before anything is sent:
// amounts beyond its ends, negative amounts and quantities, a line price that no unit price the
// printer keeps books exactly, and an adjustment void with nothing pending.
inline std::vector<Refused> beyond_the_device(const DeviceAmounts& d) {
    const int64_t cent = units(0, 1);
    std::vector<Refused> cases{
        {"the largest price", item(kMost, 1000, 0)},
        {"the smallest price", item(kLeast, 1000, 0)},
        {"a negative price", item(-1, 1000, 0)},
        {"a unit price one ten-thousandth above the most", item(0, 1000, d.price + 1)},
        {"a price of one piece a cent above the most", item(d.price + cent, 1000, 0)},
        {"the largest unit price", item(0, 1000, kMost)},
        {"a price whose unit price is above the most", item(d.price, 999, 0)},
        {"a negative quantity", item(units(1), -1000, 0)},
        {"10.00 for 3 pieces, which books 9.99", item(units(10), 3000, 0)},
        {"1.20 for 100 pieces, which books nothing", item(units(1, 20), 100000, 0)},
        {"a negative quantity with a unit price", item(0, -1000, units(1))},
        {"a void of the smallest price", item(kLeast, 1000, 0, "PrintRecItemVoid")},
        {"a void above the most", item(0, 1000, d.price + 1, "PrintRecItemVoid")},
        {"a void of 10.00 for 3 pieces", item(units(10), 3000, 0, "PrintRecItemVoid")},
        {"a void of a negative quantity", item(0, -1000, units(1), "PrintRecItemVoid")},
        {"a void item of the smallest amount", void_item(kLeast, 1000)},
        {"a void item of a negative amount", void_item(-units(1), 1000)},
        {"a void item of a negative quantity, which would book a sale", void_item(units(1), -1000)},
        {"an amount discount of -1.00", item_adjustment(kAmountDiscount, -units(1))},
        {"the smallest amount discount", item_adjustment(kAmountDiscount, kLeast)},
        {"an amount discount a cent above the most", item_adjustment(kAmountDiscount, d.adjustment + cent)},
        {"a subtotal discount of -1.00", subtotal_adjustment(kAmountDiscount, -units(1))},
        {"a subtotal discount a cent above the most", subtotal_adjustment(kAmountDiscount, d.adjustment + cent)},
        {"an amount surcharge a cent above the most", item_adjustment(kAmountSurcharge, d.adjustment + cent)},
        {"a void of a discount that is not pending", item_adjustment_void(kAmountDiscount, units(1))},
        {"a void of a percentage that is not pending", item_adjustment_void(kPercentageDiscount, units(10))},
        {"a refund of -1.00", refund(-units(1))},
        {"a refund of nothing", refund(0)},
        {"the smallest refund", refund(kLeast)},
        {"a refund a cent above the most", refund(d.refund + cent)},
        {"a negative payment", total(-1)},
        {"a payment a cent above the most", total(d.payment + cent)},
        {"the largest payment", total(kMost)},
    };
    if (d.percentage) {
        cases.push_back({"a percentage above the most", item_adjustment(kPercentageDiscount, *d.percentage + 1)});
        cases.push_back({"a negative percentage", item_adjustment(kPercentageDiscount, -1)});
        cases.push_back(
            {"a subtotal percentage above the most", subtotal_adjustment(kPercentageDiscount, *d.percentage + 1)});
    }
    if (d.quantity) cases.push_back({"a quantity above the most", item(0, *d.quantity + 1, units(1))});
    return cases;
}

inline constexpr int32_t kCouponAmountDiscount = 5, kCouponPercentageDiscount = 6;

// Calls whose VatInfo names no tax group of a device with `tax_groups` groups, or whose adjustment
// type is a coupon or no adjustment at all: no printer of these devices books them.
inline std::vector<Refused> groups_and_types_beyond_the_device(int32_t tax_groups) {
    const int32_t beyond = tax_groups + 1;
    return {
        {"a sale in tax group 0", sale_of(u"T", units(1), 0)},
        {"a sale in the group after the last", sale_of(u"T", units(1), beyond)},
        {"a sale in a negative tax group", sale_of(u"T", units(1), -1)},
        {"a sale in the largest tax group", sale_of(u"T", units(1), std::numeric_limits<int32_t>::max())},
        {"a void of a sale in tax group 0", sale_of(u"T", units(1), 0, "PrintRecItemVoid")},
        {"a void of a sale in the group after the last", sale_of(u"T", units(1), beyond, "PrintRecItemVoid")},
        {"a void item in tax group 0", void_item(units(1), 1000, 0)},
        {"a void item in the group after the last", void_item(units(1), 1000, beyond)},
        {"a refund in tax group 0", refund(units(1), 0)},
        {"a refund in the group after the last", refund(units(1), beyond)},
        {"a coupon amount discount", item_adjustment(kCouponAmountDiscount, units(1))},
        {"a coupon percentage discount", item_adjustment(kCouponPercentageDiscount, units(10))},
        {"an item adjustment of type 0", item_adjustment(0, units(1))},
        {"an item adjustment of type 7", item_adjustment(7, units(1))},
        {"an item adjustment of a negative type", item_adjustment(-1, units(1))},
        {"a void of a coupon amount discount", item_adjustment_void(kCouponAmountDiscount, units(1))},
        {"a void of a coupon percentage discount", item_adjustment_void(kCouponPercentageDiscount, units(10))},
        {"a subtotal coupon amount discount", subtotal_adjustment(kCouponAmountDiscount, units(1))},
        {"a subtotal coupon percentage discount", subtotal_adjustment(kCouponPercentageDiscount, units(10))},
        {"a subtotal adjustment of type 7", subtotal_adjustment(7, units(1))},
        {"a void item with a coupon amount discount", void_item(units(1), 1000, 1, kCouponAmountDiscount, units(0, 50))},
        {"a void item with a coupon percentage discount",
         void_item(units(1), 1000, 1, kCouponPercentageDiscount, units(10))},
    };
}

// The data of the frames of command `cmd` since the last clear.
inline std::vector<std::string> sent(const PrinterSimulator& simulator, uint8_t cmd) {
    std::vector<std::string> found;
    for (const auto& r : simulator.requests())
        if (r.cmd == cmd) found.push_back(r.data);
    return found;
}

// An item adjustment void takes back the pending 10 % discount of its type and amount and sends
// nothing; a void of another one, or a second void, is refused; the next two sales, of 2.00 and
// 3.00, go out as `plain_sales` with no discount.
inline void expect_adjustment_void_gives_none(opos::FiscalPrinter& printer, PrinterSimulator& simulator,
                                              const std::vector<std::string>& plain_sales) {
    ASSERT_EQ(item_adjustment(kPercentageDiscount, units(10))(printer), 0);
    expect_refused(printer, simulator,
                   {{"a void of another percentage", item_adjustment_void(kPercentageDiscount, units(5))},
                    {"a void of another type", item_adjustment_void(kAmountDiscount, units(10))}});
    simulator.clear_requests();
    EXPECT_EQ(item_adjustment_void(kPercentageDiscount, units(10))(printer), 0);
    EXPECT_TRUE(simulator.requests().empty());
    expect_refused(printer, simulator,
                   {{"a second void", item_adjustment_void(kPercentageDiscount, units(10))}});
    EXPECT_EQ(item(units(2), 1000, 0)(printer), 0);
    EXPECT_EQ(item(units(3), 1000, 0)(printer), 0);
    EXPECT_EQ(sent(simulator, 49), plain_sales) << "no discount on either item";
}

// In a sales receipt begun without its header, so that the printer's receipt is not open yet: a
// call beyond the device's tax groups or adjustment types is refused with its reason and sends
// nothing, not even the receipt's opening; nothing refused is kept, so the first sale of 2.00
// opens the receipt and goes out as `plain_sale`.
inline void expect_groups_and_types_refused_before_the_receipt_opens(opos::FiscalPrinter& printer,
                                                                     PrinterSimulator& simulator, int32_t tax_groups,
                                                                     const std::string& plain_sale) {
    expect_refused(printer, simulator, groups_and_types_beyond_the_device(tax_groups));
    simulator.clear_requests();
    EXPECT_EQ(sale_of(u"T", units(2), 1)(printer), 0);
    EXPECT_EQ(sent(simulator, 48).size(), 1u) << "the first sale opens the receipt";
    EXPECT_EQ(sent(simulator, 49), std::vector<std::string>{plain_sale}) << "no adjustment kept for it";
    EXPECT_TRUE(sent(simulator, 54).empty());
}

// An item adjustment with its text, given and then left by PrintRecVoid, and again by ResetPrinter,
// is gone with its receipt: the next receipt's sale of "Jam" at 2.00 goes out as `jam` with no
// adjustment and no text after it.
inline void expect_an_ended_receipt_leaves_no_adjustment(opos::FiscalPrinter& printer, PrinterSimulator& simulator,
                                                         const std::string& jam) {
    const auto begin = [&] {
        com::VARIANT header[] = {com::VARIANT::boolean(true)};
        ASSERT_EQ(printer.call("BeginFiscalReceipt", header), 0);
    };
    const auto give_ten_percent = [&] {
        com::VARIANT args[] = {com::VARIANT(kPercentageDiscount), com::VARIANT(u"Ten"), currency(units(10)),
                               com::VARIANT(1)};
        ASSERT_EQ(printer.call("PrintRecItemAdjustment", args), 0);
    };
    const auto expect_plain_jam = [&](const char* after) {
        simulator.clear_requests();
        EXPECT_EQ(sale_of(u"Jam", units(2))(printer), 0) << after;
        EXPECT_EQ(sent(simulator, 49), std::vector<std::string>{jam}) << after;
        EXPECT_TRUE(sent(simulator, 54).empty()) << after << ": no adjustment text";
        com::VARIANT description[] = {com::VARIANT(u"")};
        EXPECT_EQ(printer.call("PrintRecVoid", description), 0);
    };
    begin();
    give_ten_percent();
    com::VARIANT description[] = {com::VARIANT(u"")};
    ASSERT_EQ(printer.call("PrintRecVoid", description), 0);
    begin();
    expect_plain_jam("after PrintRecVoid");

    begin();
    give_ten_percent();
    ASSERT_EQ(printer.call("ResetPrinter"), 0);
    begin();
    expect_plain_jam("after ResetPrinter");
}

// A program enabled on a printer whose fiscal receipt an earlier program left open is told so,
// sells nothing into it, and ends it with PrintRecVoid, which leaves the printer idle.
inline void expect_left_open_receipt_is_refused_then_voided(opos::FiscalPrinter& next, PrinterSimulator& simulator) {
    constexpr int32_t kMonitor = 1, kFiscalReceipt = 2, kExtended = 114, kWrongState = 207;
    EXPECT_EQ(next.number("PrinterState"), kFiscalReceipt);
    simulator.clear_requests();
    com::VARIANT header[] = {com::VARIANT::boolean(true)};
    EXPECT_EQ(next.call("BeginFiscalReceipt", header), kExtended);
    EXPECT_EQ(next.number("ResultCodeExtended"), kWrongState);
    const std::string why = rtl::utf16_to_utf8(next.text("ErrorString"));
    EXPECT_NE(why.find("left open by an earlier program"), std::string::npos) << why;
    EXPECT_NE(why.find("PrintRecVoid"), std::string::npos) << why;
    expect_refused(next, simulator, {{"a sale into it", item(units(1, 20), 1000, 0)}, {"a payment", total(units(5))}});
    EXPECT_TRUE(sent(simulator, 48).empty());

    com::VARIANT description[] = {com::VARIANT(u"")};
    EXPECT_EQ(next.call("PrintRecVoid", description), 0);
    EXPECT_EQ(sent(simulator, 60).size(), 1u);
    EXPECT_EQ(next.number("PrinterState"), kMonitor);
}

}  // namespace korvel::testing::receipt_calls
