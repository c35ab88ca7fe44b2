#pragma once
// What one model of the template family brings beside its command table: the class name of its
// log lines, the texts of the 48 status bits, the bits that fail a command and the order in
// which they are examined, and the texts of its result codes. All texts are 8-bit, code page 1251.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace korvel::engine {

struct Texts {
    std::string bulgarian;
    std::string english;
};

// Texts of a failed exchange (-4, -5): the lead, then the texts of the failing status bits
// after their heading, or, when no bit failed, the request to check the link.
struct ExchangeFailureTexts {
    Texts lead;
    Texts status_heading;
    Texts check_link;
};

struct ModelProfile {
    std::string class_name;
    std::array<Texts, 48> status_bits;      // entry 8 * byte + bit
    std::vector<int> error_bits;            // entries that fail a command, in the order examined
    std::map<int32_t, Texts> result_texts;  // SET_ERROR_MESSAGE by code
    Texts unknown_result;                   // any code not in result_texts
    std::vector<int32_t> exchange_failure_codes;
    ExchangeFailureTexts exchange_failure;
};

// 8-bit code page 1251 text of a UTF-8 literal (profiles are written in UTF-8).
std::string cp1251(const char* utf8);

}  // namespace korvel::engine
