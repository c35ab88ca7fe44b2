// The Nostra driver core beside the family's cases: the commands that the register lacks.
#include "drivers/engine/family/tests/family_cases.h"

namespace korvel::nostra::test {
namespace {

TEST_F(NostraTest, NoMethodsForTheCommandsTheRegisterLacks) {
    for (const auto& command : driver->command_table().commands()) {
        for (int lacking : {34, 36, 41, 45, 84, 122, 123, 124}) EXPECT_NE(command.code, lacking) << command.name;
        if (command.code == 119) {
            EXPECT_TRUE(command.name == "CMD_119_2_3" || command.name == "CMD_119_3_0");
        }
    }
}

}  // namespace
}  // namespace korvel::nostra::test
