#pragma once
// The sale and payment records of the legacy drivers. Texts are 8-bit (the caller has prepared
// them for the printer); characters are UTF-16.
#include <cstdint>
#include <string>

namespace korvel::legacy {

struct TSellInfo {
    std::string Line1;
    std::string Line2;   // left out of the data field when empty
    char16_t TaxCode = u'A';
    char16_t Sign = u'+';
    double Price = 0;
    double Perc = 0;     // percent; in the _ABS methods an absolute sum
};

struct TSellInfo2 {
    std::string Line1;
    std::string Line2;
    char16_t TaxCode = u'A';
    char16_t Sign = u'+';
    double Price = 0;
    double Quantity = 0;
    double Perc = 0;
};

struct TSellInfo3 {
    std::string Line1;
    std::string Line2;
    uint8_t Dept = 0;
    char16_t Sign = u'+';
    double Price = 0;
    double Quantity = 0;
    double Perc = 0;
};

struct TTotalInfo {
    std::string Line1;
    std::string Line2;
    char16_t PaidMode = u'P';
    char16_t Sign = u'+';
    char16_t PaidCode = 0;   // the Kenya driver returns the payment's result letter here
    double Amount = 0;
};

}  // namespace korvel::legacy
