/*
 * Checks that a port that cannot be opened yields a reason, a text for the user and a verdict on
 * whether waiting can help. The first tests hand errno values or texts straight to the functions
 * that build and describe a failure, partly on a file with a chosen group and mode. The later ones
 * open and probe real paths and a pseudo-terminal, and expect both ways to agree. The last one
 * follows on a virtual clock when a repeated reason is told again.
 */
#include "platform/serial/open_failure.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/rtl/clock.h"
#include "platform/serial/serial_port.h"
#include "pty_fixture.h"

namespace korvel::serial {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A file standing for a device: owner root, group `gid`, `mode`.
class FakeDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp passes over the test body, but TearDown still runs; path_ is then
        // empty and there is nothing to remove.
        if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file its owner";
        // The process id keeps test runs going on at the same time from sharing one file.
        path_ = (fs::temp_directory_path() / ("korvel-fake-tty-" + std::to_string(getpid()))).string();
        std::ofstream(path_).put('x');
    }
    void TearDown() override { fs::remove(path_); }
    // chmod sets the mode exactly, whatever umask the file was created under. A failed ASSERT ends
    // only this helper, and the calling test goes on.
    void own(gid_t gid, mode_t mode) {
        ASSERT_EQ(chown(path_.c_str(), 0, gid), 0);
        ASSERT_EQ(chmod(path_.c_str(), mode), 0);
    }
    std::string path_;
};

// Any group of the machine other than root's.
const group* some_group() {
    // Rewinds the group database, so that each call starts at its first entry. The result is null
    // when there is no group but root's, and otherwise points into storage that belongs to the C
    // library.
    setgrent();
    const group* found = nullptr;
    while (const group* g = getgrent())
        if (g->gr_gid != 0) {
            found = g;
            break;
        }
    endgrent();
    return found;
}

TEST_F(FakeDevice, PermissionNamesTheGroupToJoinAndToLogInAgain) {
    const group* g = some_group();
    ASSERT_NE(g, nullptr);
    // Copied at once, because a later lookup in the group database may overwrite the entry g
    // points to.
    const std::string name = g->gr_name;
    own(g->gr_gid, 0660);
    // The test runs as root, whom mode bits do not stop, so EACCES is handed over instead of being
    // provoked by a real open.
    const OpenFailure f = classify_open_error(path_, EACCES);
    EXPECT_EQ(f.fault, OpenFault::PermissionDenied);
    EXPECT_EQ(f.group, name);
    EXPECT_TRUE(waiting_will_not_help(f));
    const std::string text = describe(f);
    EXPECT_THAT(text, StartsWith(path_ + ": permission denied; the device belongs to group " + name));
    EXPECT_THAT(text, HasSubstr("log in again"));
    // The text has to stay on one line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(FakeDevice, PermissionWithoutAGroupToJoinShowsTheOwnership) {
    const group* g = some_group();
    ASSERT_NE(g, nullptr);
    // Two cases where joining a group is no advice to give: the group is root's own, or mode 0600
    // gives the group no access, so membership would gain nothing.
    for (const auto& [gid, mode, mode_text] : {std::tuple{gid_t{0}, mode_t{0660}, "0660"},
                                               std::tuple{g->gr_gid, mode_t{0600}, "0600"}}) {
        own(gid, mode);
        const OpenFailure f = classify_open_error(path_, EACCES);
        EXPECT_TRUE(f.group.empty()) << mode_text;
        EXPECT_THAT(describe(f), HasSubstr("permission denied (owner root, group "));
        EXPECT_THAT(describe(f), HasSubstr(std::string(", mode ") + mode_text + "): this account may not open it"));
    }
}

// One errno value with what is expected of it: lasting is the answer of waiting_will_not_help, and
// text is how the description begins after the device name.
struct ErrorCase {
    int error;
    OpenFault fault;
    bool lasting;
    const char* text;
};

