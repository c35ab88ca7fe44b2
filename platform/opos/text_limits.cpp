#include "platform/opos/text_limits.h"

#include "platform/rtl/codepage.h"

namespace korvel::opos {

// The conversion turns what is not well-formed (stray or overlong bytes, encoded surrogates) into
// U+FFFD and writes the shortest form, so only well-formed text comes back unchanged.
bool valid_utf8(std::string_view text) { return rtl::utf16_to_utf8(rtl::utf8_to_utf16(text)) == text; }

bool acceptable_text(std::string_view text) { return text.size() <= kMaxTextBytes && valid_utf8(text); }

bool acceptable_name(std::string_view name) { return name.size() <= kMaxNameBytes && valid_utf8(name); }

}  // namespace korvel::opos
