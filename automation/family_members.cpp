/*
 * Expands the short layout of a class into one row per interface member. A layout names runs of a
 * shared, ordered table of entries; family_members() strings the runs together, numbers the
 * positions from 1, derives each DISPID from its position and then sets the failure shapes.
 * member_rows() does this once per descriptor and keeps the result. A layout that does not fit the
 * table raises std::logic_error.
 */
#include "automation/family_members.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace korvel::automation {
namespace {

// An entry counts as a method unless the table says otherwise, so only property accessors name
// their kind.
struct FamilyEntry {
    std::string_view name;
    Entry entry = Entry::Method;
};

constexpr Entry Get = Entry::PropertyGet;
constexpr Entry Put = Entry::PropertyPut;

// The entries of the family's interfaces in the order their type libraries list them.
constexpr FamilyEntry kFamilyOrder[] = {
    {"CMD_33_0_0"}, {"CMD_34_0_0"}, {"CMD_35_0_0"}, {"CMD_36_0_0"}, {"CMD_36_0_1"}, {"CMD_36_0_2"},
    {"CMD_38_0_0"}, {"CMD_39_0_0"}, {"CMD_41_0_1"}, {"CMD_41_0_0"}, {"CMD_42_0_0"}, {"CMD_43_0_0"},
    {"CMD_43_0_1"}, {"CMD_44_0_0"}, {"CMD_45_0_0"}, {"CMD_47_0_0"}, {"CMD_48_0_0"}, {"CMD_48_0_1"},
    {"CMD_49_0_0"}, {"CMD_49_0_1"}, {"CMD_49_0_2"}, {"CMD_49_1_0"}, {"CMD_49_1_1"}, {"CMD_49_1_2"},
    {"CMD_49_2_0"}, {"CMD_49_2_1"}, {"CMD_49_2_2"}, {"CMD_49_3_0"}, {"CMD_49_3_1"}, {"CMD_49_3_2"},
    {"CMD_49_4_0"}, {"CMD_49_4_1"}, {"CMD_49_4_2"}, {"CMD_49_5_0"}, {"CMD_49_5_1"}, {"CMD_49_5_2"},
    {"CMD_50_0_0"}, {"CMD_51_0_0"}, {"CMD_51_0_1"}, {"CMD_51_0_2"}, {"CMD_52_0_0"}, {"CMD_52_0_1"},
    {"CMD_52_0_2"}, {"CMD_52_1_0"}, {"CMD_52_1_1"}, {"CMD_52_1_2"}, {"CMD_52_2_0"}, {"CMD_52_2_1"},
    {"CMD_52_3_0"}, {"CMD_52_3_1"}, {"CMD_53_0_0"}, {"CMD_53_0_1"}, {"CMD_54_0_0"}, {"CMD_56_0_0"},
    {"CMD_57_0_0"}, {"CMD_57_0_1"}, {"CMD_58_0_0"}, {"CMD_58_0_1"}, {"CMD_58_0_2"}, {"CMD_58_1_0"},
    {"CMD_58_1_1"}, {"CMD_58_1_2"}, {"CMD_58_2_0"}, {"CMD_58_2_1"}, {"CMD_58_2_2"}, {"CMD_58_3_0"},
    {"CMD_58_3_1"}, {"CMD_58_3_2"}, {"CMD_60_0_0"}, {"CMD_61_0_0"}, {"CMD_62_0_0"}, {"CMD_62_0_1"},
    {"CMD_63_0_0"}, {"CMD_64_0_0"}, {"CMD_65_0_0"}, {"CMD_66_0_0"}, {"CMD_66_0_1"}, {"CMD_68_0_0"},
    {"CMD_69_0_0"}, {"CMD_70_0_0"}, {"CMD_71_0_0"}, {"CMD_73_0_0"}, {"CMD_74_0_0"}, {"CMD_74_0_1"},
    {"CMD_76_0_0"}, {"CMD_79_0_0"}, {"CMD_80_0_0"}, {"CMD_83_0_0"}, {"CMD_83_0_1"}, {"CMD_84_0_0"},
    {"CMD_84_0_1"}, {"CMD_85_0_0"}, {"CMD_85_0_1"}, {"CMD_86_0_0"}, {"CMD_86_0_1"}, {"CMD_87_0_0"},
    {"CMD_87_0_1"}, {"CMD_88_0_0"}, {"CMD_90_0_0"}, {"CMD_92_0_0"}, {"CMD_94_0_0"}, {"CMD_95_0_0"},
    {"CMD_97_0_0"}, {"CMD_99_0_0"}, {"CMD_100_0_0"}, {"CMD_101_0_0"}, {"CMD_102_0_0"}, {"CMD_103_0_0"},
    {"CMD_105_0_0"}, {"CMD_106_0_0"}, {"CMD_107_0_0"}, {"CMD_107_1_0"}, {"CMD_107_2_0"}, {"CMD_107_4_0"},
    {"CMD_107_4_1"}, {"CMD_107_4_2"}, {"CMD_107_5_0"}, {"CMD_107_6_0"}, {"CMD_107_7_0"}, {"CMD_107_8_0"},
    {"CMD_107_9_0"}, {"CMD_107_10_0"}, {"CMD_107_11_0"}, {"CMD_107_12_0"}, {"CMD_107_12_1"}, {"CMD_108_0_0"},
    {"CMD_109_0_0"}, {"CMD_110_0_0"}, {"CMD_111_0_0"}, {"CMD_111_1_0"}, {"CMD_111_2_0"}, {"CMD_112_0_0"},
    {"CMD_113_0_0"}, {"CMD_114_0_0"}, {"CMD_114_1_0"}, {"CMD_114_2_0"}, {"CMD_114_3_0"}, {"CMD_114_1_1"},
    {"CMD_114_2_1"}, {"CMD_114_3_1"}, {"CMD_114_4_1"}, {"CMD_114_4_0"}, {"CMD_114_5_0"}, {"CMD_114_6_0"},
    {"CMD_115_0_0"}, {"CMD_115_0_1"}, {"CMD_115_0_2"}, {"CMD_115_1_0"}, {"CMD_117_0_0"}, {"CMD_118_0_0"},
    {"CMD_119_0_0"}, {"CMD_119_0_1"}, {"CMD_119_0_2"}, {"CMD_119_1_0"}, {"CMD_119_2_0"}, {"CMD_119_2_1"},
    {"CMD_119_2_2"}, {"CMD_119_2_3"}, {"CMD_119_3_0"}, {"CMD_119_4_0"}, {"CMD_119_4_1"}, {"CMD_119_4_2"},
    {"CMD_119_4_3"}, {"CMD_119_4_4"}, {"CMD_119_4_5"}, {"CMD_119_4_6"}, {"CMD_119_4_7"}, {"CMD_120_0_0"},
    {"CMD_120_0_1"}, {"CMD_121_0_0"}, {"CMD_122_0_0"}, {"CMD_123_0_0"}, {"CMD_124_0_0"}, {"CUSTOM_CMD"},
    {"INIT_Ex1"}, {"GET_STATUS_DESCRIPTION"}, {"GET_BIT_STATE"}, {"GET_LASTERROR"},
    {"GET_STATUS_DESCRIPTIONEX"}, {"CUSTOM_CMD_2"}, {"INIT_EX3"}, {"CMD_49_0_3"}, {"CMD_49_1_3"},
    {"CMD_49_2_3"}, {"CMD_49_3_3"}, {"CMD_49_4_3"}, {"CMD_49_5_3"}, {"CMD_49_6_0"}, {"CMD_49_6_1"},
    {"CMD_49_6_2"}, {"CMD_49_6_3"}, {"CMD_49_7_0"}, {"CMD_49_7_1"}, {"CMD_49_7_2"}, {"CMD_49_7_3"},
    {"CMD_49_8_0"}, {"CMD_49_8_1"}, {"CMD_49_8_2"}, {"CMD_49_8_3"}, {"CMD_49_9_0"}, {"CMD_49_9_1"},
    {"CMD_49_9_2"}, {"CMD_49_9_3"}, {"CMD_49_10_0"}, {"CMD_49_10_1"}, {"CMD_49_10_2"}, {"CMD_49_10_3"},
    {"CMD_49_11_0"}, {"CMD_49_11_1"}, {"CMD_49_11_2"}, {"CMD_49_11_3"}, {"defaultTimeOut", Get},
    {"defaultTimeOut", Put}, {"repeatCount", Get}, {"repeatCount", Put}, {"codePage", Get}, {"INIT_EX2"},
    {"CMD_49_12_0"}, {"CMD_49_12_1"}, {"CMD_49_12_2"}, {"CMD_49_12_3"}, {"CMD_49_12_4"}, {"CMD_49_12_5"},
    {"CMD_49_12_6"}, {"CMD_49_12_7"}, {"CMD_49_12_8"}, {"CMD_49_12_9"}, {"CMD_49_12_10"}, {"CMD_49_12_11"},
    {"CMD_49_12_12"}, {"CMD_49_12_13"}, {"CMD_49_12_14"}, {"CMD_49_12_15"}, {"CMD_49_12_16"}, {"CMD_49_12_17"},
    {"CMD_49_12_18"}, {"CMD_49_12_19"}, {"CMD_49_12_20"}, {"CMD_49_12_21"}, {"CMD_49_12_22"}, {"CMD_49_12_23"},
};

[[noreturn]] void fault(const std::string& what) { throw std::logic_error("member layout: " + what); }

// The forward and the backward search differ only for names that occur twice, such as
// defaultTimeOut with its get and put entries. A run that starts there begins with the get, and
// one that ends there includes the put.
size_t first_of(std::string_view name) {
    for (size_t i = 0; i < std::size(kFamilyOrder); ++i)
        if (kFamilyOrder[i].name == name) return i;
    fault(std::string(name) + " is no entry of the family");
}

size_t last_of(std::string_view name) {
    // The index is tested before it is lowered, so the loop also visits entry 0 and stops without
    // the unsigned value wrapping round.
    for (size_t i = std::size(kFamilyOrder); i-- > 0;)
        if (kFamilyOrder[i].name == name) return i;
    fault(std::string(name) + " is no entry of the family");
}

}  // namespace

