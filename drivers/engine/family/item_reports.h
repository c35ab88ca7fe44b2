#pragma once
// The items report over a range of item numbers, within a group, or with the option alone
// (command 111), as the models that share it have it.
#include <cstdint>
#include <optional>

#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct ItemReportsLimits {
    std::optional<int32_t> last_item{};  // the upper bound of the last item number, if it has one
};

RowList item_reports_rows(const ItemReportsLimits& limits = {});

}  // namespace korvel::engine::family
