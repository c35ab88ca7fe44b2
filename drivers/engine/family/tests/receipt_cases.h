#pragma once
// What the receipt cases of a model take from its limits; the defaults are the family's.
#include <cstddef>

namespace korvel::engine::family::test {

// The form of the invoice client's record (command 57).
enum class ClientRecord {
    seven_texts,         // seven texts, the second address after a line feed; only the number is cut
    six_limited_fields,  // six fields without a second address, each of them limited and cut
};

struct ReceiptCases {
    size_t fiscal_text = 46;           // bytes of a fiscal text line (command 54)
    bool currency_payment = true;      // the paid amount is a Currency of any sign, not a real from 0 up
    bool empty_payment_lines = true;   // both text lines of a payment may be left empty
    bool opening_password_is_text = false;  // CMD_48_0_0 takes a password of up to 8 bytes, not a number
    ClientRecord client_record = ClientRecord::seven_texts;
};

}  // namespace korvel::engine::family::test
