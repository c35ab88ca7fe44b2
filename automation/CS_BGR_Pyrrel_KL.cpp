#include "automation/CS_BGR_Pyrrel_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 199 entries. Positions 1 to 194, DISPID 200 + position: the command members of the
// commands 33 to 119 (of the sales 49 only x = 0 to 5 with a text line), the raw, status and
// INIT members, then the other sales 49 (x = 0 to 5 without a text line, x = 6 to 11).
// Positions 195 to 199: the read and write entries of the properties, with DISPIDs of their own
// (repeatCount below defaultTimeOut); codePage is read-only. No INIT_EX2: the class connects
// over serial ports only.
constexpr MemberRow kMembers[] = {
    {201, "CMD_33_0_0"}, {202, "CMD_34_0_0"}, {203, "CMD_35_0_0"}, {204, "CMD_38_0_0"}, {205, "CMD_39_0_0"},
    {206, "CMD_41_0_1"}, {207, "CMD_41_0_0"}, {208, "CMD_42_0_0"}, {209, "CMD_43_0_0"}, {210, "CMD_43_0_1"},
    {211, "CMD_44_0_0"}, {212, "CMD_45_0_0"}, {213, "CMD_47_0_0"}, {214, "CMD_48_0_0"}, {215, "CMD_48_0_1"},
    {216, "CMD_49_0_0"}, {217, "CMD_49_0_1"}, {218, "CMD_49_0_2"}, {219, "CMD_49_1_0"}, {220, "CMD_49_1_1"},
    {221, "CMD_49_1_2"}, {222, "CMD_49_2_0"}, {223, "CMD_49_2_1"}, {224, "CMD_49_2_2"}, {225, "CMD_49_3_0"},
    {226, "CMD_49_3_1"}, {227, "CMD_49_3_2"}, {228, "CMD_49_4_0"}, {229, "CMD_49_4_1"}, {230, "CMD_49_4_2"},
    {231, "CMD_49_5_0"}, {232, "CMD_49_5_1"}, {233, "CMD_49_5_2"}, {234, "CMD_50_0_0"}, {235, "CMD_51_0_0"},
    {236, "CMD_51_0_1"}, {237, "CMD_51_0_2"}, {238, "CMD_52_0_0"}, {239, "CMD_52_0_1"}, {240, "CMD_52_0_2"},
    {241, "CMD_52_1_0"}, {242, "CMD_52_1_1"}, {243, "CMD_52_1_2"}, {244, "CMD_53_0_0"}, {245, "CMD_53_0_1"},
    {246, "CMD_54_0_0"}, {247, "CMD_56_0_0"}, {248, "CMD_57_0_0"}, {249, "CMD_57_0_1"}, {250, "CMD_58_0_0"},
    {251, "CMD_58_0_1"}, {252, "CMD_58_0_2"}, {253, "CMD_58_1_0"}, {254, "CMD_58_1_1"}, {255, "CMD_58_1_2"},
    {256, "CMD_58_2_0"}, {257, "CMD_58_2_1"}, {258, "CMD_58_2_2"}, {259, "CMD_58_3_0"}, {260, "CMD_58_3_1"},
    {261, "CMD_58_3_2"}, {262, "CMD_60_0_0"}, {263, "CMD_61_0_0"}, {264, "CMD_62_0_0"}, {265, "CMD_62_0_1"},
    {266, "CMD_63_0_0"}, {267, "CMD_64_0_0"}, {268, "CMD_65_0_0"}, {269, "CMD_66_0_0"}, {270, "CMD_66_0_1"},
    {271, "CMD_68_0_0"}, {272, "CMD_69_0_0"}, {273, "CMD_70_0_0"}, {274, "CMD_71_0_0"}, {275, "CMD_73_0_0"},
    {276, "CMD_74_0_0"}, {277, "CMD_74_0_1"}, {278, "CMD_76_0_0"}, {279, "CMD_79_0_0"}, {280, "CMD_80_0_0"},
    {281, "CMD_83_0_0"}, {282, "CMD_83_0_1"}, {283, "CMD_84_0_0"}, {284, "CMD_84_0_1"}, {285, "CMD_85_0_0"},
    {286, "CMD_85_0_1"}, {287, "CMD_86_0_0"}, {288, "CMD_86_0_1"}, {289, "CMD_87_0_0"}, {290, "CMD_87_0_1"},
    {291, "CMD_88_0_0"}, {292, "CMD_90_0_0"}, {293, "CMD_92_0_0"}, {294, "CMD_94_0_0"}, {295, "CMD_95_0_0"},
    {296, "CMD_97_0_0"}, {297, "CMD_99_0_0"}, {298, "CMD_100_0_0"}, {299, "CMD_101_0_0"}, {300, "CMD_102_0_0"},
    {301, "CMD_103_0_0"}, {302, "CMD_105_0_0"}, {303, "CMD_106_0_0"}, {304, "CMD_107_0_0"}, {305, "CMD_107_1_0"},
    {306, "CMD_107_2_0"}, {307, "CMD_107_4_0"}, {308, "CMD_107_4_1"}, {309, "CMD_107_4_2"}, {310, "CMD_107_5_0"},
    {311, "CMD_107_6_0"}, {312, "CMD_107_7_0"}, {313, "CMD_107_8_0"}, {314, "CMD_107_9_0"}, {315, "CMD_107_10_0"},
    {316, "CMD_107_11_0"}, {317, "CMD_107_12_0"}, {318, "CMD_107_12_1"}, {319, "CMD_108_0_0"}, {320, "CMD_109_0_0"},
    {321, "CMD_110_0_0"}, {322, "CMD_111_0_0"}, {323, "CMD_111_1_0"}, {324, "CMD_111_2_0"}, {325, "CMD_112_0_0"},
    {326, "CMD_113_0_0"}, {327, "CMD_114_0_0"}, {328, "CMD_114_1_0"}, {329, "CMD_114_2_0"}, {330, "CMD_114_3_0"},
    {331, "CMD_114_1_1"}, {332, "CMD_114_2_1"}, {333, "CMD_114_3_1"}, {334, "CMD_114_4_0"}, {335, "CMD_114_5_0"},
    {336, "CMD_114_6_0"}, {337, "CMD_115_0_0"}, {338, "CMD_115_1_0"}, {339, "CMD_117_0_0"}, {340, "CMD_118_0_0"},
    {341, "CMD_119_0_0"}, {342, "CMD_119_0_1"}, {343, "CMD_119_0_2"}, {344, "CMD_119_1_0"}, {345, "CMD_119_2_0"},
    {346, "CMD_119_2_1"}, {347, "CMD_119_2_2"}, {348, "CMD_119_2_3"}, {349, "CMD_119_3_0"}, {350, "CMD_119_4_0"},
    {351, "CMD_119_4_1"}, {352, "CMD_119_4_2"}, {353, "CMD_119_4_3"}, {354, "CMD_119_4_4"}, {355, "CMD_119_4_5"},
    {356, "CMD_119_4_6"}, {357, "CMD_119_4_7"}, {358, "CUSTOM_CMD"}, {359, "GET_LASTERROR"},
    {360, "GET_STATUS_DESCRIPTIONEX"}, {361, "GET_BIT_STATE"}, {362, "CUSTOM_CMD_2"}, {363, "INIT_Ex1"},
    {364, "INIT_EX3"}, {365, "CMD_49_0_3"}, {366, "CMD_49_1_3"}, {367, "CMD_49_2_3"}, {368, "CMD_49_3_3"},
    {369, "CMD_49_4_3"}, {370, "CMD_49_5_3"}, {371, "CMD_49_6_0"}, {372, "CMD_49_6_1"}, {373, "CMD_49_6_2"},
    {374, "CMD_49_6_3"}, {375, "CMD_49_7_0"}, {376, "CMD_49_7_1"}, {377, "CMD_49_7_2"}, {378, "CMD_49_7_3"},
    {379, "CMD_49_8_0"}, {380, "CMD_49_8_1"}, {381, "CMD_49_8_2"}, {382, "CMD_49_8_3"}, {383, "CMD_49_9_0"},
    {384, "CMD_49_9_1"}, {385, "CMD_49_9_2"}, {386, "CMD_49_9_3"}, {387, "CMD_49_10_0"}, {388, "CMD_49_10_1"},
    {389, "CMD_49_10_2"}, {390, "CMD_49_10_3"}, {391, "CMD_49_11_0"}, {392, "CMD_49_11_1"}, {393, "CMD_49_11_2"},
    {394, "CMD_49_11_3"}, {396, "defaultTimeOut", Entry::PropertyGet},
    {396, "defaultTimeOut", Entry::PropertyPut},
    {395, "repeatCount", Entry::PropertyGet},
    {395, "repeatCount", Entry::PropertyPut},
    {397, "codePage", Entry::PropertyGet},
};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Pyrrel_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Pyrrel_KL",
        .clsid = com::make_guid("{04B6DE05-CA48-4D76-98C6-C5B86FC3CF1E}"),
        .interface_name = "ICS_BGR_Pyrrel_KL",
        .iid = com::make_guid("{A94E0FD7-7B4A-4C80-AFFC-B7AAE7B14E43}"),
        .members = kMembers,
        .spellings = kSpellings,
        .driver_table = &pyrrel::pyrrel_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::ChecksOption,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Pyrrel_KL_info() { return interface_of(CS_BGR_Pyrrel_KL_descriptor()); }

}  // namespace korvel::automation
