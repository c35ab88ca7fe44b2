/*
 * Lists the stretches of the family table that make up this interface; position and DISPID follow
 * from the order of these runs.
 */
#include "automation/CS_BGR_Dovrel_KL.h"

#include "class_members.h"

namespace korvel::automation {
namespace {

// ICS_BGR_Dovrel_KL as its type library declares it.
constexpr test::Run kRuns[] = {
    {"CMD_36_0_0", "CMD_36_0_1"}, {"CMD_38_0_0", "CMD_39_0_0"}, {"CMD_41_0_0", "CMD_41_0_0"},
    {"CMD_41_0_1", "CMD_41_0_1"}, {"CMD_42_0_0", "CMD_44_0_0"}, {"CMD_48_0_0", "CMD_51_0_2"},
    {"CMD_53_0_0", "CMD_62_0_1"}, {"CMD_64_0_0", "CMD_99_0_0"}, {"CMD_101_0_0", "CMD_114_3_1"},
    {"CMD_114_4_0", "CMD_115_0_0"}, {"CMD_115_1_0", "CMD_120_0_0"}, {"CMD_122_0_0", "CUSTOM_CMD_2"},
    {"CMD_49_0_3", "CMD_49_11_3"},
};
// Position 1 has DISPID 201 and later ones count on: position 187 gets 387.
constexpr test::DispidsFrom kDispids[] = {{1, 201}};

}  // namespace

constexpr test::InterfaceDeclaration test::dovrel_interface{kRuns, kDispids};

}  // namespace korvel::automation
