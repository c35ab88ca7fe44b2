#pragma once
// The texts of the legacy line that callers read: the status error texts by code and the
// captions of the receipt-state report. Byte for byte as the printers' users know them.
#include <cstdint>
#include <string>

namespace korvel::legacy::ResSorvik {

// The text of a status error code; "Unknown error!" for a code without one.
std::string error_text(int32_t code);
// The same for the Kenya printers, which know only the codes 0 to 52.
std::string kenya_error_text(int32_t code);

inline constexpr const char* kFiscalCheck = "Fiscal check";
inline constexpr const char* kNonFiscalCheck = "Nonfisckal check";
inline constexpr const char* kOpenChecks = "Open checks : ";
inline constexpr const char* kItems = "Items : ";
inline constexpr const char* kAmount = "Amount : ";
inline constexpr const char* kTender = "Tender : ";

}  // namespace korvel::legacy::ResSorvik
