#include "platform/ui/shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace korvel::ui {
namespace {

namespace fs = std::filesystem;

// Puts a recording xdg-open first on PATH.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/shell_test.XXXXXX";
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
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << (dir / "args.tmp").string() << "\"\n/bin/mv \"" << (dir / "args.tmp").string()
                              << "\" \"" << (dir / "args").string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // The recorder's arguments, one a line (waits for the child to write them).
    std::string recorded() {
        const fs::path file = dir / "args";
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
    const std::string target = "/tmp/a b;$(touch " + (dir / "x").string() + ")|y";
    ASSERT_TRUE(shell_open(target));
    EXPECT_EQ(recorded(), target + "\n");
    EXPECT_FALSE(fs::exists(dir / "x"));
}

TEST_F(ShellTest, LeadingDashIsNotReadAsAnOption) {
    install_recorder();
    ASSERT_TRUE(shell_open("--help"));
    EXPECT_EQ(recorded(), "./--help\n");
}

TEST_F(ShellTest, FailsWithoutAHandlerOrTarget) {
    EXPECT_FALSE(shell_open("/tmp"));
    install_recorder();
    EXPECT_FALSE(shell_open(""));
}

}  // namespace
}  // namespace korvel::ui
