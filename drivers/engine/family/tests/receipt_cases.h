#pragma once
// What the receipt cases of a model take from its limits; the defaults are the family's.
#include <cstddef>

namespace korvel::engine::family::test {

struct ReceiptCases {
    size_t fiscal_text = 46;           // bytes of a fiscal text line (command 54)
    bool currency_payment = true;      // the paid amount is a Currency of any sign, not a real from 0 up
    bool empty_payment_lines = true;   // both text lines of a payment may be left empty
};

template <class M>
inline constexpr ReceiptCases kReceiptCases{};

}  // namespace korvel::engine::family::test
