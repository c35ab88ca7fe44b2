#pragma once
// What the items report's case table takes from the model: the upper bound of the last item
// number, where the model's rows give it one.
#include <cstdint>
#include <optional>

namespace korvel::engine::family::test {

struct ItemReportsCases {
    std::optional<int64_t> last_item{};
};

}  // namespace korvel::engine::family::test
