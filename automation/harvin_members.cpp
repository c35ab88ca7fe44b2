/*
 * Builds the member table of one automation interface by walking a fixed list of names and giving
 * each a parameter list and a DISPID. A name found in declared_members takes its parameters from
 * there; the others go through command_member, which reads the driver's command table and passes
 * the parameter names through kSpellings. Spellings are counted as they are used, and
 * harvin_members compares the total with expected_spellings before it returns.
 * ICS_BGR_Harvin_KL_info wraps the finished table in an interface description and keeps it.
 */
#include "automation/harvin_members.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "drivers/harvin/u_Harvin_BGR_KL.h"

namespace korvel::automation {

namespace {

using com::in;
using com::in_out;
using com::retval;
using com::VT_BOOL;
using com::VT_BSTR;
using com::VT_I4;
using com::VT_UI4;

// The index fixes the DISPID, so a new name belongs at the end: an insertion would renumber the
// members after it. CMD_49_0_2 at position 20 has DISPID 220, while CMD_49_0_3 stands at position
// 204 and has 404. The array size must grow with the list, since too many initializers do not
// compile and too few leave empty names at the end.
constexpr std::array<std::string_view, 221> kNames{{
    // 1 to 10
    "CMD_33_0_0", "CMD_34_0_0", "CMD_35_0_0", "CMD_36_0_0", "CMD_36_0_1", "CMD_36_0_2", "CMD_38_0_0",
    "CMD_39_0_0", "CMD_41_0_0", "CMD_42_0_0",
    // 11 to 20
    "CMD_43_0_0", "CMD_43_0_1", "CMD_44_0_0", "CMD_45_0_0", "CMD_47_0_0", "CMD_48_0_0", "CMD_48_0_1",
    "CMD_49_0_0", "CMD_49_0_1", "CMD_49_0_2",
    // 21 to 30
    "CMD_49_1_0", "CMD_49_1_1", "CMD_49_1_2", "CMD_49_2_0", "CMD_49_2_1", "CMD_49_2_2", "CMD_49_3_0",
    "CMD_49_3_1", "CMD_49_3_2", "CMD_49_4_0",
    // 31 to 40
    "CMD_49_4_1", "CMD_49_4_2", "CMD_49_5_0", "CMD_49_5_1", "CMD_49_5_2", "CMD_50_0_0", "CMD_51_0_0",
    "CMD_51_0_1", "CMD_51_0_2", "CMD_52_0_0",
    // 41 to 50
    "CMD_52_0_1", "CMD_52_0_2", "CMD_52_1_0", "CMD_52_1_1", "CMD_52_1_2", "CMD_53_0_0", "CMD_53_0_1",
    "CMD_54_0_0", "CMD_56_0_0", "CMD_57_0_0",
    // 51 to 60
    "CMD_57_0_1", "CMD_58_0_0", "CMD_58_0_1", "CMD_58_0_2", "CMD_58_1_0", "CMD_58_1_1", "CMD_58_1_2",
    "CMD_58_2_0", "CMD_58_2_1", "CMD_58_2_2",
    // 61 to 70
    "CMD_58_3_0", "CMD_58_3_1", "CMD_58_3_2", "CMD_60_0_0", "CMD_61_0_0", "CMD_62_0_0", "CMD_62_0_1",
    "CMD_63_0_0", "CMD_64_0_0", "CMD_65_0_0",
    // 71 to 80
    "CMD_66_0_0", "CMD_66_0_1", "CMD_68_0_0", "CMD_69_0_0", "CMD_70_0_0", "CMD_71_0_0", "CMD_73_0_0",
    "CMD_74_0_0", "CMD_74_0_1", "CMD_76_0_0",
    // 81 to 90
    "CMD_79_0_0", "CMD_80_0_0", "CMD_83_0_0", "CMD_83_0_1", "CMD_84_0_0", "CMD_84_0_1", "CMD_85_0_0",
    "CMD_85_0_1", "CMD_86_0_0", "CMD_86_0_1",
    // 91 to 100
    "CMD_87_0_0", "CMD_87_0_1", "CMD_88_0_0", "CMD_90_0_0", "CMD_92_0_0", "CMD_94_0_0", "CMD_95_0_0",
    "CMD_97_0_0", "CMD_99_0_0", "CMD_100_0_0",
    // 101 to 110
    "CMD_101_0_0", "CMD_102_0_0", "CMD_103_0_0", "CMD_105_0_0", "CMD_106_0_0", "CMD_107_0_0", "CMD_107_1_0",
    "CMD_107_2_0", "CMD_107_4_0", "CMD_107_4_1",
    // 111 to 120
    "CMD_107_4_2", "CMD_107_5_0", "CMD_107_6_0", "CMD_107_7_0", "CMD_107_8_0", "CMD_107_9_0", "CMD_107_10_0",
    "CMD_107_11_0", "CMD_107_12_0", "CMD_107_12_1",
    // 121 to 130
    "CMD_108_0_0", "CMD_109_0_0", "CMD_110_0_0", "CMD_111_0_0", "CMD_111_1_0", "CMD_111_2_0", "CMD_112_0_0",
    "CMD_113_0_0", "CMD_114_0_0", "CMD_114_1_0",
    // 131 to 140
    "CMD_114_2_0", "CMD_114_3_0", "CMD_114_1_1", "CMD_114_2_1", "CMD_114_3_1", "CMD_114_4_0", "CMD_114_5_0",
    "CMD_114_6_0", "CMD_115_0_0", "CMD_115_1_0",
    // 141 to 150
    "CMD_117_0_0", "CMD_118_0_0", "CMD_119_0_0", "CMD_119_0_1", "CMD_119_0_2", "CMD_119_1_0", "CMD_119_2_0",
    "CMD_119_2_1", "CMD_119_2_2", "CMD_119_2_3",
    // 151 to 160
    "CMD_119_3_0", "CMD_119_4_0", "CMD_119_4_1", "CMD_119_4_2", "CMD_119_4_3", "CMD_119_4_4", "CMD_119_4_5",
    "CMD_119_4_6", "CMD_119_4_7", "CUSTOM_CMD",
    // 161 to 170
    "GET_LASTERROR", "GET_STATUS_DESCRIPTIONEX", "GET_BIT_STATE", "INIT_Ex1", "CUSTOM_CMD_2", "CMD_49_6_0",
    "CMD_49_6_1", "CMD_49_6_2", "CMD_49_7_0", "CMD_49_7_1",
    // 171 to 180
    "CMD_49_7_2", "CMD_49_8_0", "CMD_49_8_1", "CMD_49_8_2", "CMD_49_9_0", "CMD_49_9_1", "CMD_49_9_2",
    "CMD_49_10_0", "CMD_49_10_1", "CMD_49_10_2",
    // 181 to 190
    "CMD_49_11_0", "CMD_49_11_1", "CMD_49_11_2", "INIT_EX2", "CMD_49_12_0", "CMD_49_12_1", "CMD_49_12_2",
    "CMD_49_12_3", "CMD_49_12_4", "CMD_49_12_5",
    // 191 to 200
    "CMD_49_12_6", "CMD_49_12_7", "CMD_49_12_8", "CMD_49_12_9", "CMD_49_12_10", "CMD_49_12_11", "CMD_49_12_12",
    "CMD_49_12_13", "CMD_49_12_14", "CMD_49_12_15",
    // 201 to 221
    "CMD_49_12_16", "CMD_49_12_17", "INIT_EX3", "CMD_49_0_3", "CMD_49_1_3", "CMD_49_2_3", "CMD_49_3_3",
    "CMD_49_4_3", "CMD_49_5_3", "CMD_49_6_3", "CMD_49_7_3", "CMD_49_8_3", "CMD_49_9_3", "CMD_49_10_3",
    "CMD_49_11_3", "CMD_49_12_18", "CMD_49_12_19", "CMD_49_12_20", "CMD_49_12_21", "CMD_49_12_22",
    "CMD_49_12_23",
}};

// The status command 74: the option (CMD_74_0_0 only), the six status bytes, the result.
std::vector<com::ParamInfo> status_params(bool with_option) {
    std::vector<com::ParamInfo> params;
    // Option stands in front of S0 to S5, so CMD_74_0_0 has eight parameters and CMD_74_0_1 has
    // seven, the retval included.
    if (with_option) params.push_back(in("Option"));
    for (const char* name : {"S0", "S1", "S2", "S3", "S4", "S5"}) params.push_back(in_out(name));
    params.push_back(retval(VT_I4));
    return params;
}

// Yields thirteen [in] parameters: two VT_I4, five VT_UI4, one VT_I4 and five VT_BOOL. There is no
// retval, so the member has no result to set.
std::vector<com::ParamInfo> init_ex3_params() {
    std::vector<com::ParamInfo> params{in("Port", VT_I4), in("BoudRate", VT_I4)};
    for (const char* name : {"ReadIntervalTimeout", "ReadTotalTimeoutMultiplier", "ReadTotalTimeoutConstant",
                             "WriteTotalTimeoutMultiplier", "WriteTotalTimeoutConstant"})
        params.push_back(in(name, VT_UI4));
    params.push_back(in("REPEAT_COUNT", VT_I4));
    for (const char* name : {"MoreInstances", "WithInputCheck", "WithOutpCheck", "AlwaysGetOutput", "AutoCutText"})
        params.push_back(in(name, VT_BOOL));
    return params;
}

// The members declared by hand: the special members, and the status command 74, whose driver
// methods are not rows of the command table.
struct Declared {
    // Must equal the kNames entry letter for letter (INIT_Ex1, but INIT_EX2): the lookup is
    // case-sensitive, and a name that misses is sought in the driver table instead.
    std::string_view name;
    // The complete list in call order, with the retval last if the member has one.
    std::vector<com::ParamInfo> params;
};

// An entry here wins over a driver command of the same name, because harvin_members looks here
// first.
std::vector<Declared> declared_members() {
    return {
        {"CUSTOM_CMD", {in("CMD", VT_I4), in("INPUT_STR"), in_out("OUTPUT_STR"), retval(VT_BOOL)}},
        {"GET_LASTERROR", {in("LANG_TRGT", VT_I4), retval(VT_BSTR)}},
        {"GET_STATUS_DESCRIPTIONEX",
         {in("BYTE_INDEX", VT_I4), in("BIT_INDEX", VT_I4), in("LANG_TRGT", VT_I4), retval(VT_BSTR)}},
        {"GET_BIT_STATE", {in("BYTE_INDEX", VT_I4), in("BIT_INDEX", VT_I4), retval(VT_BOOL)}},
        {"INIT_Ex1", {in("Port", VT_I4), in("BoudRate", VT_I4)}},
        {"CUSTOM_CMD_2", {in("CMD", VT_I4), in_out("INPUT_STR"), retval(VT_BSTR)}},
        {"INIT_EX2", {in("IP_ADDRESS"), in("PORT_NUMBER"), retval(VT_BSTR)}},
        {"INIT_EX3", init_ex3_params()},
        {"CMD_74_0_0", status_params(true)},
        {"CMD_74_0_1", status_params(false)},
    };
}

// Parameter names that the interface spells in another letter case than the driver method.
struct Spelling {
    std::string_view member;   // a member name, or a family prefix ending in '_'
    std::string_view param;
};
// A member may have several rows, one per parameter, as CMD_85_0_0 does. A row must not name a
// member of declared_members: expected_spellings would count it, command_member would never use
// it, and harvin_members would throw.
constexpr Spelling kSpellings[] = {
    {"CMD_38_0_0", "AllReceipt"}, {"CMD_48_0_0", "AllReceipt"}, {"CMD_48_0_1", "AllReceipt"},
    {"CMD_56_0_0", "AllReceipt"}, {"CMD_58_", "SIGN"},          {"CMD_85_0_0", "Option"},
    {"CMD_85_0_0", "FP_Result"},  {"CMD_85_0_1", "Option"},     {"CMD_100_0_0", "Input_Text"},
};

bool spelling_applies(const Spelling& s, std::string_view member) {
    // The trailing underscore marks a prefix: CMD_58_ takes in the twelve names from CMD_58_0_0 to
    // CMD_58_3_2, whereas CMD_48_0_0 ends in a digit and fits only itself.
    return s.member.ends_with('_') ? member.starts_with(s.member) : member == s.member;
}

// The parameter name as the interface writes it; counts the spellings used.
std::string interface_name(std::string_view member, const std::string& driver_name, size_t& spellings_used) {
    // The first row that fits both the member and the parameter wins. A name that no row fits
    // passes through unchanged and uncounted.
    for (const auto& s : kSpellings) {
        if (spelling_applies(s, member) && com::same_name(s.param, driver_name)) {
            ++spellings_used;
            return std::string(s.param);
        }
    }
    return driver_name;
}

com::MemberInfo command_member(std::string_view name, const engine::CommandTable& driver_table,
                               size_t& spellings_used) {
    const auto* command = driver_table.find(name);
    // Stops the whole build, so a command without a driver method cannot enter the table with an
    // empty parameter list.
    if (!command) throw std::logic_error("ICS_BGR_Harvin_KL." + std::string(name) + ": no driver method");
    com::MemberInfo member;
    member.name = std::string(name);
    // All inputs come first and the outputs after them, while command_params in member_table.cpp
    // follows the order of the driver method.
    for (const auto& input : command->inputs)
        member.params.push_back(in(interface_name(name, input.name, spellings_used)));
    for (const auto& output : command->outputs)
        member.params.push_back(in_out(interface_name(name, output.name, spellings_used)));
    member.params.push_back(retval(VT_I4));
    return member;
}

// Every spelling renames one parameter of each member it applies to.
size_t expected_spellings() {
    // Counts pairs of row and member name. The four AllReceipt rows give 4, CMD_58_ gives 12, and
    // the two Option rows, FP_Result and Input_Text give 4, so the sum is 20.
    size_t n = 0;
    for (const auto& s : kSpellings)
        for (auto name : kNames) n += spelling_applies(s, name) ? 1 : 0;
    return n;
}

}  // namespace

// The span points at static storage, so callers may keep it for the life of the program.
std::span<const std::string_view> harvin_member_names() { return kNames; }

std::vector<com::MemberInfo> harvin_members(const engine::CommandTable& driver_table) {
    const auto declared = declared_members();
    std::vector<com::MemberInfo> members;
    size_t spellings_used = 0;
    for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view name = kNames[i];
        const auto special = std::find_if(declared.begin(), declared.end(), [&](auto& d) { return d.name == name; });
        if (special != declared.end()) {
            members.emplace_back();
            members.back().name = std::string(name);
            members.back().params = special->params;
        } else {
            members.push_back(command_member(name, driver_table, spellings_used));
        }
        // Set here for both branches, as command_member leaves it alone. Index 0 gives 201 and
        // index 220 gives 421.
        members.back().dispid = kFirstHarvinDispid + static_cast<com::DISPID>(i);
    }
    // The count is complete only after the loop. A row that finds no parameter leaves the total
    // short, for example 19 against 20, and the exception comes before a table with the driver's
    // spelling gets out.
    if (spellings_used != expected_spellings())
        throw std::logic_error("ICS_BGR_Harvin_KL: a parameter spelling matches no driver parameter");
    return members;
}

const com::InterfaceInfo& ICS_BGR_Harvin_KL_info() {
    // The first caller builds the static while concurrent callers wait. If harvin_members throws,
    // nothing is stored and the next call builds again.
    static const com::InterfaceInfo info("ICS_BGR_Harvin_KL", IID_ICS_BGR_Harvin_KL,
                                         harvin_members(harvin::harvin_table()));
    return info;
}

}  // namespace korvel::automation
