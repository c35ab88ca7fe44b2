#pragma once
// Calls of a fiscal receipt as values, for tables of amounts a device takes or refuses, and the
// check that a refused call answers 106 with its own reason and puts nothing on the line.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "platform/com/variant.h"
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

inline Call void_item(int64_t amount, int32_t quantity) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(u"T"), currency(amount), com::VARIANT(quantity), com::VARIANT(0),
                               currency(0), com::VARIANT(1)};
        return p.call("PrintRecVoidItem", args);
    };
}

inline Call item_adjustment(int32_t type, int64_t amount) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(type), com::VARIANT(u""), currency(amount), com::VARIANT(1)};
        return p.call("PrintRecItemAdjustment", args);
    };
}

inline Call subtotal_adjustment(int32_t type, int64_t amount) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(type), com::VARIANT(u""), currency(amount)};
        return p.call("PrintRecSubtotalAdjustment", args);
    };
}

inline Call refund(int64_t amount) {
    return [=](opos::FiscalPrinter& p) {
        com::VARIANT args[] = {com::VARIANT(u"T"), currency(amount), com::VARIANT(1)};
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
inline void expect_refused(opos::FiscalPrinter& printer, PrinterSimulator& simulator,
                           std::initializer_list<Refused> cases) {
    for (const Refused& c : cases) {
        const std::u16string before = printer.text("ErrorString");
        simulator.clear_requests();
        EXPECT_EQ(c.call(printer), OPOS_E_ILLEGAL) << c.what;
        EXPECT_EQ(printer.number("ResultCode"), OPOS_E_ILLEGAL) << c.what;
        EXPECT_NE(printer.text("ErrorString"), before) << c.what << ": its own reason";
        EXPECT_TRUE(simulator.requests().empty()) << c.what << ": " << simulator.requests().size() << " frames";
    }
}

// The data of the frames of command `cmd` since the last clear.
inline std::vector<std::string> sent(const PrinterSimulator& simulator, uint8_t cmd) {
    std::vector<std::string> found;
    for (const auto& r : simulator.requests())
        if (r.cmd == cmd) found.push_back(r.data);
    return found;
}

}  // namespace korvel::testing::receipt_calls
