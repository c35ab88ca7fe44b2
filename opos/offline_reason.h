#pragma once
// Why a call answered 108, in the same words on every device: the printer stopped answering
// during it.
#include <string>
#include <string_view>

namespace korvel::opos {

inline std::string offline_reason(std::string_view device) {
    return std::string(device) +
           ": the printer stopped answering during the call: check that it is switched on, its cable and its "
           "paper; the next call first reads the printer again, so do not repeat a call blindly (see 108 in the "
           "header)";
}

}  // namespace korvel::opos
