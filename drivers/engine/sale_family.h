#pragma once
// The sale families of the template family, generated from their grammar with a model's limits:
// sale registration CMD_49_x_y (x: booking and tail, y: text lines), the sale with a unit of
// measure CMD_49_12_y, the sale shown on the display CMD_52_x_y and the sale of a programmed item
// CMD_58_x_y. None of them has outputs; every input is checked.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "drivers/engine/row.h"

namespace korvel::engine {

// The family's values are the defaults: a model states only where its limits differ.
struct SaleLimits {
    size_t line = 30;                          // L1, L2 of command 49 (cut and longest)
    size_t display_line = 20;                  // L1 of command 52
    size_t unit = 0;                           // UN
    std::map<std::string, size_t> unit_exceptions{};   // members whose UN has another width
    int32_t max_department = 60;
    const char* max_price = "99999999.00";     // amounts as decimal literals
    const char* max_percent = "99.00";         // Perc lies within -max_percent .. max_percent
    long double max_quantity = 99999999;
    int32_t max_plu = 999999999;
    std::vector<int> display_groups = {0, 1};  // the x of CMD_52_x_y that the model has (0 to 4)
    bool unit_sales = false;                   // the model has the sales with a unit, CMD_49_12_y
    bool sales_without_lines = true;           // the model has the sales without a text line, CMD_49_x_3
    std::vector<int> programmed_groups = {0, 1, 2, 3};   // the x of CMD_58_x_y that the model has
};

// Every member of the four families the model has, in the order 49, 49_12, 52, 58.
RowList sale_rows(const SaleLimits& limits);

}  // namespace korvel::engine
