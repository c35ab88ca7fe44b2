#pragma once
// What the subtotal cases of a model take from its limits; the defaults are the family's.

namespace korvel::engine::family::test {

struct SubtotalCases {
    bool wide_last_sums = true;   // with a percentage, the sums of groups G and H may take 28 bytes
    bool period_sums_read = true; // command 50 reads the sums of the period; else it has no outputs
};

}  // namespace korvel::engine::family::test
