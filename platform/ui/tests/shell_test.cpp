/*
 * Tests opening files and URLs through an xdg-open that each test writes as a shell script. The
 * fixture makes a temporary directory and sets PATH to it alone, so the opener is either the
 * test's script or absent. Scripts that record leave their findings in a file there, which the
 * test polls for because the opener runs as a separate process. Failure tests install scripted
 * message boxes first and read the warnings from them.
 */
#include "platform/ui/shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/ui/message_box.h"

namespace korvel::ui {
namespace {

namespace fs = std::filesystem;

// Puts a recording xdg-open first on PATH.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/shell_test.XXXXXX";
        // mkdtemp replaces the X's in place, so `pattern` holds the real directory name from here
        // on.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        saved_path = ::getenv("PATH") ? ::getenv("PATH") : "";
        ::setenv("PATH", pattern, 1);
    }
    void TearDown() override {
        ::setenv("PATH", saved_path.c_str(), 1);
        fs::remove_all(dir);
    }
    void install_recorder() {
        const fs::path script = dir / "xdg-open";
        // The script writes args.tmp and then renames it, so a reader that sees args finds it
        // complete. mv needs its full path because PATH holds only the test directory.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << (dir / "args.tmp").string() << "\"\n/bin/mv \"" << (dir / "args.tmp").string()
                              << "\" \"" << (dir / "args").string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // The recorder's arguments, one a line (waits for the child to write them).
    std::string recorded() {
        const fs::path file = dir / "args";
        // Waits at most about 1000 x 10 ms, or ten seconds; if the file never appears, the result
        // is an empty string and the caller's comparison fails.
        for (int i = 0; i < 1000 && !fs::exists(file); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::string saved_path;
};

TEST_F(ShellTest, PassesTheTargetAsOneArgument) {
    install_recorder();
    // Were this name pasted into a shell command, the space, semicolon and pipe would split it and
    // the substitution would create a file x, which the last two checks look for.
    const fs::path folder = dir / "a b;$(touch x)|y";
    fs::create_directories(folder);
    ASSERT_TRUE(shell_open(folder.string()));
    EXPECT_EQ(recorded(), folder.string() + "\n");
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_FALSE(fs::exists("x"));
}

// A server blocks its end signals to take them from a descriptor; the opener must not inherit that.
TEST_F(ShellTest, TheOpenerDoesNotInheritBlockedSignals) {
    const fs::path script = dir / "xdg-open";
    // Uses only shell builtins to read the SigBlk line of the script's own process status, as no
    // other tools are on PATH.
    std::ofstream(script) << "#!/bin/sh\nwhile read -r key value; do [ \"$key\" = SigBlk: ] && printf '%s\\n' "
                             "\"$value\"; done < /proc/$$/status > \""
                          << (dir / "args.tmp").string() << "\"\n/bin/mv \"" << (dir / "args.tmp").string() << "\" \""
                          << (dir / "args").string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    sigset_t end, previous;
    sigemptyset(&end);
    sigaddset(&end, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &end, &previous);
    const bool started = shell_open(dir.string());
    // The mask is restored before the assertion, which could otherwise leave the test with SIGTERM
    // still blocked.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ASSERT_TRUE(started);
    // The mask is printed as 16 hex digits; an inherited SIGTERM, signal 15, would set bit 14 and
    // give 0000000000004000.
    EXPECT_EQ(recorded(), "0000000000000000\n");
}

TEST_F(ShellTest, LeadingDashIsNotReadAsAnOption) {
    install_recorder();
    const fs::path here = fs::current_path();
    fs::current_path(dir);
    std::ofstream("--help") << "";
    const bool started = shell_open("--help");
    // Going back before the assertion keeps a failure from leaving the process in a directory that
    // TearDown deletes.
    fs::current_path(here);
    ASSERT_TRUE(started);
    EXPECT_EQ(recorded(), "./--help\n");
}

TEST_F(ShellTest, AUrlGoesToTheOpenerAsItIs) {
    install_recorder();
    ASSERT_TRUE(shell_open("mailto:support@korvel.bg?Subject=About"));
    EXPECT_EQ(recorded(), "mailto:support@korvel.bg?Subject=About\n");
}

// Where the desktop's opener fails, the user is told which file could not be opened.
TEST_F(ShellTest, TheUserIsToldWhatCouldNotBeOpened) {
    const std::string missing = (dir / "DOCUMENTATION" / "ICS_BGR_Harvin_KL" / "index.html").string();
    const std::string there = (dir / "index.html").string();
    std::ofstream(there) << "<html/>";
    const auto warning_names = [](const BoxRequest& box, const std::string& target) {
        EXPECT_EQ(box.kind, BoxKind::Warning);
        EXPECT_EQ(box.buttons, std::vector<Button>{Button::Ok});
        EXPECT_NE(rtl::utf16_to_utf8(box.text).find("\"" + target + "\""), std::string::npos)
            << rtl::utf16_to_utf8(box.text);
    };

    ScopedScriptedBoxes scripted;
    EXPECT_FALSE(shell_open(missing)) << "a file that is not there is not handed on";
    ASSERT_EQ(scripted.boxes.shown.size(), 1u);
    warning_names(scripted.boxes.shown[0], missing);

    EXPECT_FALSE(shell_open(there)) << "no opener on PATH";
    ASSERT_EQ(scripted.boxes.shown.size(), 2u);
    warning_names(scripted.boxes.shown[1], there);

    // An opener that finds no handler for the file ends with a failure, as xdg-open does.
    const fs::path opener = dir / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit 4\n";
    fs::permissions(opener, fs::perms::owner_all);
    // True here means only that the opener was started; its exit code 4 comes later, hence the
    // wait for the third box.
    EXPECT_TRUE(shell_open(there));
    ASSERT_TRUE(scripted.boxes.wait_for_shown(3));
    warning_names(scripted.boxes.shown[2], there);
    EXPECT_NE(rtl::utf16_to_utf8(scripted.boxes.shown[2].text).find("4"), std::string::npos);
}

TEST_F(ShellTest, FailsWithoutAHandlerOrTarget) {
    ScopedScriptedBoxes scripted;
    EXPECT_FALSE(shell_open("/tmp"));
    install_recorder();
    // With an opener now installed, the empty target is the only reason left to fail.
    EXPECT_FALSE(shell_open(""));
}

}  // namespace
}  // namespace korvel::ui
