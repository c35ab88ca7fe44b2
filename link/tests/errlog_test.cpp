/*
 * Exercises the error log on a real file system: where a line goes, which files it refuses, how
 * the log stays bounded and how the start-up call picks a folder. The base fixture makes a
 * temporary folder and points XDG_STATE_HOME into it; derived fixtures add a changed working
 * directory or helpers for files near the size bound. Tests write through the public calls, then
 * read the files back and compare text, size and mode. The working directory and the umask belong
 * to the whole process, so tests that change them put them back, and the full disk and the
 * parallel writers are played in forked children.
 */
#include "link/uErrLog.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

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
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/errlog_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        // Ends in a slash, so that tests can join a file name by plain concatenation.
        folder = dir.string() + "/";
        // A state folder still to be made: nothing reaches the real user's.
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_STATE_HOME");
        fs::remove_all(dir);
    }

    // Gives an empty string for a missing file as well as for an empty one, so an expected "" says
    // something only where the test has created the file itself.
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The program name has no extension, so the change of extension simply appends:
    // korvel_link_tests becomes korvel_link_tests_LOG.txt.
    static std::string log_name() { return rtl::change_file_ext(rtl::program_file_name(), "_LOG.txt"); }

    fs::path dir;
    std::string folder;
};

// Date, blank, time in the forced settings, ":" and the text.
const std::regex kLine(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:)");

// A trailing backslash counts as a separator and comes out as a slash. An empty folder gives the
// bare name, which is relative to the working directory.
TEST_F(ErrLogTest, LogFileNameIsFolderAndProgramName) {
    EXPECT_EQ(log_name(), "korvel_link_tests_LOG.txt");
    EXPECT_EQ(LogFileName(folder), folder + log_name());
    EXPECT_EQ(LogFileName(dir.string() + "\\"), folder + log_name());
    EXPECT_EQ(LogFileName(""), log_name());
}

TEST_F(ErrLogTest, WriteLogLineAppendsTimeStampedLines) {
    WriteLogLine(folder, "x");
    // The byte 0xC0 is not valid UTF-8; it must reach the file unchanged, neither converted nor
    // rejected.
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
    // With the umask cleared the file gets exactly the mode the writer asks for. A strict umask
    // such as 077 would turn even a request for 0666 into 0600 and hide a mistake.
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
    // The base must run first, since cwd lies inside the folder it makes, and the old directory is
    // remembered before the change.
    void SetUp() override {
        ErrLogTest::SetUp();
        cwd = dir / "cwd";
        fs::create_directory(cwd);
        previous = fs::current_path();
        fs::current_path(cwd);
    }
    void TearDown() override {
        // Leaves the temporary folder before the base removes it; otherwise the process would
        // stand in a deleted directory and later calls of current_path would fail.
        fs::current_path(previous);
        ErrLogTest::TearDown();
    }
    // The same file name in the state folder, where the lines for the working directory go instead.
    fs::path in_state_folder() const { return dir / "state" / "korvel" / log_name(); }
    // Giving a file away needs root, so callers check geteuid first. A failed ASSERT ends this
    // helper but not the test that called it.
    static void plant_other_users_file(const fs::path& file) {
        std::ofstream(file).close();
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);   // nobody
    }
    fs::path cwd;
    fs::path previous;
};

// An empty folder means the working directory, and there a refused file sends the line on to the
// state folder, which does not exist yet and is made on the way.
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

// A folder named by the caller has no fallback, unlike the empty one: the line is dropped, and the
// last check shows that it did not go to the state folder either.
TEST_F(NotOurFileTest, ChosenFolderDropsTheLineRatherThanWriteIntoAFileThatIsNotOurs) {
    const fs::path other = dir / "other.txt";
    std::ofstream(other).close();
    // Both names now lead to one file with a link count of two, so a line written under the log
    // name would show up in other.txt.
    fs::create_hard_link(other, cwd / log_name());
    WriteLogLine(cwd.string() + "/", "second name");
    EXPECT_EQ(read(other), "");
    if (::geteuid() == 0) {
        // Drops the second name first: planting over it would truncate other.txt and give that
        // file away instead.
        fs::remove(cwd / log_name());
        plant_other_users_file(cwd / log_name());
        WriteLogLine(cwd.string() + "/", "theirs");
        EXPECT_EQ(read(cwd / log_name()), "");
    }
    EXPECT_FALSE(fs::exists(in_state_folder()));
}

