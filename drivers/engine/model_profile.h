#pragma once
// What one model of the template family brings beside its command table: the class name of its
// log lines, the code page of its texts, the texts of the 48 status bits, the bits that fail a
// command and the order in which they are examined, the texts of its result codes, and the
// commands that the driver treats apart (answers kept as the printer sent them, secrets kept out
// of traces, time-outs reported). Texts are 8-bit, in the profile's code page.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/rtl/format.h"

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

// Where Check_Status and GET_STBYTE write the message of an exception.
enum class StatusLog { Executable, LogFolder };

struct ModelProfile {
    std::string class_name;
    uint16_t code_page = 1251;
    std::array<Texts, 48> status_bits;      // entry 8 * byte + bit
    std::vector<int> error_bits;            // entries that fail a command, in the order examined
    StatusLog status_log = StatusLog::Executable;
    std::map<int32_t, Texts> result_texts;  // SET_ERROR_MESSAGE by code
    Texts unknown_result;                   // any code not in result_texts
    std::vector<int32_t> exchange_failure_codes;
    ExchangeFailureTexts exchange_failure;
    // Commands (their byte on the wire) whose answers keep the printer's bytes: no Cyrillic shift.
    std::vector<uint8_t> printer_byte_answers;
    // Commands whose request data, or whose answer, carry passwords: masked in the link's traces.
    std::vector<uint8_t> secret_requests;
    std::vector<uint8_t> secret_answers;
    // Methods whose failed exchange gives the link's TIMEOUT_ERROR when that is not 0 (else -5).
    std::vector<std::string> timeout_reporting_methods;
    // What the number rules accept beside the common spelling of a decimal number.
    rtl::DecimalSpelling decimal_spelling;
};

// 8-bit code page 1251 text of a UTF-8 literal (profiles are written in UTF-8).
std::string cp1251(const char* utf8);

}  // namespace korvel::engine
