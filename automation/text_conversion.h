#pragma once
// The automation classes' text conversions: client UTF-16 to the printers' 8-bit code page 1251
// and back, both without a driver object.
#include <string>

#include "platform/com/types.h"

namespace korvel::automation {

std::string to_ansi(const com::BSTR& text);
com::BSTR to_wide(const std::string& text);

}  // namespace korvel::automation
