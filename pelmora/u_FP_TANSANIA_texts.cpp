/*
 * Holds the fixed texts of the driver as static tables and hands them out by index or by result
 * code. A status text and an error bit share one numbering, 8 * byte + bit, so an entry of the
 * error list can index the status texts directly. Result codes go through a map with a fallback
 * pair, while the two codes of a failed exchange have no row there and are told apart by a test of
 * their own, with message parts to be joined after it. The texts are literals, so the pointers
 * given out stay valid while the program runs.
 */
#include "pelmora/u_FP_TANSANIA_texts.h"

#include <map>

namespace korvel::pelmora {

namespace {

// The position of a text decides which bit it describes: eight entries for each byte, bit 0 first,
// so entry 16 is bit 0 of byte 2, "# No paper.". Unused bits keep a placeholder, since dropping
// one would shift the texts after it and leave a null pointer at the end of the array.
constexpr std::array<const char*, 48> kStatusTexts = {
    // byte 0
    "# Incoming data has syntax error",
    "# Code of incoming command is invalid",
    "The clock needs setting",
    "Display is disconnected",
    "Failure in printing mechanism",
    "General error - OR of all errors marked with #",
    "Cover is open",
    "Reserved",
    // byte 1
    "# If during command some of the fields for sums overflow.",
    "# If command cannot be performed in the current fiscal mode",
    "# Operational memory was cleared",
    "Battery is low",
    "# RAM failure after power ON",
    "The drawer is open",
    "Not used",
    "Reserved",
    // byte 2
    "# No paper.",
    "Paper near end",
    "Electronic journal end",
    "A fiscal receipt has been opened",
    "Electronic journal near end",
    "If a non-fiscal receipt has been opened",
    "Electronic journal is not empty",
    "Reserved",
    // byte 3: the printer's switches
    "SW1 state. Transparent display",
    "SW2 state. No obligatory display",
    "SW3 state. Half cutting",
    "SW4 state. Automatic paper cutting",
    "SW5 state. Not used",
    "SW6 state. Serial port speed",
    "SW7 state. Serial port speed",
    "Reserved",
    // byte 4
    "* When there is an error during entry in the fiscal memory",
    "TIN and VRN numbers set",
    "Serial number set",
    "If there is space for not more than 30 entries in the FM",
    "* Fiscal memory is fully engaged.",
    "OR of all mistakes marked by \u2018*\u2019 from bytes 4 and 5",
    "Reserved",
    "Reserved",
    // byte 5
    "* If the fiscal memory is in read-only mode",
    "If the fiscal memory has been formatted",
    "Last fiscal closure not OK",
    "If the printer is in fiscal mode",
    "If tax rates have been entered at least once",
    "Error reading fiscal memory",
    "Reserved",
    "Reserved",
};

// Does not check its range: b must stay 0 to 7, as bit(0, 8) would give 8, the same entry as
// bit(1, 0).
constexpr int bit(int byte, int b) { return 8 * byte + b; }

// Bytes go up while the bits inside a byte go down, so the general error at entry 5 comes ahead of
// the syntax error at entry 0, and bit(4, 5) = 37 ahead of bit(4, 4) = 36. Conditions left out,
// such as paper near end at 17, do not count as failures.
constexpr int kErrorBits[] = {bit(0, 5), bit(0, 4), bit(0, 2), bit(0, 1), bit(0, 0), bit(1, 4), bit(1, 2), bit(1, 1),
                              bit(1, 0), bit(2, 0), bit(4, 5), bit(4, 4), bit(4, 0), bit(5, 5), bit(5, 0)};

// Shared by -1, -2 and -3, so a change of wording here reaches all three.
constexpr ResultTexts kInitialization{"Failed execution of internal initialization.",
                                      "Неуспешно изпълнение на вътрешна инициализация."};
constexpr ResultTexts kMissingInput{"Missing input parameter.", "Липсващ входящ параметър."};
constexpr ResultTexts kLengthUpper{"Check for exceeding the upper limit of the parameter (length).",
                                   "Проверка за превишаване на горна граница на дължината на параметъра."};
constexpr ResultTexts kLengthLower{"Check for exceeding the lower limit of the parameter (length).",
                                   "Проверка за превишаване на долна граница на дължината на параметъра."};
constexpr ResultTexts kList{"Check for availability in the enumerated list of values.",
                            "Проверка за наличие на стойността на параметъра в изброен списък от стойности."};
constexpr ResultTexts kReal{"Check whether the parameter is real number.",
                            "Проверка за това дали параметъра е реално число."};
constexpr ResultTexts kCurrencyUpper{"Check for exceeding the upper limit of the parameter (Currency value).",
                                     "Проверка за превишаване на горна граница на параметъра."};
constexpr ResultTexts kCurrencyLower{"Check for exceeding the lower limit of the parameter (Currency value).",
                                     "Проверка за превишаване на долна граница на параметъра."};
// The Bulgarian text equals that of the currency and integer upper limits; only the English one
// names the kind of value.
constexpr ResultTexts kQuantityUpper{"Check for exceeding the upper limit of the parameter (QTY value).",
                                     "Проверка за превишаване на горна граница на параметъра."};
constexpr ResultTexts kQuantityLower{"Check for exceeding the lower limit of the parameter (QTY value).",
                                     "Проверка за превишаване на долна граница на параметъра."};
constexpr ResultTexts kInteger{"Check whether the parameter is an integer value.",
                               "Проверка за това дали параметъра е цяло число."};
constexpr ResultTexts kIntegerUpper{"Check for exceeding the upper limit of the parameter (INT value).",
                                    "Проверка за превишаване на горна граница на параметъра."};
constexpr ResultTexts kIntegerLower{"Check for exceeding the lower limit of the parameter (INT value).",
                                    "Проверка за превишаване на долна граница на параметъра."};

// Built on the first call, once even when several threads arrive together, and only read
// afterwards.
const std::map<int32_t, ResultTexts>& result_table() {
    // Some pairs serve two codes: -10503 and -10514 both show kLengthLower, so rewording it
    // changes both. -10513, -10517 and -10518 spell out their own pairs and do not follow
    // kLengthUpper or the currency constants. A code entered twice would compile and silently keep
    // just one of its rows.
    static const std::map<int32_t, ResultTexts> table = {
        {-1, kInitialization},
        {-2, kInitialization},
        {-3, kInitialization},
        {-10500, kMissingInput},
        {-10502, kLengthUpper},
        {-10503, kLengthLower},
        {-10504, kList},
        {-10505, kReal},
        {-10506, kCurrencyUpper},
        {-10507, kCurrencyLower},
        {-10508, kQuantityUpper},
        {-10509, kQuantityLower},
        {-10510, kInteger},
        {-10511, kIntegerUpper},
        {-10512, kIntegerLower},
        {-10513,
         {"Check for exceeding the upper limit.", "Проверка за превишаване на горна граница на дължината на параметъра."}},
        {-10514, kLengthLower},
        {-10515, kList},
        {-10516, kReal},
        {-10517,
         {"Check for exceeding the upper limit of the parameter (Currency value).",
          "Проверка за превишаване на горна граница на параметъра.(Currency value)."}},
        {-10518,
         {"Check for exceeding the lower limit of the parameter (Currency value).",
          "Проверка за превишаване на долна граница на параметъра.(Currency value)."}},
        {-10519, kQuantityUpper},
        {-10520, kQuantityLower},
        {-10521, kInteger},
        {-10522, kIntegerUpper},
        {-10523, kIntegerLower},
        {-10524,
         {"Missing output parameter.",
          "При отговор от устройството - липсва изходящ параметър, описан в документацията."}},
    };
    return table;
}

}  // namespace

const std::array<const char*, 48>& tanzania_status_texts() { return kStatusTexts; }

// The span takes its length, now 15, from the array, so an entry added to the list reaches callers
// without another edit.
std::span<const int> tanzania_error_bits() { return kErrorBits; }

ResultTexts tanzania_result_texts(int32_t code) {
    const auto& table = result_table();
    const auto it = table.find(code);
    // The pair is returned by value. Code 0 ends in the fallback, and so do -4 and -5.
    return it != table.end() ? it->second : ResultTexts{"Unknown error.", "Неизвестна грешка."};
}

// To be asked before tanzania_result_texts, which would answer "Unknown error." for both codes.
bool is_exchange_failure(int32_t code) { return code == -4 || code == -5; }

// Ends with a line break because another part follows it in the message.
ResultTexts exchange_failure_lead() {
    return {"Unsuccessful command execution.\r\n", "Неуспешно изпълнение на командата.\r\n"};
}

ResultTexts exchange_failure_heading() {
    return {"Some of the status bytes:\r\n", "Състояние на някои от статус байтовете:\r\n"};
}

// Has no line break, unlike the lead and the heading, as it closes the message.
ResultTexts exchange_failure_check_link() {
    return {"Please check the link with this fiscal!", "Моля проверете връзката с фискалното устройство!"};
}

}  // namespace korvel::pelmora
