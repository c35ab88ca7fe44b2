#pragma once
// What the control object passes on from an application: UTF-8 text of a bounded size. A call
// with any other text is refused (106) before it reaches the service object.
#include <cstddef>
#include <string_view>

namespace korvel::opos {

// Far above any printer line or document; what is longer is a caller's fault, not a text.
inline constexpr size_t kMaxTextBytes = 65536;
// A device name is one registry key name.
inline constexpr size_t kMaxNameBytes = 255;

bool valid_utf8(std::string_view text);
bool acceptable_text(std::string_view text);
bool acceptable_name(std::string_view name);

}  // namespace korvel::opos
