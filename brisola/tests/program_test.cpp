// The program itself: what root may run, and without a desktop it runs commands only.
#include <unistd.h>

#include <cstdlib>

#include "automation/tests/bus/child_process.h"
#include "brisola/shell_commands.h"
#include "brisola_fixture.h"

namespace korvel::brisola::test {
namespace {

using automation::test::ChildProcess;
using ProgramTest = BrisolaTest;

struct Outcome {
    int code;
    std::string out, err;
};

// The child's end is awaited before its output is taken, so both texts are complete. Tests steer
// the child by changing their own environment around this call.
Outcome run_brisola(const std::vector<std::string>& args, const std::string& folder) {
    ChildProcess program(BRISOLA_EXE, args, folder);
    Outcome run{program.wait(), {}, {}};
    run.out = program.out();
    run.err = program.err();
    return run;
}

TEST_F(ProgramTest, HelpForEveryoneAndTheWindowOnlyOnADesktop) {
    const Outcome help = run_brisola({"--help"}, dir.string());
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("brisola --add-device NAME PROGID [--port COMn|DEVICE]"), std::string::npos) << help.out;
    // Every value the window sets has its option.
    for (const char* option : {"--password N TEXT", "--message TYPE TEXT", "--internal-zreport on|off",
                               "(internalZReport)", "--zreports-folder FOLDER", "(ZReportsFolder"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    ::unsetenv("QT_QPA_PLATFORM");
    // Without arguments the program goes for its window. The platform variable is absent for this
    // run alone, because "offscreen" would let the window open without a desktop, and it is put
    // back at once for the tests that follow.
    const Outcome window = run_brisola({}, dir.string());
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EXPECT_EQ(window.code, 2);
    EXPECT_NE(window.err.find("brisola: the window needs a desktop"), std::string::npos) << window.err;
}

// Root keeps off the machine store, and is told the store, the group and the fix.
TEST_F(ProgramTest, RootIsSentToTheStoresGroupOrAStoreOfItsOwn) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    // Copied into a string because the pointer from getenv may not outlive the unsetenv below. The
    // variable has to be set at this point, as a string cannot be built from null.
    const std::string own_store = std::getenv("KORVEL_REGISTRY_DIR");
    ::unsetenv("KORVEL_REGISTRY_DIR");
    const Outcome refused = run_brisola({"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1"}, dir.string());
    // The contrast to the command above: under the same conditions it may run, because it leaves
    // the store alone.
    const Outcome listed = run_brisola({"--list-ports"}, dir.string());
    const std::string folder = (dir / "store").string();
    // Asked before the folder is created and again afterwards, since the advice differs. Creating
    // the folder earlier would lose the first case.
    const std::string without_folder = root_refusal(folder + "/HKLM.reg").value_or("");
    fs::create_directories(folder);
    // The test runs as root and made the folder itself, which is why the expected advice names the
    // group root.
    const std::string with_folder = root_refusal(folder + "/HKLM.reg").value_or("");
    ::setenv("KORVEL_REGISTRY_DIR", own_store.c_str(), 1);

    // The checks wait until the variable is restored. Exit code 2 stands for a command that was
    // refused before it did anything.
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("not to be run as root on the machine registry store /var/lib/korvel/registry/HKLM.reg"),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("KORVEL_REGISTRY_DIR"), std::string::npos);
    EXPECT_EQ(listed.code, 0) << "writes nothing";
    EXPECT_NE(without_folder.find("Its folder " + folder + " does not exist yet"), std::string::npos) << without_folder;
    EXPECT_NE(with_folder.find("Run it as a member of the group root of " + folder + " (sudo usermod -aG root USER"),
              std::string::npos)
        << with_folder;

    // The same command as the refused one, now with a store of its own. It gets past the check for
    // root and fails later, with code 1 instead of 2, because no class is registered in this
    // store.
    const Outcome own = run_brisola({"--add-device", "KorvelHarvinKL_BGR", "Korvel.Fendra.1"}, dir.string());
    EXPECT_EQ(own.code, 1) << "runs on a store of its own";
    EXPECT_NE(own.err.find("no class is registered under that ProgID"), std::string::npos) << own.err;
    // The path that was refused above is accepted once the variable is set, so the answer depends
    // on the environment and not on the path alone.
    EXPECT_EQ(root_refusal(folder + "/HKLM.reg"), std::nullopt);
}

}  // namespace
}  // namespace korvel::brisola::test
