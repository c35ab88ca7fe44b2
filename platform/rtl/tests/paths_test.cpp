/*
 * Checks the path helpers and the build version against the running test binary, a changed
 * environment and a temporary directory. The Environment fixture serves the tests that depend on
 * variables: set() records the old value before it writes the new one, temp_root() makes a scratch
 * directory, and TearDown() undoes both, so that one test's folders do not leak into the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/paths.h"
#include "platform/rtl/version.h"

namespace korvel::rtl {
namespace {

TEST(Paths, ProgramPath) {
    // Holds as long as the test binary is built under this file name.
    EXPECT_EQ(program_file_name(), "korvel_rtl_tests");
    // The directory must carry its own trailing slash, since the two parts are joined with nothing
    // between them.
    EXPECT_EQ(program_dir() + program_file_name(), program_path());
    EXPECT_TRUE(file_exists(program_path()));
    EXPECT_TRUE(directory_exists(program_dir()));
}

TEST(Paths, ChangeFileExt) {
    EXPECT_EQ(change_file_ext("sorvik", "_LOG.txt"), "sorvik_LOG.txt");
    EXPECT_EQ(change_file_ext("Srv.exe", "_LOG.txt"), "Srv_LOG.txt");
    // The dot in a.b belongs to a directory, so srv has no extension and the new one is appended;
    // in the next case just the last extension, .y, is replaced.
    EXPECT_EQ(change_file_ext("/opt/a.b/srv", "_log.txt"), "/opt/a.b/srv_log.txt");
    EXPECT_EQ(change_file_ext("/opt/a.b/srv.x.y", ".z"), "/opt/a.b/srv.x.z");
}

// Sets environment variables for one test and puts the old values back.
class Environment : public ::testing::Test {
protected:
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        // nullopt marks a variable that was not set, which TearDown() must unset rather than set
        // to an empty text.
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    void TearDown() override {
        // Newest first: if a test sets one name twice, the entry saved first is written back last,
        // and the value from before the test wins.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
        if (!root_.empty()) std::filesystem::remove_all(root_);
    }
    std::string temp_root() {
        // mkdtemp writes the final name into its argument, so this has to be a writable array and
        // not a literal.
        char pattern[] = "/tmp/korvel_paths_XXXXXX";
        root_ = mkdtemp(pattern);
        return root_;
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::string root_;
};

TEST_F(Environment, XdgFolders) {
    set("HOME", "/home/kasa");
    set("XDG_CONFIG_HOME", "/etc/cfg");
    set("XDG_STATE_HOME", "relative/is/ignored");
    set("XDG_DATA_HOME", "");
    set("XDG_DOCUMENTS_DIR", "/srv/docs");
    EXPECT_EQ(home_dir(), "/home/kasa");
    EXPECT_EQ(config_dir(), "/etc/cfg/");
    // A relative value and an empty one both count as not set, so this folder and the next fall
    // back to defaults under HOME.
    EXPECT_EQ(state_dir(), "/home/kasa/.local/state/korvel/");
    EXPECT_EQ(app_data_dir(), "/home/kasa/.local/share/");
    EXPECT_EQ(documents_dir(), "/srv/docs/");
}

TEST_F(Environment, DocumentsFolderFromUserDirs) {
    const std::string root = temp_root();
    set("HOME", root);
    set("XDG_CONFIG_HOME", root + "/cfg");
    set("XDG_DOCUMENTS_DIR", "");
    EXPECT_EQ(documents_dir(), root + "/Documents/");
    std::filesystem::create_directories(root + "/cfg");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // documents_dir() reads it.
    std::ofstream(root + "/cfg/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                   "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                   "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenti\"\n";
    EXPECT_EQ(documents_dir(), root + "/Dokumenti/");
}

TEST_F(Environment, ForceDirectories) {
    const std::string root = temp_root();
    EXPECT_TRUE(force_directories(root + "/a/b/c/"));
    EXPECT_TRUE(directory_exists(root + "/a/b/c"));
    // A parent made on the way gets mode 0700 too, not just the last directory.
    EXPECT_EQ(std::filesystem::status(root + "/a/b").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    EXPECT_TRUE(force_directories(root + "/a/b/c"));  // already there

    std::ofstream(root + "/file") << "x";
    EXPECT_FALSE(force_directories(root + "/file/sub"));
    EXPECT_FALSE(force_directories(""));
}

TEST(Version, FromTheBuild) {
    const Version v = build_version();
    const std::string text = std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                             std::to_string(v.release) + "." + std::to_string(v.build);
    EXPECT_EQ(text, KORVEL_TEST_PROJECT_VERSION);
}

}  // namespace
}  // namespace korvel::rtl
