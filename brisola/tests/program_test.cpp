// The program itself: it refuses root, and without a desktop it runs commands only.
#include <unistd.h>

#include "automation/tests/bus/child_process.h"
#include "brisola_fixture.h"

namespace korvel::brisola::test {
namespace {

using automation::test::ChildProcess;
using ProgramTest = BrisolaTest;

TEST_F(ProgramTest, RefusesRootAndAWindowWithoutADesktop) {
    ::unsetenv("QT_QPA_PLATFORM");
    ChildProcess program(BRISOLA_EXE, {}, dir.string());
    EXPECT_EQ(program.wait(), 2);
    const char* expected = ::geteuid() == 0 ? "brisola: not to be run as root" : "brisola: the window needs a desktop";
    EXPECT_NE(program.err().find(expected), std::string::npos) << program.err();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace
}  // namespace korvel::brisola::test
