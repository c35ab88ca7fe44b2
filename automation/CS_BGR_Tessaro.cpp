#include "automation/CS_BGR_Tessaro.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// 169 entries, DISPID 200 + position throughout: the 162 command members, then the raw-command,
// status-bit and INIT members at positions 163 to 169.
constexpr MemberRow kMembers[] = {
    {201, "CMD_33_0_0"}, {202, "CMD_34_0_0"}, {203, "CMD_35_0_0"}, {204, "CMD_38_0_0"}, {205, "CMD_39_0_0"},
    {206, "CMD_41_0_0"}, {207, "CMD_41_0_1"}, {208, "CMD_42_0_0"}, {209, "CMD_43_0_0"}, {210, "CMD_43_0_1"},
    {211, "CMD_44_0_0"}, {212, "CMD_45_0_0"}, {213, "CMD_47_0_0"}, {214, "CMD_48_0_0"}, {215, "CMD_48_0_1"},
    {216, "CMD_49_0_0"}, {217, "CMD_49_0_1"}, {218, "CMD_49_0_2"}, {219, "CMD_49_1_0"}, {220, "CMD_49_1_1"},
    {221, "CMD_49_1_2"}, {222, "CMD_49_2_0"}, {223, "CMD_49_2_1"}, {224, "CMD_49_2_2"}, {225, "CMD_49_3_0"},
    {226, "CMD_49_3_1"}, {227, "CMD_49_3_2"}, {228, "CMD_49_4_0"}, {229, "CMD_49_4_1"}, {230, "CMD_49_4_2"},
    {231, "CMD_49_5_0"}, {232, "CMD_49_5_1"}, {233, "CMD_49_5_2"}, {234, "CMD_49_6_0"}, {235, "CMD_49_6_1"},
    {236, "CMD_49_6_2"}, {237, "CMD_49_7_0"}, {238, "CMD_49_7_1"}, {239, "CMD_49_7_2"}, {240, "CMD_49_8_0"},
    {241, "CMD_49_8_1"}, {242, "CMD_49_8_2"}, {243, "CMD_49_9_0"}, {244, "CMD_49_9_1"}, {245, "CMD_49_9_2"},
    {246, "CMD_49_10_0"}, {247, "CMD_49_10_1"}, {248, "CMD_49_10_2"}, {249, "CMD_49_11_0"}, {250, "CMD_49_11_1"},
    {251, "CMD_49_11_2"}, {252, "CMD_50_0_0"}, {253, "CMD_51_0_0"}, {254, "CMD_51_0_1"}, {255, "CMD_51_0_2"},
    {256, "CMD_52_0_0"}, {257, "CMD_52_0_1"}, {258, "CMD_52_0_2"}, {259, "CMD_52_1_0"}, {260, "CMD_52_1_1"},
    {261, "CMD_52_1_2"}, {262, "CMD_52_2_0"}, {263, "CMD_52_2_1"}, {264, "CMD_52_3_0"}, {265, "CMD_52_3_1"},
    {266, "CMD_53_0_0"}, {267, "CMD_53_0_1"}, {268, "CMD_54_0_0"}, {269, "CMD_56_0_0"}, {270, "CMD_57_0_0"},
    {271, "CMD_57_0_1"}, {272, "CMD_58_2_0"}, {273, "CMD_58_2_1"}, {274, "CMD_58_2_2"}, {275, "CMD_58_3_0"},
    {276, "CMD_58_3_1"}, {277, "CMD_58_3_2"}, {278, "CMD_60_0_0"}, {279, "CMD_61_0_0"}, {280, "CMD_62_0_0"},
    {281, "CMD_62_0_1"}, {282, "CMD_63_0_0"}, {283, "CMD_64_0_0"}, {284, "CMD_65_0_0"}, {285, "CMD_66_0_0"},
    {286, "CMD_66_0_1"}, {287, "CMD_68_0_0"}, {288, "CMD_69_0_0"}, {289, "CMD_70_0_0"}, {290, "CMD_71_0_0"},
    {291, "CMD_73_0_0"}, {292, "CMD_74_0_0"}, {293, "CMD_74_0_1"}, {294, "CMD_76_0_0"}, {295, "CMD_79_0_0"},
    {296, "CMD_80_0_0"}, {297, "CMD_83_0_0"}, {298, "CMD_83_0_1"}, {299, "CMD_84_0_0"}, {300, "CMD_84_0_1"},
    {301, "CMD_85_0_0"}, {302, "CMD_85_0_1"}, {303, "CMD_86_0_0"}, {304, "CMD_86_0_1"}, {305, "CMD_87_0_0"},
    {306, "CMD_87_0_1"}, {307, "CMD_88_0_0"}, {308, "CMD_90_0_0"}, {309, "CMD_92_0_0"}, {310, "CMD_94_0_0"},
    {311, "CMD_95_0_0"}, {312, "CMD_97_0_0"}, {313, "CMD_99_0_0"}, {314, "CMD_100_0_0"}, {315, "CMD_101_0_0"},
    {316, "CMD_102_0_0"}, {317, "CMD_103_0_0"}, {318, "CMD_105_0_0"}, {319, "CMD_106_0_0"}, {320, "CMD_107_0_0"},
    {321, "CMD_107_1_0"}, {322, "CMD_107_2_0"}, {323, "CMD_107_4_0"}, {324, "CMD_107_4_1"}, {325, "CMD_107_4_2"},
    {326, "CMD_107_5_0"}, {327, "CMD_107_6_0"}, {328, "CMD_107_7_0"}, {329, "CMD_107_8_0"}, {330, "CMD_107_9_0"},
    {331, "CMD_107_10_0"}, {332, "CMD_107_11_0"}, {333, "CMD_107_12_0"}, {334, "CMD_107_12_1"}, {335, "CMD_108_0_0"},
    {336, "CMD_109_0_0"}, {337, "CMD_110_0_0"}, {338, "CMD_111_0_0"}, {339, "CMD_111_1_0"}, {340, "CMD_111_2_0"},
    {341, "CMD_112_0_0"}, {342, "CMD_113_0_0"}, {343, "CMD_114_0_0"}, {344, "CMD_114_1_0"}, {345, "CMD_114_1_1"},
    {346, "CMD_114_2_0"}, {347, "CMD_114_2_1"}, {348, "CMD_114_3_0"}, {349, "CMD_114_3_1"}, {350, "CMD_114_4_1"},
    {351, "CMD_114_5_0"}, {352, "CMD_114_6_0"}, {353, "CMD_115_0_0"}, {354, "CMD_115_0_1"}, {355, "CMD_115_0_2"},
    {356, "CMD_117_0_0"}, {357, "CMD_118_0_0"}, {358, "CMD_119_0_0"}, {359, "CMD_120_0_0"}, {360, "CMD_120_0_1"},
    {361, "CMD_121_0_0"}, {362, "CMD_122_0_0"}, {363, "CUSTOM_CMD"}, {364, "CUSTOM_CMD_2"}, {365, "GET_LASTERROR"},
    {366, "GET_STATUS_DESCRIPTIONEX"}, {367, "GET_BIT_STATE"}, {368, "INIT_Ex1"}, {369, "INIT_EX3"},
};

// Wherever the driver writes one of these names in other letter case, the interface's form stands.
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"}, {"", "SIGN"}, {"", "Option"}, {"", "FP_Result"}, {"", "Input_Text"},
};

}  // namespace

const ClassDescriptor& CS_BGR_Tessaro_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Tessaro",
        .clsid = com::make_guid("{103EEF9F-C09B-466F-91C3-30750FC0E8A8}"),
        .interface_name = "ICS_BGR_Tessaro",
        .iid = com::make_guid("{15543C3A-A5A6-4650-BAD6-08FC45BC1C0D}"),
        .members = kMembers,
        .spellings = kSpellings,
        .driver_table = &tessaro::tessaro_table,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Tessaro_info() { return interface_of(CS_BGR_Tessaro_descriptor()); }

}  // namespace korvel::automation
