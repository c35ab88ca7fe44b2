#pragma once
// Departments, operators' passwords, names and counters, and the rows of the logo (commands 87,
// 88, 101, 102, 112 and 115), as the models that share them have them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "drivers/engine/row.h"

namespace korvel::engine::family {

struct DepartmentsOperatorsLogoLimits {
    int32_t last_department = 60;
    int32_t last_operator = 16;
    size_t shortest_password = 4;
    // The separators of a department's answer (CMD_88_0_0), and whether every output of it is
    // checked or only the result character.
    std::vector<std::string> department_separators = {",", "\n"};
    bool department_outputs_checked = true;
    // A logo row read back takes the rest of the answer, commas included; else it ends at its
    // first comma.
    bool logo_row_takes_rest = true;
};

RowList departments_operators_logo_rows(const DepartmentsOperatorsLogoLimits& limits = {});

}  // namespace korvel::engine::family