TEST_F(ErrLogTest, UnwritableFolderReturnsNormally) {
    std::ofstream(dir / "file").close();
    // The first folder does not exist and must not be made by the write; the second path uses an
    // ordinary file as a folder. Neither failure may reach the caller.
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
    // The child leaves through _exit, so it runs neither the fixture's TearDown, which would
    // delete the parent's files, nor the remaining tests.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // A stamp with its colon takes 20 bytes and a line end 2. The long line needs 122 bytes
        // and stops after 40; "x" needs 23 and fits only if those 40 have been taken back. With
        // "first" at 27 bytes the limit is 67 and the file ends at 50.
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
    // The end of the first line, which equals the old file size: the line after the cut one starts
    // exactly where that one had started.
    const auto second = text.find("\r\n") + 2;
    EXPECT_EQ(second, before);
    EXPECT_TRUE(std::regex_search(text.substr(second), kLine)) << text;
    EXPECT_TRUE(text.ends_with(":x\r\n")) << text;
}

TEST_F(ErrLogTest, EmptyFolderWritesIntoTheCurrentDirectory) {
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    WriteLogLine("", "here");
    // Restored before the check and before TearDown, which removes the folder the process is
    // standing in.
    fs::current_path(previous);
    EXPECT_TRUE(read(dir / log_name()).ends_with(":here\r\n"));
}