TEST(OpenFailure, EachErrorHasItsReasonAndWhetherWaitingHelps) {
    // A missing or busy device and an I/O error may pass, so they are not lasting; the others say
    // that the path itself is no serial port. On Linux EWOULDBLOCK is what flock returns for a
    // lock held elsewhere.
    const ErrorCase cases[] = {
        {ENOENT, OpenFault::NoSuchDevice, false, "no such device; check that the printer is connected"},
        {ENXIO, OpenFault::NoSuchDevice, false, "no such device"},
        {EBUSY, OpenFault::InUse, false, "in use by another program"},   // TIOCEXCL of another opener
        {EWOULDBLOCK, OpenFault::InUse, false, "in use by another program"},   // its lock
        {ENOTTY, OpenFault::NotATerminal, true, "not a terminal, so not a serial port"},
        {EISDIR, OpenFault::Directory, true, "a directory, not a serial port"},
        {ELOOP, OpenFault::SymlinkLoop, true, "a loop of symbolic links"},
        {EIO, OpenFault::Other, false, "cannot be opened: Input/output error"},
    };
    for (const ErrorCase& c : cases) {
        const OpenFailure f = classify_open_error("/dev/ttyUSB9", c.error);
        EXPECT_EQ(f.fault, c.fault) << c.error;
        EXPECT_EQ(waiting_will_not_help(f), c.lasting) << c.error;
        EXPECT_THAT(describe(f), StartsWith(std::string("/dev/ttyUSB9: ") + c.text));
    }
    OpenFailure named = classify_open_error("/dev/ttyUSB9", ENOENT);
    // Once the COM name is filled in, it leads the description and the device moves into
    // parentheses.
    named.port = "COM3";
    EXPECT_THAT(describe(named), StartsWith("COM3 (/dev/ttyUSB9): no such device"));
}

TEST(OpenFailure, AnUnreadablePortMapIsALastingReasonWithTheStoresText) {
    // The device is unknown while the map cannot be read, so the description has the COM name
    // alone.
    const OpenFailure f = port_map_unreadable("COM3", "the registry store /x/HKLM.reg cannot be read: Permission denied");
    EXPECT_EQ(f.fault, OpenFault::PortMapUnreadable);
    EXPECT_TRUE(waiting_will_not_help(f));
    EXPECT_EQ(describe(f), "COM3: the serial port map HKEY_LOCAL_MACHINE\\HARDWARE\\DEVICEMAP\\SERIALCOMM cannot be "
                           "read: the registry store /x/HKLM.reg cannot be read: Permission denied");
}

TEST(OpenFailure, APrinterThatDoesNotAnswerNamesThePortAndWhatToCheck) {
    EXPECT_EQ(describe_no_answer("COM3", "/dev/ttyUSB0", 115200),
              "COM3 (/dev/ttyUSB0) does not answer: check that the printer is switched on, its cable, and that it "
              "runs at 115200 baud");
    // Without a COM name the text starts with the bare device, leaving no empty name or
    // parentheses.
    EXPECT_EQ(describe_no_answer("", "/dev/ttyUSB0", 9600),
              "/dev/ttyUSB0 does not answer: check that the printer is switched on, its cable, and that it runs at "
              "9600 baud");
}

class OpenFailures : public PtyTest {};

// A name that starts like a COM name and is none is refused as such, never opened as a file of
// that name, and no wait mends it.
TEST_F(OpenFailures, ANameThatIsNoComNameIsRefusedWithTheGrammar) {
    // 0 and 256 lie just outside the range on either side, and the prefixed form shows that "\\.\"
    // does not get round the check.
    for (const std::string name : {"COM0", "COM256", "\\\\.\\COM256", "com 3", "COM$A"}) {
        // A fresh port for each name, so that a reason left by the previous one cannot satisfy the
        // checks.
        SerialPort port;
        EXPECT_FALSE(port.open(name)) << name;
        ASSERT_TRUE(port.open_failure()) << name;
        EXPECT_EQ(port.open_failure()->fault, OpenFault::NotAComName) << name;
        EXPECT_TRUE(waiting_will_not_help(*port.open_failure())) << name;
        EXPECT_THAT(describe(*port.open_failure()), ::testing::HasSubstr("is not a COM name (COM1 to COM255)")) << name;
        EXPECT_EQ(probe_port(name)->fault, OpenFault::NotAComName) << name;
    }
    EXPECT_EQ(probe_port("/dev/korvel-no-such-tty")->fault, OpenFault::NoSuchDevice) << "a device path is no COM name";
}

