#include "link/uErrLog.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/rtl/format.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/version.h"
#include "platform/ui/message_box.h"

namespace korvel::link {
namespace {

namespace fs = std::filesystem;

class ErrLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/errlog_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        folder = dir.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::string log_name() { return rtl::change_file_ext(rtl::program_file_name(), "_LOG.txt"); }

    fs::path dir;
    std::string folder;
};

// Date, blank, time in the forced settings, ":" and the text.
const std::regex kLine(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:)");

TEST_F(ErrLogTest, LogFileNameIsFolderAndProgramName) {
    EXPECT_EQ(log_name(), "korvel_link_tests_LOG.txt");
    EXPECT_EQ(LogFileName(folder), folder + log_name());
    EXPECT_EQ(LogFileName(dir.string() + "\\"), folder + log_name());
    EXPECT_EQ(LogFileName(""), log_name());
}

TEST_F(ErrLogTest, WriteLogLineAppendsTimeStampedLines) {
    WriteLogLine(folder, "x");
    WriteLogLine(dir.string() + "\\", "second \xC0");
    const std::string text = read(folder + log_name());
    const auto first_end = text.find("\r\n");
    ASSERT_NE(first_end, std::string::npos);
    const std::string first = text.substr(0, first_end);
    const std::string second = text.substr(first_end + 2);
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:x)"))) << first;
    EXPECT_TRUE(std::regex_search(second, kLine));
    EXPECT_TRUE(second.ends_with(":second \xC0\r\n"));
}

