#pragma once
// The log Kestova writes for the test program when no log folder is set: its file in the state
// folder of a private world, and its lines without their time stamps.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "journal_files.h"
#include "platform/rtl/paths.h"

namespace korvel::kestova::test {

inline std::filesystem::path log_file(const std::filesystem::path& world) {
    return world / "state" / "korvel" / "korvel_kestova_core_tests_log.txt";
}

// The texts of the log's lines; a line without its time stamp fails the test.
inline std::vector<std::string> log_lines(const std::filesystem::path& world) {
    const std::string text = contents(log_file(world));
    static const std::regex line(R"((\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:)(.*)\r\n)");
    std::vector<std::string> texts;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) texts.push_back((*it)[2]);
    size_t whole = 0;
    for (const std::string& t : texts) whole += 22 + t.size();
    EXPECT_EQ(whole, text.size()) << "every line stamped and ended: " << text;
    return texts;
}

// The file a log beside the test program would have, and what it holds now: a line written
// there since shows as a change.
struct BesideTheProgram {
    std::filesystem::path file = rtl::program_dir() + "korvel_kestova_core_tests_log.txt";
    std::string before = contents(file);
    bool untouched() const { return contents(file) == before; }
};

}  // namespace korvel::kestova::test