// The program's folder here is writable (a build folder, or /usr/bin for root): the file
// "beside the program" goes into the state folder all the same.
TEST_F(ErrLogTest, WriteExeLogLineWritesIntoTheStateFolderNeverBesideTheProgram) {
    // This name ends in "_log.txt" in small letters, unlike the "_LOG.txt" that log_name gives for
    // the other calls.
    const fs::path beside = rtl::program_dir() + "korvel_link_tests_log.txt";
    const bool was_beside = fs::exists(beside);
    // The file may be there before the test starts, so its presence and text are compared before
    // and after instead of demanding that it be absent.
    const std::string before = was_beside ? read(beside) : "";
    const mode_t old = ::umask(0);
    WriteExeLogLine("exe line");
    ::umask(old);
    const fs::path file = dir / "state" / "korvel" / "korvel_link_tests_log.txt";
    EXPECT_TRUE(std::regex_match(read(file), std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:exe line\r\n)")))
        << read(file);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    EXPECT_EQ(fs::exists(beside), was_beside) << "no file appears beside the program";
    if (was_beside) {
        EXPECT_EQ(read(beside), before);
    }
}

// Bounded logs: a file of the bound (1 MiB) moves to "<file>.1" before the line that would pass
// it, and the line starts the file anew.
class BoundTest : public ErrLogTest {
protected:
    static constexpr size_t kBound = 1024 * 1024;
    fs::path file() const { return folder + log_name(); }
    fs::path older() const { return folder + log_name() + ".1"; }
    // `bytes` of old lines "old 0000000042\r\n" (16 bytes each), mode 0600.
    static std::string fill(const fs::path& path, size_t bytes) {
        std::string text;
        char line[32];
        // Each line is 16 bytes: 4 of "old ", 10 digits and the line end. 1 MiB is exactly 65536
        // lines. For 1 MiB less 100 bytes, 65529 lines make 1048464 bytes and the dots below add
        // the last 12, without a line end.
        for (size_t i = 0; text.size() + 16 <= bytes; ++i) {
            std::snprintf(line, sizeof line, "old %010zu\r\n", i);
            text += line;
        }
        text.append(bytes - text.size(), '.');
        std::ofstream(path, std::ios::binary) << text;
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        return text;
    }
    // A tail without a line end is dropped, so the dots that fill adds do not count as a line when
    // they end the file.
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
    // Counts a missing file as 0, so a lower limit on the size of ".1" also fails when no move has
    // taken place.
    static size_t size_of(const fs::path& path) { return fs::exists(path) ? fs::file_size(path) : 0; }
};

TEST_F(BoundTest, AFullFileMovesToDotOneAndTheLineStartsTheFileAnew) {
    const std::string old = fill(file(), kBound);
    WriteLogLine(folder, "new");
    EXPECT_TRUE(std::regex_match(read(file()), std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:new\r\n)")))
        << read(file()).substr(0, 200);
    EXPECT_EQ(read(older()), old) << "the older lines are kept whole in .1";
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST_F(BoundTest, AFileWithRoomTakesTheLineAndStaysWhereItIs) {
    const std::string old = fill(file(), kBound - 100);
    // The line takes 20 + 4 + 2 = 26 of the 100 free bytes.
    WriteLogLine(folder, "fits");
    EXPECT_TRUE(read(file()).starts_with(old));
    EXPECT_TRUE(read(file()).ends_with(":fits\r\n"));
    EXPECT_FALSE(fs::exists(older()));
}

// Through two moves the newest lines stay, in order, and neither file passes the bound; the
// first file's lines are gone.
TEST_F(BoundTest, ManyLinesStayWithinTheBoundAndKeepTheNewest) {
    fill(file(), kBound - 1000);
    const std::string body(10000, 'x');
    constexpr int kLines = 250;  // about 2.4 MiB
    for (int i = 0; i < kLines; ++i) WriteLogLine(folder, "line " + std::to_string(i) + " " + body);
    EXPECT_LE(size_of(file()), kBound);
    EXPECT_LE(size_of(older()), kBound);
    // Here ".1" holds 104 lines of 10031 bytes, 1043224 in all, against a limit of 1038476. A file
    // moved a line too early would fall below it.
    EXPECT_GT(size_of(older()), kBound - 10100) << ".1 was full when it was moved";
    std::vector<std::string> kept = lines_of(read(older()));
    for (const std::string& line : lines_of(read(file()))) kept.push_back(line);
    ASSERT_FALSE(kept.empty());
    // The kept lines must be the last ones written: 146 kept gives 104 as the first number. The
    // loop then demands consecutive numbers, so a lost, doubled or swapped line fails.
    const int first = kLines - static_cast<int>(kept.size());
    for (size_t k = 0; k < kept.size(); ++k) {
        const std::string text = "line " + std::to_string(first + static_cast<int>(k)) + " " + body;
        ASSERT_TRUE(kept[k].ends_with(":" + text)) << "line " << k << " of " << kept.size();
    }
}

TEST_F(BoundTest, ALinkPlantedAsDotOneIsReplacedNeverFollowed) {
    const fs::path target = dir / "target.txt";
    std::ofstream(target) << "theirs";
    // The link stands under the name the move is to take. The move has to replace the link itself,
    // which leaves its target as it was.
    fs::create_symlink(target, older());
    const std::string old = fill(file(), kBound);
    WriteLogLine(folder, "new");
    EXPECT_EQ(read(target), "theirs");
    EXPECT_FALSE(fs::is_symlink(older()));
    EXPECT_EQ(read(older()), old);
}

// A ".1" that cannot be replaced (here a folder): the file is emptied rather than let grow.
TEST_F(BoundTest, AFileThatCannotMoveIsEmptiedRatherThanGrow) {
    // A plain file cannot be renamed over a directory, so the move is bound to fail.
    fs::create_directory(older());
    fill(file(), kBound);
    WriteLogLine(folder, "new");
    EXPECT_TRUE(std::regex_match(read(file()), std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:new\r\n)")));
    EXPECT_TRUE(fs::is_directory(older()));
}

// Processes writing at once: every line stays whole, each writer's lines in its order, and no
// move takes the place of another (which would leave a nearly empty ".1").
TEST_F(BoundTest, WritersAtOnceKeepWholeLinesWithinTheBound) {
    fill(file(), kBound - 1000);
    constexpr int kWriters = 4, kLines = 150;
    const std::string body(8000, 'w');
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < kLines; ++i)
                WriteLogLine(folder, std::to_string(w) + " " + std::to_string(i) + " " + body);
            ::_exit(0);
        }
        // All children are started before the first is waited for, so that their writes can
        // overlap.
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    const size_t slop = kWriters * (body.size() + 40);  // lines of the other writers at the same moment
    EXPECT_LE(size_of(file()), kBound + slop);
    EXPECT_LE(size_of(older()), kBound + slop);
    EXPECT_GT(size_of(older()), kBound - slop);
    std::vector<std::string> kept = lines_of(read(older()));
    for (const std::string& line : lines_of(read(file()))) kept.push_back(line);
    std::vector<int> last(kWriters, -1);
    // A match needs one stamp, one writer digit, one number and one run of w. Two lines mixed
    // together would break this pattern or the body length checked below.
    const std::regex whole(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d:(\d) (\d+) (w+))");
    for (const std::string& line : kept) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, whole)) << line.substr(0, 60);
        ASSERT_EQ(m[3].length(), static_cast<long>(body.size()));
        const int w = std::stoi(m[1]), i = std::stoi(m[2]);
        EXPECT_GT(i, last[w]) << "writer " << w;
        last[w] = i;
    }
}

