#pragma once
// CHECK_INPUT and CHECK_OUTPUT: the rule chains of a command's parameters, in the command's order.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "drivers/engine/rules.h"

namespace korvel::engine {

// The result of a check that failed by an exception: it must not look like success.
inline constexpr int32_t kCheckFailedByException = -1;

// 0 when every rule passes, else the code of the first failing rule of the first parameter (in
// `order`) that fails.
template <class Param, class Text>
int32_t check_params(const std::vector<Param>& params, const std::vector<size_t>& order,
                     std::span<const std::reference_wrapper<Text>> texts, rtl::DecimalSpelling spelling = {}) {
    try {
        for (size_t index : order) {
            const std::string_view text = texts[index].get();
            if (auto code = first_failure(params[index].rules, text, spelling)) return *code;
        }
        return 0;
    } catch (...) {
        return kCheckFailedByException;
    }
}

}  // namespace korvel::engine
