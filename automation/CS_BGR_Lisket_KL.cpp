#include "automation/CS_BGR_Lisket_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 195 entries, DISPID 200 + position but for positions 151 to 164 (201 + position) and INIT_EX3
// at position 165 (351). The INIT, raw-command and status-bit members stand between the journal
// prints and the sales without a text line. CMD_119_4_2 is a driver method that the interface
// does not offer.
constexpr MemberRow kMembers[] = {
    {201, "CMD_33_0_0"}, {202, "CMD_34_0_0"}, {203, "CMD_35_0_0"}, {204, "CMD_38_0_0"}, {205, "CMD_39_0_0"},
    {206, "CMD_41_0_0"}, {207, "CMD_42_0_0"}, {208, "CMD_43_0_0"}, {209, "CMD_43_0_1"}, {210, "CMD_44_0_0"},
    {211, "CMD_45_0_0"}, {212, "CMD_47_0_0"}, {213, "CMD_48_0_0"}, {214, "CMD_48_0_1"}, {215, "CMD_49_0_0"},
    {216, "CMD_49_0_1"}, {217, "CMD_49_0_2"}, {218, "CMD_49_1_0"}, {219, "CMD_49_1_1"}, {220, "CMD_49_1_2"},
    {221, "CMD_49_2_0"}, {222, "CMD_49_2_1"}, {223, "CMD_49_2_2"}, {224, "CMD_49_3_0"}, {225, "CMD_49_3_1"},
    {226, "CMD_49_3_2"}, {227, "CMD_49_4_0"}, {228, "CMD_49_4_1"}, {229, "CMD_49_4_2"}, {230, "CMD_49_5_0"},
    {231, "CMD_49_5_1"}, {232, "CMD_49_5_2"}, {233, "CMD_50_0_0"}, {234, "CMD_51_0_0"}, {235, "CMD_51_0_1"},
    {236, "CMD_51_0_2"}, {237, "CMD_52_0_0"}, {238, "CMD_52_0_1"}, {239, "CMD_52_0_2"}, {240, "CMD_52_1_0"},
    {241, "CMD_52_1_1"}, {242, "CMD_52_1_2"}, {243, "CMD_53_0_0"}, {244, "CMD_53_0_1"}, {245, "CMD_54_0_0"},
    {246, "CMD_56_0_0"}, {247, "CMD_57_0_0"}, {248, "CMD_57_0_1"}, {249, "CMD_58_0_0"}, {250, "CMD_58_0_1"},
    {251, "CMD_58_0_2"}, {252, "CMD_58_1_0"}, {253, "CMD_58_1_1"}, {254, "CMD_58_1_2"}, {255, "CMD_58_2_0"},
    {256, "CMD_58_2_1"}, {257, "CMD_58_2_2"}, {258, "CMD_58_3_0"}, {259, "CMD_58_3_1"}, {260, "CMD_58_3_2"},
    {261, "CMD_60_0_0"}, {262, "CMD_61_0_0"}, {263, "CMD_62_0_0"}, {264, "CMD_62_0_1"}, {265, "CMD_63_0_0"},
    {266, "CMD_64_0_0"}, {267, "CMD_65_0_0"}, {268, "CMD_66_0_0"}, {269, "CMD_66_0_1"}, {270, "CMD_68_0_0"},
    {271, "CMD_69_0_0"}, {272, "CMD_70_0_0"}, {273, "CMD_71_0_0"}, {274, "CMD_73_0_0"}, {275, "CMD_74_0_0"},
    {276, "CMD_74_0_1"}, {277, "CMD_76_0_0"}, {278, "CMD_79_0_0"}, {279, "CMD_80_0_0"}, {280, "CMD_83_0_0"},
    {281, "CMD_83_0_1"}, {282, "CMD_84_0_0"}, {283, "CMD_84_0_1"}, {284, "CMD_85_0_0"}, {285, "CMD_85_0_1"},
    {286, "CMD_86_0_0"}, {287, "CMD_86_0_1"}, {288, "CMD_87_0_0"}, {289, "CMD_87_0_1"}, {290, "CMD_88_0_0"},
    {291, "CMD_90_0_0"}, {292, "CMD_92_0_0"}, {293, "CMD_94_0_0"}, {294, "CMD_95_0_0"}, {295, "CMD_97_0_0"},
    {296, "CMD_99_0_0"}, {297, "CMD_100_0_0"}, {298, "CMD_101_0_0"}, {299, "CMD_102_0_0"}, {300, "CMD_103_0_0"},
    {301, "CMD_105_0_0"}, {302, "CMD_106_0_0"}, {303, "CMD_107_0_0"}, {304, "CMD_107_1_0"}, {305, "CMD_107_2_0"},
    {306, "CMD_107_4_0"}, {307, "CMD_107_4_1"}, {308, "CMD_107_4_2"}, {309, "CMD_107_5_0"}, {310, "CMD_107_6_0"},
    {311, "CMD_107_7_0"}, {312, "CMD_107_8_0"}, {313, "CMD_107_9_0"}, {314, "CMD_107_10_0"}, {315, "CMD_107_11_0"},
    {316, "CMD_107_12_0"}, {317, "CMD_107_12_1"}, {318, "CMD_108_0_0"}, {319, "CMD_109_0_0"}, {320, "CMD_110_0_0"},
    {321, "CMD_111_0_0"}, {322, "CMD_111_1_0"}, {323, "CMD_111_2_0"}, {324, "CMD_112_0_0"}, {325, "CMD_113_0_0"},
    {326, "CMD_114_0_0"}, {327, "CMD_114_1_0"}, {328, "CMD_114_2_0"}, {329, "CMD_114_3_0"}, {330, "CMD_114_1_1"},
    {331, "CMD_114_2_1"}, {332, "CMD_114_3_1"}, {333, "CMD_114_4_0"}, {334, "CMD_114_5_0"}, {335, "CMD_114_6_0"},
    {336, "CMD_115_0_0"}, {337, "CMD_115_1_0"}, {338, "CMD_117_0_0"}, {339, "CMD_118_0_0"}, {340, "CMD_119_0_0"},
    {341, "CMD_119_0_1"}, {342, "CMD_119_0_2"}, {343, "CMD_119_1_0"}, {344, "CMD_119_2_0"}, {345, "CMD_119_2_1"},
    {346, "CMD_119_2_2"}, {347, "CMD_119_2_3"}, {348, "CMD_119_3_0"}, {349, "CMD_119_4_0"}, {350, "CMD_119_4_1"},
    {352, "CMD_119_4_3"}, {353, "CMD_119_4_4"}, {354, "CMD_119_4_5"}, {355, "CMD_119_4_6"}, {356, "CMD_119_4_7"},
    {357, "CMD_122_0_0"}, {358, "CMD_123_0_0"}, {359, "CMD_124_0_0"}, {360, "CUSTOM_CMD"}, {361, "GET_LASTERROR"},
    {362, "GET_STATUS_DESCRIPTIONEX"}, {363, "GET_BIT_STATE"}, {364, "INIT_Ex1"}, {365, "CUSTOM_CMD_2"},
    {351, "INIT_EX3"}, {366, "CMD_49_0_3"}, {367, "CMD_49_1_3"}, {368, "CMD_49_2_3"}, {369, "CMD_49_3_3"},
    {370, "CMD_49_4_3"}, {371, "CMD_49_5_3"}, {372, "CMD_49_6_0"}, {373, "CMD_49_6_1"}, {374, "CMD_49_6_2"},
    {375, "CMD_49_6_3"}, {376, "CMD_49_7_0"}, {377, "CMD_49_7_1"}, {378, "CMD_49_7_2"}, {379, "CMD_49_7_3"},
    {380, "CMD_49_8_0"}, {381, "CMD_49_8_1"}, {382, "CMD_49_8_2"}, {383, "CMD_49_8_3"}, {384, "CMD_49_9_0"},
    {385, "CMD_49_9_1"}, {386, "CMD_49_9_2"}, {387, "CMD_49_9_3"}, {388, "CMD_49_10_0"}, {389, "CMD_49_10_1"},
    {390, "CMD_49_10_2"}, {391, "CMD_49_10_3"}, {392, "CMD_49_11_0"}, {393, "CMD_49_11_1"}, {394, "CMD_49_11_2"},
    {395, "CMD_49_11_3"},
};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Lisket_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Lisket_KL",
        .clsid = com::make_guid("{1294695B-FFD6-45E1-95EF-1D08A347A320}"),
        .interface_name = "ICS_BGR_Lisket_KL",
        .iid = com::make_guid("{6EF6849A-26C2-4F96-BDB9-23B3532F68B2}"),
        .members = kMembers,
        .spellings = kSpellings,
        .driver_table = &lisket::lisket_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::Fails,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Lisket_KL_info() { return interface_of(CS_BGR_Lisket_KL_descriptor()); }

}  // namespace korvel::automation
