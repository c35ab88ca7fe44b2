/*
 * Converts UTF-8 literals to code page 1251 by way of UTF-16.
 */
#include "drivers/engine/model_profile.h"

#include "platform/rtl/codepage.h"

namespace korvel::engine {

std::string cp1251(const char* utf8) { return rtl::wide_to_ansi(rtl::utf8_to_utf16(utf8), 1251); }

}  // namespace korvel::engine
