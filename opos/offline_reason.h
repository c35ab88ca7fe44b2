#pragma once
// Why a call answered 108, in the same words on every device: the printer stopped answering
// during it.
#include <string>
#include <string_view>

#include "opos/printer_line.h"

namespace korvel::opos {

inline std::string offline_reason(std::string_view device) {
    return std::string(device) +
           ": the printer stopped answering during the call: " + unanswered_check(device) +
           "; it may have carried the call out (a report may have printed): look at it before making the "
           "call again (see 108 in the header)";
}

}  // namespace korvel::opos
