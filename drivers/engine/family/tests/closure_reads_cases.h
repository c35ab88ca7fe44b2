#pragma once
// What the closure-read cases of a model take from its rows; the defaults are the family's.
#include <span>
#include <string_view>

namespace korvel::engine::family::test {

struct ClosureReadsCases {
    // The record kinds that the model reads in the family's form (CMD_114_<kind>_0); of them,
    // 1 to 3 also by a range of closures.
    std::string_view kinds = "0123456";
    // The model's own reads, after the family's in its table.
    std::span<const char* const> own_reads = {};
};

}  // namespace korvel::engine::family::test
