#pragma once
// Turns a Reply to one request into the bytes the simulator sends.
#include <cstdint>
#include <vector>

#include "testing/printer_simulator.h"

namespace korvel::testing {

struct ReplyBytes {
    std::vector<uint8_t> bytes{};
    bool close_after = false;   // close the connection once the bytes are out
    bool busy_forever = false;  // then busy bytes without end
    std::vector<uint8_t> forever{};  // then these bytes again and again without end
};

ReplyBytes reply_bytes(const Reply& reply, const Request& request);

}  // namespace korvel::testing
