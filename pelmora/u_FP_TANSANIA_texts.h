#pragma once
// The texts of the Tanzania driver, written in UTF-8: the 48 status bits (English only, the text
// of both languages), the bits that fail a command in the order they are examined, and the texts
// of the result codes.
#include <array>
#include <cstdint>
#include <span>

namespace korvel::pelmora {

struct ResultTexts {
    const char* english;
    const char* bulgarian;
};

// Entry 8 * byte + bit.
const std::array<const char*, 48>& tanzania_status_texts();
// The entries that fail a command, in the order Check_Status examines them.
std::span<const int> tanzania_error_bits();

// The texts of a result code; codes without their own texts (0 among them) give "Unknown error.".
ResultTexts tanzania_result_texts(int32_t code);
// A failed exchange (-4, -5): the lead, then the heading of the failing status bits or, when no
// bit failed, the request to check the link.
bool is_exchange_failure(int32_t code);
ResultTexts exchange_failure_lead();
ResultTexts exchange_failure_heading();
ResultTexts exchange_failure_check_link();

}  // namespace korvel::pelmora
