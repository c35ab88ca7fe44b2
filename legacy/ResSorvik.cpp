/*
 * Turns numeric error codes into English texts through one constant table, searched from the top;
 * a code without a row gets a fixed fallback text. A second lookup shares the table but accepts
 * only its lower range.
 */
#include "legacy/ResSorvik.h"

#include <algorithm>
#include <array>
#include <utility>

namespace korvel::legacy::ResSorvik {

namespace {

// The array size must grow with the rows, or an added one does not compile. If a code appears
// twice, the first row wins.
constexpr std::array<std::pair<int32_t, const char*>, 21> kErrorTexts{{
    {0, "Syntax error in data"},
    {1, "Invalid command!"},
    {4, "Physical error in the printing device!"},
    {11, "Command not allowed in this context!"},
    {12, "Emergency RAM clearance!"},
    {13, "Printing operation stopped and restarted!"},
    {14, "RAM is corrupted!"},
    {20, "The printer is out of paper!"},
    {40, "Could not write to fiscal memory"},
    {44, "Fiscal memory is full!"},
    {50, "Fiscal memory is set in read-only mode!"},
    {52, "Daily report not completed sucessfully!"},
    {1000, "General error! (#)"},
    {1001, "Date or time not set!"},
    {1002, "General error! (*)"},
    {1003, "Low battery!"},
    {1004, "Overflow some fields of the amounts!"},
    {1005, "End of KLEN."},
    {1006, "Error reading from fiscal memory."},
    {1007, "The last record in the FM was not successful."},
    {1008, "General error - type #"},
}};

constexpr int32_t kLastKenyaCode = 52;

}  // namespace

std::string error_text(int32_t code) {
    const auto it = std::find_if(kErrorTexts.begin(), kErrorTexts.end(), [&](const auto& e) { return e.first == code; });
    return it != kErrorTexts.end() ? it->second : "Unknown error!";
}

// 52 still reaches the table, while 1005 gives the fallback although it has a row. A negative code
// passes the limit but matches no row, so it ends the same way.
std::string kenya_error_text(int32_t code) { return code <= kLastKenyaCode ? error_text(code) : "Unknown error!"; }

}  // namespace korvel::legacy::ResSorvik
