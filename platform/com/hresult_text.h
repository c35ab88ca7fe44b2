#pragma once
// Names and short texts of the HRESULTs this layer and its users give, for messages to people.
#include <string>
#include <string_view>

#include "platform/com/hresult.h"

namespace korvel::com {

// "REGDB_E_CLASSNOTREG"; empty for a code without a name here.
std::string_view hresult_name(HRESULT hr);
// "Class not registered"; empty for a code without a name here.
std::string_view hresult_text(HRESULT hr);
// "0x80040154 REGDB_E_CLASSNOTREG (Class not registered)", or only the hexadecimal form.
std::string describe_hresult(HRESULT hr);

}  // namespace korvel::com
