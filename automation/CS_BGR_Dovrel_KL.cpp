#include "automation/CS_BGR_Dovrel_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 187 entries, DISPID 200 + position throughout: the command members of the commands 36 to 58
// and 60 to 124, the raw, status and INIT members, then the sales without a text line and those
// without a quantity. No INIT_EX2 and no INIT_EX3: a Dovrel object keeps the link's time-outs,
// repeat count and check switches. The driver's CMD_90_0_1 has no member.
constexpr MemberRow kMembers[] = {
    {201, "CMD_36_0_0"}, {202, "CMD_36_0_1"}, {203, "CMD_38_0_0"}, {204, "CMD_39_0_0"}, {205, "CMD_41_0_0"},
    {206, "CMD_41_0_1"}, {207, "CMD_42_0_0"}, {208, "CMD_43_0_0"}, {209, "CMD_43_0_1"}, {210, "CMD_44_0_0"},
    {211, "CMD_48_0_0"}, {212, "CMD_48_0_1"}, {213, "CMD_49_0_0"}, {214, "CMD_49_0_1"}, {215, "CMD_49_0_2"},
    {216, "CMD_49_1_0"}, {217, "CMD_49_1_1"}, {218, "CMD_49_1_2"}, {219, "CMD_49_2_0"}, {220, "CMD_49_2_1"},
    {221, "CMD_49_2_2"}, {222, "CMD_49_3_0"}, {223, "CMD_49_3_1"}, {224, "CMD_49_3_2"}, {225, "CMD_49_4_0"},
    {226, "CMD_49_4_1"}, {227, "CMD_49_4_2"}, {228, "CMD_49_5_0"}, {229, "CMD_49_5_1"}, {230, "CMD_49_5_2"},
    {231, "CMD_50_0_0"}, {232, "CMD_51_0_0"}, {233, "CMD_51_0_1"}, {234, "CMD_51_0_2"}, {235, "CMD_53_0_0"},
    {236, "CMD_53_0_1"}, {237, "CMD_54_0_0"}, {238, "CMD_56_0_0"}, {239, "CMD_57_0_0"}, {240, "CMD_57_0_1"},
    {241, "CMD_58_0_0"}, {242, "CMD_58_0_1"}, {243, "CMD_58_0_2"}, {244, "CMD_58_1_0"}, {245, "CMD_58_1_1"},
    {246, "CMD_58_1_2"}, {247, "CMD_58_2_0"}, {248, "CMD_58_2_1"}, {249, "CMD_58_2_2"}, {250, "CMD_58_3_0"},
    {251, "CMD_58_3_1"}, {252, "CMD_58_3_2"}, {253, "CMD_60_0_0"}, {254, "CMD_61_0_0"}, {255, "CMD_62_0_0"},
    {256, "CMD_62_0_1"}, {257, "CMD_64_0_0"}, {258, "CMD_65_0_0"}, {259, "CMD_66_0_0"}, {260, "CMD_66_0_1"},
    {261, "CMD_68_0_0"}, {262, "CMD_69_0_0"}, {263, "CMD_70_0_0"}, {264, "CMD_71_0_0"}, {265, "CMD_73_0_0"},
    {266, "CMD_74_0_0"}, {267, "CMD_74_0_1"}, {268, "CMD_76_0_0"}, {269, "CMD_79_0_0"}, {270, "CMD_80_0_0"},
    {271, "CMD_83_0_0"}, {272, "CMD_83_0_1"}, {273, "CMD_84_0_0"}, {274, "CMD_84_0_1"}, {275, "CMD_85_0_0"},
    {276, "CMD_85_0_1"}, {277, "CMD_86_0_0"}, {278, "CMD_86_0_1"}, {279, "CMD_87_0_0"}, {280, "CMD_87_0_1"},
    {281, "CMD_88_0_0"}, {282, "CMD_90_0_0"}, {283, "CMD_92_0_0"}, {284, "CMD_94_0_0"}, {285, "CMD_95_0_0"},
    {286, "CMD_97_0_0"}, {287, "CMD_99_0_0"}, {288, "CMD_101_0_0"}, {289, "CMD_102_0_0"}, {290, "CMD_103_0_0"},
    {291, "CMD_105_0_0"}, {292, "CMD_106_0_0"}, {293, "CMD_107_0_0"}, {294, "CMD_107_1_0"}, {295, "CMD_107_2_0"},
    {296, "CMD_107_4_0"}, {297, "CMD_107_4_1"}, {298, "CMD_107_4_2"}, {299, "CMD_107_5_0"}, {300, "CMD_107_6_0"},
    {301, "CMD_107_7_0"}, {302, "CMD_107_8_0"}, {303, "CMD_107_9_0"}, {304, "CMD_107_10_0"}, {305, "CMD_107_11_0"},
    {306, "CMD_107_12_0"}, {307, "CMD_107_12_1"}, {308, "CMD_108_0_0"}, {309, "CMD_109_0_0"}, {310, "CMD_110_0_0"},
    {311, "CMD_111_0_0"}, {312, "CMD_111_1_0"}, {313, "CMD_111_2_0"}, {314, "CMD_112_0_0"}, {315, "CMD_113_0_0"},
    {316, "CMD_114_0_0"}, {317, "CMD_114_1_0"}, {318, "CMD_114_2_0"}, {319, "CMD_114_3_0"}, {320, "CMD_114_1_1"},
    {321, "CMD_114_2_1"}, {322, "CMD_114_3_1"}, {323, "CMD_114_4_0"}, {324, "CMD_114_5_0"}, {325, "CMD_114_6_0"},
    {326, "CMD_115_0_0"}, {327, "CMD_115_1_0"}, {328, "CMD_117_0_0"}, {329, "CMD_118_0_0"}, {330, "CMD_119_0_0"},
    {331, "CMD_119_0_1"}, {332, "CMD_119_0_2"}, {333, "CMD_119_1_0"}, {334, "CMD_119_2_0"}, {335, "CMD_119_2_1"},
    {336, "CMD_119_2_2"}, {337, "CMD_119_2_3"}, {338, "CMD_119_3_0"}, {339, "CMD_119_4_0"}, {340, "CMD_119_4_1"},
    {341, "CMD_119_4_2"}, {342, "CMD_119_4_3"}, {343, "CMD_119_4_4"}, {344, "CMD_119_4_5"}, {345, "CMD_119_4_6"},
    {346, "CMD_119_4_7"}, {347, "CMD_120_0_0"}, {348, "CMD_122_0_0"}, {349, "CMD_123_0_0"}, {350, "CMD_124_0_0"},
    {351, "CUSTOM_CMD"}, {352, "INIT_Ex1"}, {353, "GET_STATUS_DESCRIPTION"}, {354, "GET_BIT_STATE"},
    {355, "GET_LASTERROR"}, {356, "GET_STATUS_DESCRIPTIONEX"}, {357, "CUSTOM_CMD_2"}, {358, "CMD_49_0_3"},
    {359, "CMD_49_1_3"}, {360, "CMD_49_2_3"}, {361, "CMD_49_3_3"}, {362, "CMD_49_4_3"}, {363, "CMD_49_5_3"},
    {364, "CMD_49_6_0"}, {365, "CMD_49_6_1"}, {366, "CMD_49_6_2"}, {367, "CMD_49_6_3"}, {368, "CMD_49_7_0"},
    {369, "CMD_49_7_1"}, {370, "CMD_49_7_2"}, {371, "CMD_49_7_3"}, {372, "CMD_49_8_0"}, {373, "CMD_49_8_1"},
    {374, "CMD_49_8_2"}, {375, "CMD_49_8_3"}, {376, "CMD_49_9_0"}, {377, "CMD_49_9_1"}, {378, "CMD_49_9_2"},
    {379, "CMD_49_9_3"}, {380, "CMD_49_10_0"}, {381, "CMD_49_10_1"}, {382, "CMD_49_10_2"}, {383, "CMD_49_10_3"},
    {384, "CMD_49_11_0"}, {385, "CMD_49_11_1"}, {386, "CMD_49_11_2"}, {387, "CMD_49_11_3"},
};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"CMD_120_0_0", "FP_ANSWER"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Dovrel_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Dovrel_KL",
        .clsid = com::make_guid("{C83A1740-49C3-4085-8E01-433190B56F65}"),
        .interface_name = "ICS_BGR_Dovrel_KL",
        .iid = com::make_guid("{3E7908C4-0509-4177-9E97-1BCD2F4E4F3A}"),
        .members = kMembers,
        .spellings = kSpellings,
        .driver_table = &dovrel::dovrel_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::Fails,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Dovrel_KL_info() { return interface_of(CS_BGR_Dovrel_KL_descriptor()); }

}  // namespace korvel::automation