std::vector<MemberRow> family_members(const MemberLayout& layout) {
    // With a first entry for position 1, the search below finds a DISPID start for every position,
    // and from is never null when it is used.
    if (layout.dispids.empty() || layout.dispids.front().position != 1) fault("no DISPID for position 1");
    std::vector<MemberRow> rows;
    for (const MemberRun& run : layout.runs) {
        const size_t first = first_of(run.first), last = last_of(run.last);
        // Equal indexes are fine and give a run of one entry.
        if (last < first) fault("the run from " + std::string(run.first) + " ends before it starts");
        for (size_t i = first; i <= last; ++i) {
            // Counts on across runs: if the first run gives 10 rows, the second starts at position
            // 11.
            const int position = static_cast<int>(rows.size()) + 1;
            const DispidsFrom* from = nullptr;
            // The last match wins, so the starts must be listed by rising position.
            for (const DispidsFrom& d : layout.dispids)
                if (d.position <= position) from = &d;
            // DISPIDs rise by one from the nearest start. With starts at position 1 for DISPID 1
            // and position 10 for DISPID 201, position 12 gets 201 + (12 - 10) = 203.
            rows.push_back({from->dispid + (position - from->position), kFamilyOrder[i].name, kFamilyOrder[i].entry});
        }
    }
    // Not reset between shapes: each search goes on from the row where the last one stopped, so
    // the shapes must be listed in row order.
    size_t at = 0;
    for (const FailuresFrom& shape : layout.failures) {
        while (at < rows.size() && rows[at].name != shape.name) ++at;
        if (at == rows.size()) fault("the failure shape from " + std::string(shape.name) + " has no entry after the last");
        // Fills to the end, and a later shape overwrites the tail. With five rows and shapes from
        // the first and the fourth, rows 1 to 3 keep the first shape and rows 4 and 5 get the
        // second. Rows before the first shape keep their default.
        for (size_t i = at; i < rows.size(); ++i) rows[i].on_failure = shape.on_failure;
    }
    return rows;
}

// The cache is keyed by the address of the descriptor, not its content, so a descriptor must stay
// in place and unchanged once it has been used here.
std::span<const MemberRow> member_rows(const ClassDescriptor& descriptor) {
    static std::mutex lock;
    static std::map<const ClassDescriptor*, std::unique_ptr<const std::vector<MemberRow>>> built;
    // Held during the build as well, so two threads asking for the same class cannot both build
    // its rows.
    const std::lock_guard guard(lock);
    // Creates an empty slot on first use. If family_members() throws, the slot stays null and the
    // next call tries again.
    auto& rows = built[&descriptor];
    if (!rows) rows = std::make_unique<const std::vector<MemberRow>>(family_members(descriptor.members));
    // The span remains valid after the lock is released: the vector is const, sits behind its own
    // pointer and is not removed from the map, even as other classes are added.
    return *rows;
}

}  // namespace korvel::automation
