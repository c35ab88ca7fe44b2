#include "automation/CS_BGR_Kalmet_D_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 196 entries, DISPID 200 + position throughout: the command members of the commands 33 to 124,
// then the raw, status and INIT members. No GET_STATUS_DESCRIPTION and no INIT_EX2: the class
// connects over serial ports only.
constexpr MemberRow kMembers[] = {
    {201, "CMD_33_0_0"}, {202, "CMD_34_0_0"}, {203, "CMD_35_0_0"}, {204, "CMD_38_0_0"}, {205, "CMD_39_0_0"},
    {206, "CMD_41_0_0"}, {207, "CMD_42_0_0"}, {208, "CMD_43_0_0"}, {209, "CMD_43_0_1"}, {210, "CMD_44_0_0"},
    {211, "CMD_45_0_0"}, {212, "CMD_47_0_0"}, {213, "CMD_48_0_0"}, {214, "CMD_48_0_1"}, {215, "CMD_49_0_0"},
    {216, "CMD_49_0_1"}, {217, "CMD_49_0_2"}, {218, "CMD_49_0_3"}, {219, "CMD_49_1_0"}, {220, "CMD_49_1_1"},
    {221, "CMD_49_1_2"}, {222, "CMD_49_1_3"}, {223, "CMD_49_2_0"}, {224, "CMD_49_2_1"}, {225, "CMD_49_2_2"},
    {226, "CMD_49_2_3"}, {227, "CMD_49_3_0"}, {228, "CMD_49_3_1"}, {229, "CMD_49_3_2"}, {230, "CMD_49_3_3"},
    {231, "CMD_49_4_0"}, {232, "CMD_49_4_1"}, {233, "CMD_49_4_2"}, {234, "CMD_49_4_3"}, {235, "CMD_49_5_0"},
    {236, "CMD_49_5_1"}, {237, "CMD_49_5_2"}, {238, "CMD_49_5_3"}, {239, "CMD_49_6_0"}, {240, "CMD_49_6_1"},
    {241, "CMD_49_6_2"}, {242, "CMD_49_6_3"}, {243, "CMD_49_7_0"}, {244, "CMD_49_7_1"}, {245, "CMD_49_7_2"},
    {246, "CMD_49_7_3"}, {247, "CMD_49_8_0"}, {248, "CMD_49_8_1"}, {249, "CMD_49_8_2"}, {250, "CMD_49_8_3"},
    {251, "CMD_49_9_0"}, {252, "CMD_49_9_1"}, {253, "CMD_49_9_2"}, {254, "CMD_49_9_3"}, {255, "CMD_49_10_0"},
    {256, "CMD_49_10_1"}, {257, "CMD_49_10_2"}, {258, "CMD_49_10_3"}, {259, "CMD_49_11_0"}, {260, "CMD_49_11_1"},
    {261, "CMD_49_11_2"}, {262, "CMD_49_11_3"}, {263, "CMD_50_0_0"}, {264, "CMD_51_0_0"}, {265, "CMD_51_0_1"},
    {266, "CMD_51_0_2"}, {267, "CMD_52_0_0"}, {268, "CMD_52_0_1"}, {269, "CMD_52_0_2"}, {270, "CMD_52_1_0"},
    {271, "CMD_52_1_1"}, {272, "CMD_52_1_2"}, {273, "CMD_53_0_0"}, {274, "CMD_53_0_1"}, {275, "CMD_54_0_0"},
    {276, "CMD_56_0_0"}, {277, "CMD_57_0_0"}, {278, "CMD_57_0_1"}, {279, "CMD_58_0_0"}, {280, "CMD_58_0_1"},
    {281, "CMD_58_0_2"}, {282, "CMD_58_1_0"}, {283, "CMD_58_1_1"}, {284, "CMD_58_1_2"}, {285, "CMD_58_2_0"},
    {286, "CMD_58_2_1"}, {287, "CMD_58_2_2"}, {288, "CMD_58_3_0"}, {289, "CMD_58_3_1"}, {290, "CMD_58_3_2"},
    {291, "CMD_60_0_0"}, {292, "CMD_61_0_0"}, {293, "CMD_62_0_0"}, {294, "CMD_62_0_1"}, {295, "CMD_63_0_0"},
    {296, "CMD_64_0_0"}, {297, "CMD_65_0_0"}, {298, "CMD_66_0_0"}, {299, "CMD_66_0_1"}, {300, "CMD_68_0_0"},
    {301, "CMD_69_0_0"}, {302, "CMD_70_0_0"}, {303, "CMD_71_0_0"}, {304, "CMD_73_0_0"}, {305, "CMD_74_0_0"},
    {306, "CMD_74_0_1"}, {307, "CMD_76_0_0"}, {308, "CMD_79_0_0"}, {309, "CMD_80_0_0"}, {310, "CMD_83_0_0"},
    {311, "CMD_83_0_1"}, {312, "CMD_84_0_0"}, {313, "CMD_84_0_1"}, {314, "CMD_85_0_0"}, {315, "CMD_85_0_1"},
    {316, "CMD_86_0_0"}, {317, "CMD_86_0_1"}, {318, "CMD_87_0_0"}, {319, "CMD_87_0_1"}, {320, "CMD_88_0_0"},
    {321, "CMD_90_0_0"}, {322, "CMD_92_0_0"}, {323, "CMD_94_0_0"}, {324, "CMD_95_0_0"}, {325, "CMD_97_0_0"},
    {326, "CMD_99_0_0"}, {327, "CMD_100_0_0"}, {328, "CMD_101_0_0"}, {329, "CMD_102_0_0"}, {330, "CMD_103_0_0"},
    {331, "CMD_105_0_0"}, {332, "CMD_106_0_0"}, {333, "CMD_107_0_0"}, {334, "CMD_107_1_0"}, {335, "CMD_107_2_0"},
    {336, "CMD_107_4_0"}, {337, "CMD_107_4_1"}, {338, "CMD_107_4_2"}, {339, "CMD_107_5_0"}, {340, "CMD_107_6_0"},
    {341, "CMD_107_7_0"}, {342, "CMD_107_8_0"}, {343, "CMD_107_9_0"}, {344, "CMD_107_10_0"}, {345, "CMD_107_11_0"},
    {346, "CMD_107_12_0"}, {347, "CMD_107_12_1"}, {348, "CMD_108_0_0"}, {349, "CMD_109_0_0"}, {350, "CMD_110_0_0"},
    {351, "CMD_111_0_0"}, {352, "CMD_111_1_0"}, {353, "CMD_111_2_0"}, {354, "CMD_112_0_0"}, {355, "CMD_113_0_0"},
    {356, "CMD_114_0_0"}, {357, "CMD_114_1_0"}, {358, "CMD_114_2_0"}, {359, "CMD_114_3_0"}, {360, "CMD_114_1_1"},
    {361, "CMD_114_2_1"}, {362, "CMD_114_3_1"}, {363, "CMD_114_4_0"}, {364, "CMD_114_5_0"}, {365, "CMD_114_6_0"},
    {366, "CMD_115_0_0"}, {367, "CMD_115_1_0"}, {368, "CMD_117_0_0"}, {369, "CMD_118_0_0"}, {370, "CMD_119_0_0"},
    {371, "CMD_119_0_1"}, {372, "CMD_119_0_2"}, {373, "CMD_119_1_0"}, {374, "CMD_119_2_0"}, {375, "CMD_119_2_1"},
    {376, "CMD_119_2_2"}, {377, "CMD_119_2_3"}, {378, "CMD_119_3_0"}, {379, "CMD_119_4_0"}, {380, "CMD_119_4_1"},
    {381, "CMD_119_4_2"}, {382, "CMD_119_4_3"}, {383, "CMD_119_4_4"}, {384, "CMD_119_4_5"}, {385, "CMD_119_4_6"},
    {386, "CMD_119_4_7"}, {387, "CMD_122_0_0"}, {388, "CMD_123_0_0"}, {389, "CMD_124_0_0"}, {390, "CUSTOM_CMD"},
    {391, "CUSTOM_CMD_2"}, {392, "GET_LASTERROR"}, {393, "GET_STATUS_DESCRIPTIONEX"}, {394, "GET_BIT_STATE"},
    {395, "INIT_Ex1"}, {396, "INIT_EX3"},
};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "Option"}, {"", "SIGN"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Kalmet_D_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Kalmet_D_KL",
        .clsid = com::make_guid("{BBB4533C-FDAB-4219-9275-4E64338E57A6}"),
        .interface_name = "ICS_BGR_Kalmet_D_KL",
        .iid = com::make_guid("{50D67C1A-FEA9-417D-97FD-5E6786E88936}"),
        .members = kMembers,
        .spellings = kSpellings,
        .driver_table = &kalmetd::kalmetd_table,
        .init_ex1_opens = InitEx1Open::UnlessShared,
        .status_before_init = StatusBeforeInit::Fails,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Kalmet_D_KL_info() { return interface_of(CS_BGR_Kalmet_D_KL_descriptor()); }

}  // namespace korvel::automation
