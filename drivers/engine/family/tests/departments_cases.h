#pragma once
// What the departments case table takes from the model: the family's values by default, a
// model's own in its tests/family_model.cpp.
#include <cstdint>

namespace korvel::engine::family::test {

struct DepartmentsCases {
    int32_t last_department = 60;
    // Every output of a department's answer (CMD_88_0_0) is checked, or only the result character.
    bool department_outputs_checked = true;
};

}  // namespace korvel::engine::family::test
