/*
 * Builds the type information of the COM server from a fixed table of members and the driver's
 * command table. For each entry of kRows, build_ipelmora_members takes a hand-written signature if
 * there is one and otherwise derives it from the driver's row of that name. An entry with neither
 * stops the build with an exception. The library, interface and coclass descriptions are
 * function-local statics: asking for the coclass builds the interfaces it points to, so no order
 * of initialization across source files is needed.
 */
#include "pelmora/server/pelmora_library.h"

#include <stdexcept>
#include <string>

#include "pelmora/u_FP_TANSANIA.h"

namespace korvel::pelmora {

namespace {

using com::in;
using com::in_out;
using com::member;
using com::retval;

// 161 entries. The DISPIDs run with the positions but for two gaps (278 and 279) and the later
// members that took the free numbers.
constexpr MemberRow kRows[] = {
    {201, "INIT_MY_FP"}, {202, "CONNECT_TO_PRINTER"}, {203, "CLOSE_CONNECTION"}, {204, "CMD_33_0_0"},
    {205, "CMD_35_0_0"}, {206, "CMD_36_0_0"}, {207, "CMD_36_0_1"}, {208, "CMD_38_0_0"}, {209, "CMD_39_0_0"},
    {210, "CMD_41_0_0"}, {211, "CMD_42_0_0"}, {212, "CMD_43_0_0"}, {213, "CMD_43_0_1"}, {214, "CMD_44_0_0"},
    {215, "CMD_45_0_0"}, {216, "CMD_47_0_0"}, {217, "CMD_48_0_0"}, {218, "CMD_48_0_1"}, {219, "CMD_49_0_0"},
    {220, "CMD_49_0_1"}, {221, "CMD_49_0_2"}, {222, "CMD_49_0_3"}, {223, "CMD_49_0_4"}, {224, "CMD_49_0_5"},
    {225, "CMD_49_0_6"}, {226, "CMD_49_0_7"}, {227, "CMD_49_0_8"}, {228, "CMD_50_0_0"}, {229, "CMD_51_0_0"},
    {230, "CMD_51_0_1"}, {231, "CMD_51_0_2"}, {232, "CMD_52_0_0"}, {233, "CMD_52_0_1"}, {234, "CMD_52_0_2"},
    {235, "CMD_53_0_0"}, {236, "CMD_53_0_1"}, {237, "CMD_53_0_2"}, {238, "CMD_53_0_3"}, {239, "CMD_54_0_0"},
    {240, "CMD_56_0_0"}, {241, "CMD_58_0_0"}, {242, "CMD_58_0_1"}, {243, "CMD_58_0_2"}, {244, "CMD_58_0_3"},
    {245, "CMD_58_0_4"}, {246, "CMD_60_0_0"}, {247, "CMD_61_0_0"}, {248, "CMD_62_0_0"}, {249, "CMD_63_0_0"},
    {250, "CMD_62_0_1"}, {251, "CMD_64_0_0"}, {252, "CMD_65_0_0"}, {253, "CMD_68_0_0"}, {254, "CMD_69_0_0"},
    {255, "CMD_70_0_0"}, {256, "CMD_71_0_0"}, {257, "CMD_73_0_0"}, {258, "CMD_74_0_0"}, {259, "CMD_74_0_1"},
    {260, "CMD_76_0_0"}, {261, "CMD_79_0_0"}, {262, "CMD_80_0_0"}, {263, "CMD_83_0_0"}, {264, "CMD_83_0_1"},
    {265, "CMD_84_0_0"}, {266, "CMD_84_0_1"}, {267, "CMD_90_0_0"}, {268, "CMD_85_0_0"}, {269, "CMD_85_0_1"},
    {270, "CMD_86_0_0"}, {271, "CMD_86_0_1"}, {272, "CMD_92_0_0"}, {273, "CMD_93_0_0"}, {274, "CMD_94_0_0"},
    {275, "CMD_95_0_0"}, {276, "CMD_97_0_0"}, {277, "CMD_99_0_0"}, {280, "CMD_100_0_0"}, {281, "CMD_101_0_0"},
    {282, "CMD_102_0_0"}, {283, "CMD_103_0_0"}, {284, "CMD_105_0_0"}, {285, "CMD_106_0_0"}, {286, "CMD_107_0_0"},
    {287, "CMD_107_1_0"}, {288, "CMD_107_2_0"}, {289, "CMD_107_3_0"}, {290, "CMD_107_4_0"}, {291, "CMD_107_4_1"},
    {292, "CMD_107_4_2"}, {293, "CMD_107_5_0"}, {294, "CMD_107_6_0"}, {295, "CMD_107_7_0"}, {296, "CMD_107_8_0"},
    {297, "CMD_107_9_0"}, {298, "CMD_107_10_0"}, {299, "CMD_107_11_0"}, {300, "CMD_107_12_0"},
    {301, "CMD_107_12_1"}, {302, "CMD_109_0"}, {303, "CMD_110_0"}, {304, "CMD_111_0"}, {305, "CMD_111_1"},
    {306, "CMD_112_0"}, {307, "CMD_113_0"}, {308, "CMD_114_0"}, {309, "CMD_114_1"}, {310, "CMD_114_2"},
    {311, "CMD_114_3"}, {312, "CMD_114_4"}, {313, "CMD_114_5"}, {314, "CMD_114_6"}, {315, "CMD_114_7"},
    {316, "CMD_114_8"}, {317, "CMD_114_9"}, {318, "CMD_114_10"}, {319, "CMD_114_11"}, {320, "CMD_115_0"},
    {321, "CMD_115_1"}, {322, "CMD_116_0"}, {323, "CMD_117_0"}, {324, "CMD_118_0"}, {325, "CMD_121_0"},
    {327, "CMD_120_0"}, {328, "CMD_120_1"}, {329, "CMD_120_2"}, {330, "CMD_120_3"}, {331, "CMD_120_4"},
    {332, "CMD_120_5"}, {333, "CMD_120_6"}, {334, "CMD_120_7"}, {335, "CMD_120_8"}, {336, "CMD_120_9"},
    {337, "CMD_120_10"}, {338, "CMD_120_11"}, {339, "CMD_120_12"}, {340, "CMD_120_13"}, {341, "CMD_120_14"},
    {342, "CMD_120_15"}, {343, "CMD_120_16"}, {344, "CMD_120_17"}, {345, "CMD_120_18"}, {346, "CMD_120_19"},
    {347, "CMD_120_20"}, {348, "CMD_120_21"}, {349, "CMD_120_22"}, {350, "CMD_120_23"}, {351, "CMD_120_24"},
    {352, "CMD_120_25"}, {353, "CMD_120_26"}, {354, "CMD_120_27"}, {355, "CMD_41_0_1"}, {326, "CMD_49_0_9"},
    {356, "CMD_49_0_10"}, {357, "CUSTOM_CMD"}, {358, "GET_BIT_STATE"}, {359, "INIT_MY_FP2"}, {360, "CMD_49_0_11"},
    {361, "GetLastErrorCode"}, {362, "GetLastErrorMessage"}, {363, "CMD_111_2"},
};

// Parameters that the type library names otherwise than the driver's row.
struct Spelling {
    // The name in kRows, not the driver's method name where the two differ.
    std::string_view member;
    std::string_view driver_name;
    std::string_view interface_name;
};

// Clients can see parameter names through the type information, so these spellings are part of the
// interface. Member and driver name must both match exactly, including case.
constexpr Spelling kSpellings[] = {
    {"CMD_85_0_0", "OPTION", "Option"},     {"CMD_85_0_1", "OPTION", "Option"},
    {"CMD_100_0_0", "INPUT_TEXT", "Input_Text"}, {"CMD_121_0", "Address", "TRGT_ADDR"},
    {"CMD_121_0", "Bytes", "BlockLength"},  {"CMD_121_0", "Data", "AnswerData"},
};

// Members whose signatures are written by hand instead of being derived from a driver row. Each
// also needs its entry in kRows, which decides its position, and the DISPID must be the same in
// both places.
const std::vector<com::MemberInfo>& builtin_members() {
    static const std::vector<com::MemberInfo> members = {
        member("INIT_MY_FP", 201,
               {in("TRGT_PORT", com::VT_INT), in("TRGT_BAUDRATE", com::VT_INT), in("SET_DTR_TO", com::VT_BOOL),
                in("SET_RTS_TO", com::VT_BOOL), in("MODEL_INDX", com::VT_INT), retval(com::VT_I4)}),
        member("CONNECT_TO_PRINTER", 202, {retval(com::VT_I4)}),
        member("CLOSE_CONNECTION", 203, {retval(com::VT_I4)}),
        member("CMD_74_0_0", 258,
               {in("Option"), in_out("S0"), in_out("S1"), in_out("S2"), in_out("S3"), in_out("S4"), in_out("S5"),
                retval(com::VT_I4)}),
        member("CMD_74_0_1", 259,
               {in_out("S0"), in_out("S1"), in_out("S2"), in_out("S3"), in_out("S4"), in_out("S5"),
                retval(com::VT_I4)}),
        member("CUSTOM_CMD", 357,
               {in("CMD", com::VT_INT), in_out("INPUT_STR"), in_out("OUTPUT_STR"), retval(com::VT_BOOL)}),
        member("GET_BIT_STATE", 358, {in("BYTE_INDEX", com::VT_I4), in("BIT_INDEX", com::VT_I4), retval(com::VT_BOOL)}),
        member("INIT_MY_FP2", 359, {in("IP_ADDRESS"), in("PORT_NUMBER"), retval(com::VT_I4)}),
        member("GetLastErrorCode", 361, {retval(com::VT_I4)}),
        member("GetLastErrorMessage", 362, {retval(com::VT_BSTR)}),
    };
    return members;
}

// The pointer leads into the static vector, which does not change after it is built, so it stays
// valid. Null means that the member has to come from the driver table.
const com::MemberInfo* find_builtin(std::string_view name) {
    for (const auto& m : builtin_members()) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

// Falls back to the driver's own name, so kSpellings needs entries for the exceptions alone.
std::string interface_spelling(std::string_view member_name, const std::string& driver_name) {
    for (const Spelling& s : kSpellings) {
        if (s.member == member_name && s.driver_name == driver_name) return std::string(s.interface_name);
    }
    return driver_name;
}

// A command member: the driver row's inputs as [in] BSTR and its outputs as [in, out] BSTR in
// the head's order, and the Integer result as the retval.
com::MemberInfo command_member(const MemberRow& row, const engine::Command& command) {
    std::vector<com::ParamInfo> params;
    for (const engine::HeadParam& p : command.params) {
        // The index counts within the inputs or within the outputs, not over the whole head, so
        // the output flag must choose the list first. For CMD_121_0 the third parameter is output
        // 0, "Data", which the interface calls "AnswerData".
        const std::string& name = p.output ? command.outputs[p.index].name : command.inputs[p.index].name;
        params.push_back(p.output ? in_out(interface_spelling(row.name, name)) : in(interface_spelling(row.name, name)));
    }
    // The return value goes last, after the parameters from the head.
    params.push_back(retval(com::VT_I4));
    return member(std::string(row.name), row.dispid, std::move(params));
}

}  // namespace

// The view covers a static array, so callers may keep it.
std::span<const MemberRow> ipelmora_rows() { return kRows; }

std::span<const com::MemberInfo> ipelmora_builtin_members() { return builtin_members(); }

bool is_builtin_member(std::string_view name) { return find_builtin(name) != nullptr; }

// CMD_121_0 is the one member whose driver row has another name. Use this for each lookup in the
// command table, or that member is not found.
std::string_view driver_method_of(std::string_view member_name) {
    return member_name == "CMD_121_0" ? std::string_view("CMD_121_0_0") : member_name;
}

// The result follows the order of kRows, not that of the DISPIDs: CMD_49_0_9 has 326 but comes
// after 355. In a dual interface the order of the members is also the order of the vtable, so
// moving entries would break clients that are bound to it early.
std::vector<com::MemberInfo> build_ipelmora_members(const engine::CommandTable& table) {
    std::vector<com::MemberInfo> members;
    // Collects the names of all bad entries so that one exception reports them together.
    std::string unknown;
    for (const MemberRow& row : kRows) {
        // The hand-written signatures come first, so a driver row with the same name would not
        // replace one.
        if (const com::MemberInfo* builtin = find_builtin(row.name)) {
            // A DISPID that differs from kRows is noted here, and the exception below then
            // discards the whole list.
            if (builtin->dispid != row.dispid) unknown += " " + std::string(row.name) + " (DISPID)";
            members.push_back(*builtin);
        } else if (const engine::Command* command = table.find(driver_method_of(row.name))) {
            members.push_back(command_member(row, *command));
        } else {
            unknown += " " + std::string(row.name);
        }
    }
    // A mismatch between the tables is a programming error. It appears when the interface is first
    // asked for, not when a client calls the member.
    if (!unknown.empty()) throw std::logic_error("IPelmora: members without a driver method:" + unknown);
    return members;
}

const com::TypeLibrary& pelmora_library() {
    static const com::TypeLibrary library{"Pelmora", com::make_guid("{01EAABC4-69D7-4670-A468-6B1FA8C0ADB5}"), 1, 0,
                                          "Pelmora Library", 1033};
    return library;
}

// If building the members throws, the static stays uninitialized and the next call tries again.
const com::InterfaceInfo& IPelmora_info() {
    static const com::InterfaceInfo info("IPelmora", com::make_guid("{0D66AF0E-5E12-400C-B36F-3AA63A5ABDBB}"),
                                         build_ipelmora_members(tanzania_table()), com::InterfaceInfo::Kind::Dual,
                                         "Dispatch interface for Pelmora Object");
    return info;
}

// The outgoing interface. As a dispinterface it is called through IDispatch::Invoke, so the sender
// must use DISPID_ON_ERROR and the two arguments as declared here.
const com::InterfaceInfo& IPelmoraEvents_info() {
    static const com::InterfaceInfo info(
        "IPelmoraEvents", com::make_guid("{807FAF3B-D037-4F52-8E3E-281A61433BD6}"),
        {member("ON_ERROR", DISPID_ON_ERROR, {in("LastErrorCode", com::VT_I4), in("LastErrorMessage")})},
        com::InterfaceInfo::Kind::DispInterface);
    return info;
}

// Unlike the members of IPelmora, which hand text back through in-out strings, these methods have
// pure out parameters: six single bytes and one flag.
const com::InterfaceInfo& IPrinterStatus_info() {
    static const com::InterfaceInfo info{
        "IPrinterStatus",
        com::make_guid("{E41CCD7E-9A8A-4644-B709-A0A0E05DB2B3}"),
        {member("GET_STATUS_BYTES", 1,
                {com::out("S0", com::VT_UI1), com::out("S1", com::VT_UI1), com::out("S2", com::VT_UI1),
                 com::out("S3", com::VT_UI1), com::out("S4", com::VT_UI1), com::out("S5", com::VT_UI1)}),
         member("GET_ANSWER_LOST", 2, {com::out("LOST", com::VT_BOOL)})}};
    return info;
}

// Stores pointers to the three interface descriptions, which are statics and so remain valid. The
// first call also runs the check of kRows against the driver table and can therefore throw.
const com::CoclassInfo& Pelmora_coclass() {
    static const com::CoclassInfo coclass{"Pelmora",         com::make_guid("{19114B12-FBF4-42A4-A0A2-8318880416E5}"),
                                          &IPelmora_info(),  &IPelmoraEvents_info(),
                                          "Pelmora Object",  &IPrinterStatus_info()};
    return coclass;
}

}  // namespace korvel::pelmora
