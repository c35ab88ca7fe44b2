// Every test of this program starts with a state folder of its own, so that the log lines of tests
// that make no private world (the command methods on a fake driver) never reach the real user's,
// nor the removed world of the test before.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace korvel::kestova::test {
namespace {

class PrivateStateFolder : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        char pattern[] = "/tmp/kestova_state.XXXXXX";
        if (::mkdtemp(pattern)) root_ = pattern;
    }
    // Before the test's fixture, which may point it into a world of its own.
    void OnTestStart(const ::testing::TestInfo&) override {
        if (!root_.empty()) ::setenv("XDG_STATE_HOME", root_.c_str(), 1);
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        if (!root_.empty()) std::filesystem::remove_all(root_);
    }

    std::string root_;
};

// The tests read the service object's reasons off standard error, where a program asks for them with KORVEL_OPOS_STDERR=1.
[[maybe_unused]] const bool installed = [] {
    ::setenv("KORVEL_OPOS_STDERR", "1", 1);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateStateFolder);
    return true;
}();

}  // namespace
}  // namespace korvel::kestova::test
