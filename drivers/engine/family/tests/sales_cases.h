#pragma once
// What the sale cases of a model take from its limits; the defaults are the family's.
#include <cstddef>
#include <span>
#include <string>

namespace korvel::engine::family::test {

inline constexpr int kFamilyDisplayGroups[] = {3, 3};

struct SalesCases {
    size_t sale_text = 42;         // bytes of a text line of a sale registration (command 49)
    int department_max = 60;       // the highest department a sale may name
    // The sales shown on the display (command 52): the number of members of each group.
    std::span<const int> display_groups = kFamilyDisplayGroups;
    bool unit_sales = false;       // the sales with a unit of measure (CMD_49_12_*) exist
    // The sales without a text line (CMD_49_x_3) exist; else their cases run on the sales with
    // one line (CMD_49_x_1), with a line in front.
    bool sales_without_lines = true;
    // The sales of a programmed item marked "D" (CMD_58_0_y, CMD_58_1_y) exist; else their cases
    // run on the unmarked ones (CMD_58_2_y, CMD_58_3_y), without the mark.
    bool marked_item_sales = true;
};

}  // namespace korvel::engine::family::test