TEST_F(ErrLogTest, LogFileIsPrivate) {
    const mode_t old = ::umask(0);
    WriteLogLine(folder, "x");
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat((folder + log_name()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST_F(ErrLogTest, NeverWritesThroughASymbolicLink) {
    const fs::path target = dir / "target.txt";
    std::ofstream(target).close();
    fs::create_symlink(target, folder + log_name());
    WriteLogLine(folder, "x");
    EXPECT_EQ(read(target), "");
}

// A file in the log's place that is not this user's own plain file gets no line: a symbolic link
// (above), another user's file, a second name of another file.
class NotOurFileTest : public ErrLogTest {
protected:
    void SetUp() override {
        ErrLogTest::SetUp();
        cwd = dir / "cwd";
        fs::create_directory(cwd);
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        previous = fs::current_path();
        fs::current_path(cwd);
    }
    void TearDown() override {
        fs::current_path(previous);
        ::unsetenv("XDG_STATE_HOME");
        ErrLogTest::TearDown();
    }
    // The same file name in the state folder, where the lines for the working directory go instead.
    fs::path in_state_folder() const { return dir / "state" / "korvel" / log_name(); }
    static void plant_other_users_file(const fs::path& file) {
        std::ofstream(file).close();
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);   // nobody
    }
    fs::path cwd;
    fs::path previous;
};

TEST_F(NotOurFileTest, WorkingDirectoryLinePassesASymbolicLinkToTheStateFolder) {
    const fs::path target = dir / "target.txt";
    std::ofstream(target).close();
    fs::create_symlink(target, cwd / log_name());
    WriteLogLine("", "past the link");
    EXPECT_EQ(read(target), "");
    EXPECT_TRUE(read(in_state_folder()).ends_with(":past the link\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(in_state_folder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST_F(NotOurFileTest, WorkingDirectoryLinePassesAnotherUsersFileToTheStateFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    plant_other_users_file(cwd / log_name());
    WriteLogLine("", "not into theirs");
    EXPECT_EQ(read(cwd / log_name()), "");
    EXPECT_TRUE(read(in_state_folder()).ends_with(":not into theirs\r\n"));
}

TEST_F(NotOurFileTest, ChosenFolderDropsTheLineRatherThanWriteIntoAFileThatIsNotOurs) {
    const fs::path other = dir / "other.txt";
    std::ofstream(other).close();
    fs::create_hard_link(other, cwd / log_name());
    WriteLogLine(cwd.string() + "/", "second name");
    EXPECT_EQ(read(other), "");
    if (::geteuid() == 0) {
        fs::remove(cwd / log_name());
        plant_other_users_file(cwd / log_name());
        WriteLogLine(cwd.string() + "/", "theirs");
        EXPECT_EQ(read(cwd / log_name()), "");
    }
    EXPECT_FALSE(fs::exists(in_state_folder()));
}

TEST_F(ErrLogTest, UnwritableFolderReturnsNormally) {
    std::ofstream(dir / "file").close();
    EXPECT_NO_THROW(WriteLogLine(folder + "missing/", "x"));
    EXPECT_NO_THROW(WriteLogLine(folder + "file/", "x"));
    EXPECT_FALSE(fs::exists(folder + "missing"));
}

// A full disk is played by a file-size limit (with SIGXFSZ ignored, a write past it stops short) in a
// child process, so the limit never reaches the test program.
TEST_F(ErrLogTest, LineCutByAFullDiskIsTakenBackAndTheNextLineStartsAfresh) {
    WriteLogLine(folder, "first");
    const auto before = fs::file_size(folder + log_name());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(before + 40), static_cast<rlim_t>(before + 40)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WriteLogLine(folder, std::string(100, 'L'));
        WriteLogLine(folder, "x");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string text = read(folder + log_name());
    EXPECT_EQ(text.find('L'), std::string::npos) << text;
    const auto second = text.find("\r\n") + 2;
    EXPECT_EQ(second, before);
    EXPECT_TRUE(std::regex_search(text.substr(second), kLine)) << text;
    EXPECT_TRUE(text.ends_with(":x\r\n")) << text;
}

TEST_F(ErrLogTest, EmptyFolderWritesIntoTheCurrentDirectory) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    WriteLogLine("", "here");
    fs::current_path(previous);
    EXPECT_TRUE(read(dir / log_name()).ends_with(":here\r\n"));
}

TEST_F(ErrLogTest, WriteExeLogLineWritesBesideTheProgram) {
    const fs::path file = rtl::program_dir() + rtl::change_file_ext(rtl::program_file_name(), "_log.txt");
    const bool existed = fs::exists(file);
    WriteExeLogLine("exe line");
    EXPECT_TRUE(read(file).ends_with(":exe line\r\n"));
    if (!existed) fs::remove(file);
}

TEST_F(ErrLogTest, SetLogFolderCreatesTheFileWithItsFirstLine) {
    EXPECT_EQ(SET_LOG_FOLDER(std::u16string(folder.begin(), folder.end())), 0);
    const std::string text = read(folder + log_name());
    EXPECT_TRUE(std::regex_search(text, kLine));
    EXPECT_TRUE(text.ends_with(":Log file creation\r\n"));
}

TEST_F(ErrLogTest, SetLogFolderLeavesAnExistingFile) {
    std::ofstream(folder + log_name()) << "old";
    EXPECT_EQ(SET_LOG_FOLDER(std::u16string(folder.begin(), folder.end())), 0);
    EXPECT_EQ(read(folder + log_name()), "old");
}

TEST_F(ErrLogTest, SetLogFolderReportsAFileThatCannotBeCreated) {
    const std::string missing = folder + "missing/";
    EXPECT_EQ(SET_LOG_FOLDER(std::u16string(missing.begin(), missing.end())), -4);
}

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST_F(ErrLogTest, InitErrSupportPrefersTheDocumentsFolder) {
    fs::create_directory(dir / "docs");
    fs::create_directory(dir / "data");
    EXPECT_TRUE(INIT_ERR_SUPPORT(nullptr, u"Sorvik", wide(folder + "docs"), wide(folder + "data\\")));
    EXPECT_EQ(ExeDir, rtl::program_dir());
    EXPECT_EQ(UserDocumentsFolder, folder + "docs/Sorvik/");
    EXPECT_TRUE(UserDocumentsFolderOk);
    EXPECT_EQ(UserAppDataFolder, folder + "data/Sorvik/");
    EXPECT_TRUE(UserAppDataFolderOk);
    EXPECT_EQ(ErrLogFolder, folder + "docs/Sorvik/LOG_FOLDER/");
    EXPECT_TRUE(ErrLogEnabled);
    EXPECT_TRUE(read(ErrLogFolder + log_name()).ends_with(":Log file creation\r\n"));
}

TEST_F(ErrLogTest, InitErrSupportFallsBackToTheAppDataFolder) {
    std::ofstream(dir / "docs").close();  // a file: no folder can be made under it
    EXPECT_TRUE(INIT_ERR_SUPPORT(nullptr, u"Sorvik", wide(folder + "docs"), wide(folder + "data")));
    EXPECT_FALSE(UserDocumentsFolderOk);
    EXPECT_TRUE(UserAppDataFolderOk);
    EXPECT_EQ(ErrLogFolder, folder + "data/Sorvik/LOG_FOLDER/");
    EXPECT_TRUE(ErrLogEnabled);
    EXPECT_TRUE(fs::exists(ErrLogFolder + log_name()));
}

TEST_F(ErrLogTest, InitErrSupportWithoutAnyFolder) {
    std::ofstream(dir / "file").close();
    EXPECT_FALSE(INIT_ERR_SUPPORT(nullptr, u"Sorvik", wide(folder + "file"), wide(folder + "file")));
    EXPECT_EQ(ErrLogFolder, folder + "file/Sorvik/LOG_FOLDER/");
    EXPECT_FALSE(ErrLogEnabled);
    EXPECT_FALSE(INIT_ERR_SUPPORT(nullptr, u"Sorvik", u"", u""));
    EXPECT_FALSE(UserDocumentsFolderOk);
    EXPECT_FALSE(ErrLogEnabled);
}

TEST_F(ErrLogTest, SecondInitKeepsTheSharedDialogs) {
    int owner = 0;
    INIT_ERR_SUPPORT(&owner, u"First", wide(folder), wide(folder));
    TMyDialogs* first = SharedDialogs.get();
    ASSERT_NE(first, nullptr);
    const std::u16string caption = first->MyCaption();
    INIT_ERR_SUPPORT(nullptr, u"Second", wide(folder), wide(folder));
    EXPECT_EQ(SharedDialogs.get(), first);
    EXPECT_EQ(SharedDialogs->MyCaption(), caption);
    EXPECT_EQ(AlertOwner, nullptr);
}

TEST_F(ErrLogTest, ShowMyAlertShowsAWarningWithOk) {
    INIT_ERR_SUPPORT(nullptr, u"Sorvik", wide(folder), wide(folder));
    ui::ScopedScriptedBoxes boxes;
    SHOWMY_ALERT(nullptr, u"Printer not found");
    ASSERT_EQ(boxes.boxes.shown.size(), 1u);
    const ui::BoxRequest& box = boxes.boxes.shown[0];
    EXPECT_EQ(box.kind, ui::BoxKind::Warning);
    EXPECT_EQ(box.text, u"Printer not found");
    EXPECT_EQ(box.caption, SharedDialogs->MyCaption());
    EXPECT_EQ(box.buttons, std::vector<ui::Button>{ui::Button::Ok});
}

TEST(ErrorSupport, SetLocalShitsStoresTheFormatSettings) {
    const rtl::FormatSettings saved = rtl::format_settings();
    SET_LOCAL_SHITS('/', '-', ',', u"yyyy/mm/dd", u"hh-nn", u"hh-nn-ss");
    const rtl::FormatSettings& s = rtl::format_settings();
    EXPECT_EQ(s.DateSeparator, '/');
    EXPECT_EQ(s.TimeSeparator, '-');
    EXPECT_EQ(s.DecimalSeparator, ',');
    EXPECT_EQ(s.ShortDateFormat, "yyyy/mm/dd");
    EXPECT_EQ(s.ShortTimeFormat, "hh-nn");
    EXPECT_EQ(s.LongTimeFormat, "hh-nn-ss");
    rtl::format_settings() = saved;
}

TEST(ErrorSupport, GetExeVersionGivesTheBuildVersion) {
    const rtl::Version v = rtl::build_version();
    int major = -1, minor = -1, release = -1, build = -1;
    std::u16string text;
    GetExeVersion(major, minor, release, build, text);
    EXPECT_EQ(major, v.major);
    EXPECT_EQ(minor, v.minor);
    EXPECT_EQ(release, v.release);
    EXPECT_EQ(build, v.build);
    EXPECT_EQ(text, wide(std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                         std::to_string(v.release)));
}

}  // namespace
}  // namespace korvel::link
