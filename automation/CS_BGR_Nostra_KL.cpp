#include "automation/CS_BGR_Nostra_KL.h"

#include "automation/member_table.h"

namespace korvel::automation {

namespace {

// The shapes of failure by position: the members written plainly answer -1 (or, built-in members,
// do their own); the members of no_handler fail with E_UNEXPECTED after the result -1; those of
// no_preset, which have no parameters, fail without writing a result.
constexpr MemberRow no_handler(com::DISPID dispid, std::string_view name) {
    return {dispid, name, Entry::Method, OnFailure::MinusOneRaises};
}
constexpr MemberRow no_preset(com::DISPID dispid, std::string_view name) {
    return {dispid, name, Entry::Method, OnFailure::Raises};
}

// 174 entries, DISPID 200 + position but for positions 139 to 147 (346, 347, then 339 to 345)
// and the swapped 154 and 155 (355, 354).
constexpr MemberRow kMembers[] = {
    {201, "INIT_Ex1"}, {202, "CUSTOM_CMD"}, no_preset(203, "CMD_33_0_0"), no_handler(204, "CMD_35_0_0"),
    no_handler(205, "CMD_38_0_0"), no_handler(206, "CMD_39_0_0"), no_handler(207, "CMD_42_0_0"),
    no_handler(208, "CMD_43_0_0"), no_handler(209, "CMD_43_0_1"), no_handler(210, "CMD_44_0_0"),
    no_handler(211, "CMD_47_0_0"), no_handler(212, "CMD_48_0_0"), no_handler(213, "CMD_48_0_1"),
    no_handler(214, "CMD_49_0_0"), no_handler(215, "CMD_49_0_1"), no_handler(216, "CMD_49_0_2"),
    no_handler(217, "CMD_49_1_0"), no_handler(218, "CMD_49_1_1"), no_handler(219, "CMD_49_1_2"),
    no_handler(220, "CMD_49_2_0"), no_handler(221, "CMD_49_2_1"), no_handler(222, "CMD_49_2_2"),
    no_handler(223, "CMD_49_3_0"), no_handler(224, "CMD_49_3_1"), no_handler(225, "CMD_49_3_2"),
    no_handler(226, "CMD_49_4_0"), no_handler(227, "CMD_49_4_1"), no_handler(228, "CMD_49_4_2"),
    no_handler(229, "CMD_49_5_0"), no_handler(230, "CMD_49_5_1"), no_handler(231, "CMD_49_5_2"),
    no_handler(232, "CMD_50_0_0"), no_handler(233, "CMD_51_0_0"), no_handler(234, "CMD_51_0_1"),
    no_handler(235, "CMD_51_0_2"), no_handler(236, "CMD_52_0_0"), no_handler(237, "CMD_52_0_1"),
    no_handler(238, "CMD_52_0_2"), no_handler(239, "CMD_52_1_0"), no_handler(240, "CMD_52_1_1"),
    no_handler(241, "CMD_52_1_2"), no_handler(242, "CMD_53_0_0"), no_handler(243, "CMD_53_0_1"),
    no_handler(244, "CMD_54_0_0"), no_handler(245, "CMD_56_0_0"), no_handler(246, "CMD_57_0_0"),
    no_handler(247, "CMD_57_0_1"), no_handler(248, "CMD_58_0_0"), no_handler(249, "CMD_58_0_1"),
    no_handler(250, "CMD_58_0_2"), no_handler(251, "CMD_58_1_0"), no_handler(252, "CMD_58_1_1"),
    no_handler(253, "CMD_58_1_2"), no_handler(254, "CMD_58_2_0"), no_handler(255, "CMD_58_2_1"),
    no_handler(256, "CMD_58_2_2"), no_handler(257, "CMD_58_3_0"), no_handler(258, "CMD_58_3_1"),
    no_handler(259, "CMD_58_3_2"), no_preset(260, "CMD_60_0_0"), no_handler(261, "CMD_61_0_0"),
    no_handler(262, "CMD_62_0_0"), no_handler(263, "CMD_62_0_1"), no_preset(264, "CMD_63_0_0"),
    no_handler(265, "CMD_64_0_0"), no_handler(266, "CMD_65_0_0"), no_handler(267, "CMD_66_0_0"),
    no_handler(268, "CMD_66_0_1"), no_handler(269, "CMD_68_0_0"), no_handler(270, "CMD_69_0_0"),
    no_handler(271, "CMD_70_0_0"), no_preset(272, "CMD_71_0_0"), no_handler(273, "CMD_73_0_0"),
    no_handler(274, "CMD_74_0_0"), no_handler(275, "CMD_74_0_1"), no_handler(276, "CMD_76_0_0"),
    no_handler(277, "CMD_79_0_0"), no_handler(278, "CMD_80_0_0"), {279, "GET_STATUS_DESCRIPTION"},
    {280, "GET_BIT_STATE"}, {281, "CMD_83_0_0"}, no_handler(282, "CMD_83_0_1"), no_handler(283, "CMD_85_0_0"),
    no_handler(284, "CMD_85_0_1"), no_handler(285, "CMD_86_0_0"), no_handler(286, "CMD_86_0_1"),
    no_handler(287, "CMD_87_0_0"), no_handler(288, "CMD_87_0_1"), no_handler(289, "CMD_88_0_0"),
    no_handler(290, "CMD_90_0_0"), no_handler(291, "CMD_92_0_0"), no_handler(292, "CMD_94_0_0"),
    no_handler(293, "CMD_95_0_0"), no_handler(294, "CMD_97_0_0"), no_handler(295, "CMD_99_0_0"),
    no_handler(296, "CMD_100_0_0"), no_handler(297, "CMD_101_0_0"), {298, "CMD_102_0_0"}, {299, "CMD_103_0_0"},
    no_preset(300, "CMD_105_0_0"), {301, "CMD_106_0_0"}, {302, "CMD_107_0_0"}, {303, "CMD_107_1_0"},
    {304, "CMD_107_2_0"}, {305, "CMD_107_4_0"}, {306, "CMD_107_4_1"}, {307, "CMD_107_4_2"}, {308, "CMD_107_5_0"},
    {309, "CMD_107_6_0"}, {310, "CMD_107_7_0"}, {311, "CMD_107_8_0"}, {312, "CMD_107_9_0"}, {313, "CMD_107_10_0"},
    {314, "CMD_107_11_0"}, {315, "CMD_107_12_0"}, {316, "CMD_107_12_1"}, {317, "CMD_108_0_0"}, {318, "CMD_109_0_0"},
    {319, "CMD_110_0_0"}, {320, "CMD_111_0_0"}, {321, "CMD_111_1_0"}, {322, "CMD_111_2_0"}, {323, "CMD_112_0_0"},
    {324, "CMD_113_0_0"}, {325, "CMD_114_0_0"}, {326, "CMD_114_1_0"}, {327, "CMD_114_2_0"}, {328, "CMD_114_3_0"},
    {329, "CMD_114_1_1"}, {330, "CMD_114_2_1"}, {331, "CMD_114_3_1"}, {332, "CMD_114_4_0"}, {333, "CMD_114_5_0"},
    {334, "CMD_114_6_0"}, {335, "CMD_115_0_0"}, {336, "CMD_115_1_0"}, {337, "CMD_117_0_0"}, {338, "CMD_118_0_0"},
    {346, "CMD_119_2_3"}, {347, "CMD_119_3_0"}, {339, "GET_LASTERROR"}, {340, "GET_STATUS_DESCRIPTIONEX"},
    {341, "CUSTOM_CMD_2"}, {342, "INIT_EX3"}, {343, "CMD_49_0_3"}, {344, "CMD_49_1_3"}, {345, "CMD_49_2_3"},
    {348, "CMD_49_3_3"}, {349, "CMD_49_4_3"}, {350, "CMD_49_5_3"}, {351, "CMD_49_6_0"}, {352, "CMD_49_6_1"},
    {353, "CMD_49_6_2"}, {355, "CMD_49_6_3"}, {354, "CMD_49_7_0"}, {356, "CMD_49_7_1"}, {357, "CMD_49_7_2"},
    {358, "CMD_49_7_3"}, {359, "CMD_49_8_0"}, {360, "CMD_49_8_1"}, {361, "CMD_49_8_2"}, {362, "CMD_49_8_3"},
    {363, "CMD_49_9_0"}, {364, "CMD_49_9_1"}, {365, "CMD_49_9_2"}, {366, "CMD_49_9_3"}, {367, "CMD_49_10_0"},
    {368, "CMD_49_10_1"}, {369, "CMD_49_10_2"}, {370, "CMD_49_10_3"}, {371, "CMD_49_11_0"}, {372, "CMD_49_11_1"},
    {373, "CMD_49_11_2"}, {374, "CMD_49_11_3"},
};

// Wherever the driver writes one of these names in other letter case, the interface's form stands;
// command 65 names its last two sums TotG and TotH, command 90 its serial number Ser, the result
// of command 95 is Resut. The interface declares the free-record count of command 68 [in] and
// the text of command 42 [in, out].
constexpr Spelling kSpellings[] = {
    {"", "AllReceipt"},
    {"", "SIGN"},
    {"", "Option"},
    {"", "FP_Result"},
    {"", "Input_Text"},
    {"CMD_65_0_0", "TotG", "TaxG"},
    {"CMD_65_0_0", "TotH", "TaxH"},
    {"CMD_90_0_0", "Ser", "Serial"},
    {"CMD_95_0_0", "Resut", "Result"},
    {"CMD_68_0_0", "Logical", "", Declared::In},
    {"CMD_42_0_0", "TheText", "", Declared::InOut},
};

// Once the register answers its status, INIT_Ex1 reads one setting with the raw command 255 and
// writes 0 into its twelfth field when that is not 0. The leading bytes 0x84 and 0x86 select the
// read and the write; they go on the wire as they stand.
constexpr ConnectionCheck kParameterCheck{
    .command = 255,
    .read_request = "\x84" "5;1;",
    .field = 12,
    .wanted = 0,
    .write_request = "\x86" "5;1;;;;;;;;;;0;",
};

}  // namespace

const ClassDescriptor& CS_BGR_Nostra_KL_descriptor() {
    static const ClassDescriptor descriptor{
        .coclass = "CS_BGR_Nostra_KL",
        .clsid = com::make_guid("{41C5909B-A983-47DB-B13D-2E96F334BDCC}"),
        .interface_name = "ICS_BGR_Nostra_KL",
        .iid = com::make_guid("{6722E13A-88CD-42F3-8489-7ACD6ED0F905}"),
        .members = kMembers,
        .spellings = kSpellings,
        .driver_table = &nostra::nostra_table,
        .init_ex1_opens = InitEx1Open::Always,
        .status_before_init = StatusBeforeInit::Fails,
        .connection_check = &kParameterCheck,
    };
    return descriptor;
}

const com::InterfaceInfo& ICS_BGR_Nostra_KL_info() { return interface_of(CS_BGR_Nostra_KL_descriptor()); }

}  // namespace korvel::automation
