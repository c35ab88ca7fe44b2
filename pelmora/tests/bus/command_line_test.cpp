// The command line of the pelmora program besides registration: usage, version, unknown arguments.
#include "pelmora_world.h"

namespace korvel::pelmora::test {
namespace {

using PelmoraCommandLine = PelmoraWorld;

// Embedding without a leading dash or slash is refused just like --bogus, with code 2 and the
// message on the error stream.
TEST_F(PelmoraCommandLine, EachSwitchAnswersWithItsExitCodeAndFirstLine) {
    struct Case {
        const char* arg;
        int code;
        bool on_stderr;
        std::string first_line;
    };
    const Case cases[] = {
        {"--help", 0, false, "Usage: pelmora [SWITCH]"},
        {"--bogus", 2, true, "pelmora: unknown argument --bogus"},
        {"Embedding", 2, true, "pelmora: unknown argument Embedding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        ChildProcess child(kPelmora, {c.arg}, dir.string());
        ASSERT_EQ(child.wait(), c.code);
        const std::string text = c.on_stderr ? child.err() : child.out();
        // Only the text before the first newline is compared, so the lines after the usage line
        // may change freely. Output without a newline is compared whole, since find then gives
        // npos.
        EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line);
    }
}

}  // namespace
}  // namespace korvel::pelmora::test