TEST_F(ErrLogTest, SetLogFolderCreatesTheFileWithItsFirstLine) {
    EXPECT_EQ(SET_LOG_FOLDER(std::u16string(folder.begin(), folder.end())), 0);
    const std::string text = read(folder + log_name());
    EXPECT_TRUE(std::regex_search(text, kLine));
    EXPECT_TRUE(text.ends_with(":Log file creation\r\n"));
}

TEST_F(ErrLogTest, SetLogFolderLeavesAnExistingFile) {
    // The temporary stream closes at the end of the statement, so "old" is on disk before the
    // call. A file that is already there gets no creation line.
    std::ofstream(folder + log_name()) << "old";
    EXPECT_EQ(SET_LOG_FOLDER(std::u16string(folder.begin(), folder.end())), 0);
    EXPECT_EQ(read(folder + log_name()), "old");
}

// The result is -4 when the file cannot be created; this call does not make the missing folder.
TEST_F(ErrLogTest, SetLogFolderReportsAFileThatCannotBeCreated) {
    const std::string missing = folder + "missing/";
    EXPECT_EQ(SET_LOG_FOLDER(std::u16string(missing.begin(), missing.end())), -4);
}

// Widens each byte to one UTF-16 unit, which is right for ASCII paths such as these but would not
// convert UTF-8.
std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// One folder is passed without a separator and one with a backslash; both come out with single
// slashes around the added name. Both can be made here, so the log's choice of the documents
// folder shows the preference.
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
    // Even when no folder can be made, ErrLogFolder names the one under the app-data folder, so
    // ErrLogEnabled and not the path tells whether there is a log.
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
    // The dialogs may already exist from an earlier test in this process, so the caption is
    // compared with its own earlier value and not with a fixed text.
    const std::u16string caption = first->MyCaption();
    INIT_ERR_SUPPORT(nullptr, u"Second", wide(folder), wide(folder));
    EXPECT_EQ(SharedDialogs.get(), first);
    EXPECT_EQ(SharedDialogs->MyCaption(), caption);
    // The owner, unlike the dialogs, is replaced by the second call, so no pointer to the local
    // above stays behind.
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
    // Must be a copy: format_settings gives a reference to settings the whole process shares, and
    // other tests would see the values set below.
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
    // Starting at -1 makes an output that the call leaves unset stand out. The text carries three
    // parts only, without the build number.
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
