#pragma once
// The capabilities of both fiscal-printer service objects: fixed values, the same for every
// device name.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace korvel::opos {

struct Capability {
    int32_t pidx;
    std::string_view name;
    int32_t value;  // a flag (0 / 1) but for CapPowerReporting
};

// The five common capabilities (501 to 505) and the 56 fiscal ones (16501 to 16556), by index.
std::span<const Capability> capabilities();
std::optional<int32_t> capability_value(int32_t pidx);
// A flag the methods consult as a switch; an index that is no capability is false.
bool capability(int32_t pidx);

}  // namespace korvel::opos
