#pragma once
// Fixed-width numbers of the legacy printers' answers and requests.
#include <cstdint>
#include <string>

namespace korvel::legacy {

// The first Count bytes as decimal digits, the first one most significant. A byte that is no
// digit raises std::invalid_argument: a garbled answer must not turn into a plausible number.
int32_t DigitsToInt(const uint8_t* Buffer, int32_t Count);
// The decimal text of Value with "0" put in front until it has Width characters (a negative
// value keeps its sign after the zeros); a longer text is returned whole.
std::string IntToZeroPaddedStr(int32_t Value, int32_t Width);

}  // namespace korvel::legacy
