// The Dovrel driver core beside the family's cases: the commands that its table lacks.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::dovrel::test {
namespace {

TEST_F(DovrelTest, NoMethodsForTheCommandsTheModelLacks) {
    for (const auto& command : driver->command_table().commands())
        for (int absent : {33, 34, 35, 45, 47, 52, 63, 100}) EXPECT_NE(command.code, absent) << command.name;
}

}  // namespace
}  // namespace korvel::dovrel::test
