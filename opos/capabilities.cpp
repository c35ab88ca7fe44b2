/*
 * Looks a capability up by binary search, which needs the table sorted by index.
 */
#include "opos/capabilities.h"

#include <algorithm>

namespace korvel::opos {

std::optional<int32_t> capability_value(std::span<const Capability> table, int32_t pidx) {
    auto it = std::lower_bound(table.begin(), table.end(), pidx,
                               [](const Capability& c, int32_t p) { return c.pidx < p; });
    // lower_bound stops at the first index not below pidx: 506 lands on 16501 and 16557 on the
    // end.
    if (it == table.end() || it->pidx != pidx) return std::nullopt;
    return it->value;
}

bool capability(std::span<const Capability> table, int32_t pidx) {
    return capability_value(table, pidx).value_or(0) != 0;
}

}  // namespace korvel::opos