TEST_F(OpenFailures, TheOpenAndTheProbeTellTheSameReason) {
    // This one object goes through all the failures below and then a successful open, so each step
    // also shows that the earlier reason was replaced.
    SerialPort port;
    EXPECT_FALSE(port.open("/dev/korvel-no-such-tty"));
    ASSERT_TRUE(port.open_failure());
    EXPECT_EQ(port.open_failure()->fault, OpenFault::NoSuchDevice);
    EXPECT_EQ(port.open_failure()->device, "/dev/korvel-no-such-tty");
    EXPECT_TRUE(port.open_failure()->port.empty());
    EXPECT_EQ(probe_port("/dev/korvel-no-such-tty")->fault, OpenFault::NoSuchDevice);

    const fs::path regular = fs::temp_directory_path() / ("korvel-regular-" + std::to_string(getpid()));
    std::ofstream(regular).put('x');
    // Both paths exist and can be opened as files, so only the check for a terminal can turn them
    // down.
    for (const std::string& path : {std::string("/dev/null"), regular.string()}) {
        EXPECT_FALSE(port.open(path));
        ASSERT_TRUE(port.open_failure()) << path;
        EXPECT_EQ(port.open_failure()->fault, OpenFault::NotATerminal) << path;
        EXPECT_EQ(probe_port(path)->fault, OpenFault::NotATerminal) << path;
    }
    fs::remove(regular);

    // A directory and a loop of symbolic links lead to no device, however long one waits.
    const fs::path folder = fs::temp_directory_path() / ("korvel-dir-" + std::to_string(getpid()));
    const fs::path loop = fs::temp_directory_path() / ("korvel-loop-" + std::to_string(getpid()));
    fs::create_directory(folder);
    // The link points to itself, so resolving it can never end and the system reports ELOOP.
    fs::create_symlink(loop, loop);
    for (const auto& [path, fault] : {std::pair{folder.string(), OpenFault::Directory},
                                      std::pair{loop.string(), OpenFault::SymlinkLoop}}) {
        EXPECT_FALSE(port.open(path));
        ASSERT_TRUE(port.open_failure()) << path;
        EXPECT_EQ(port.open_failure()->fault, fault) << path;
        EXPECT_TRUE(waiting_will_not_help(*port.open_failure())) << path;
        EXPECT_EQ(probe_port(path)->fault, fault) << path;
    }
    fs::remove(folder);
    // Removes the link itself without following it, so the loop does not matter here.
    fs::remove(loop);

    // A free terminal: the probe finds nothing and leaves it free.
    EXPECT_FALSE(probe_port(slave_path_));
    ASSERT_TRUE(port.open(slave_path_));
    // A successful open clears the reason left by the loop above.
    EXPECT_FALSE(port.open_failure());

    // Held by another opener (its lock: root passes TIOCEXCL).
    SerialPort second;
    // An flock lock belongs to the open file description, not the process, so a second open
    // conflicts even within this one test.
    EXPECT_FALSE(second.open(slave_path_));
    ASSERT_TRUE(second.open_failure());
    EXPECT_EQ(second.open_failure()->fault, OpenFault::InUse);
    EXPECT_EQ(probe_port(slave_path_)->fault, OpenFault::InUse);
    port.close();
    // Closing the port gave up the lock, so the same probe that just reported InUse now finds
    // nothing.
    EXPECT_FALSE(probe_port(slave_path_));
}

// A claim that retries a missing port tells its reason once, again after a quiet spell, and at
// once after the device has opened in between.
TEST_F(OpenFailures, ARepeatedReasonIsToldOncePerQuietSpell) {
    // The quiet spell is measured on this clock, so the test can step over it without sleeping.
    rtl::ScopedVirtualClock clock;
    const OpenFailure missing = classify_open_error("/dev/korvel-repeat-tty", ENOENT);
    const OpenFailure busy = classify_open_error("/dev/korvel-repeat-tty", EBUSY);
    EXPECT_TRUE(report_open_failure(missing));
    EXPECT_FALSE(report_open_failure(missing));
    EXPECT_TRUE(report_open_failure(busy)) << "another reason is told at once";
    clock->advance(kRepeatQuietMs);
    // No more than kRepeatQuietMs has passed since this reason was told, so a repeat exactly at
    // the limit already counts as new.
    EXPECT_TRUE(report_open_failure(busy));

    // The failure is made by hand; the terminal is in fact free, which lets the open below
    // succeed.
    const OpenFailure held = classify_open_error(slave_path_, EBUSY);
    EXPECT_TRUE(report_open_failure(held));
    EXPECT_FALSE(report_open_failure(held));
    SerialPort port;
    ASSERT_TRUE(port.open(slave_path_));
    // The clock has not moved since the refused repeat, so only the successful open can have made
    // the reason new again.
    EXPECT_TRUE(report_open_failure(held));
}

}  // namespace
}  // namespace korvel::serial
