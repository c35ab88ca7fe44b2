// A server that cannot set up the timer that hands long calls on says which system call failed
// and why, and ends with a failure before it reaches the bus. The descriptors run out in a child
// process, whose limit is lowered to what it holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>

#include "fixture/test_class.h"
#include "platform/com/lend_timer.h"
#include "platform/com/server_program.h"

namespace korvel::com {
namespace {

// The lowest free descriptor number: the limit that lets no descriptor be made.
int lowest_free_fd() {
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    close(fd);
    return fd;
}

// Lets the process make `more` descriptors, and no more.
void allow_descriptors(int more) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(lowest_free_fd() + more);
    setrlimit(RLIMIT_NOFILE, &limit);
}

struct ChildEnd {
    int status = -1;  // exit status, -1 when it did not exit
    std::string error;  // its standard error
};

ChildEnd run_in_child(const std::function<int()>& body) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        const int code = body();
        std::fflush(nullptr);
        _exit(code);
    }
    close(out[1]);
    ChildEnd end;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) end.error.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    return end;
}

const std::string kNoDescriptors = std::strerror(EMFILE);

TEST(LendTimer, NamesTheCallThatCouldNotSetItUpAndKeepsNoDescriptor) {
    const struct {
        int descriptors;  // that the timer may make
        std::string failure;
    } cases[] = {{0, "timerfd_create: " + kNoDescriptors}, {1, "eventfd: " + kNoDescriptors}};
    for (const auto& c : cases) {
        const ChildEnd end = run_in_child([&c] {
            allow_descriptors(c.descriptors);
            const int first_free = lowest_free_fd();
            try {
                LendTimer timer([] {});
            } catch (const std::system_error& e) {
                std::fputs(e.what(), stderr);
                return lowest_free_fd() == first_free ? 0 : 2;
            }
            return 1;
        });
        EXPECT_EQ(end.status, 0) << c.failure << " (1: no failure, 2: a descriptor was kept)";
        EXPECT_EQ(end.error, c.failure);
    }
}

// The program's own factories lower the limit: the server made after them keeps one descriptor
// (its mailbox) before it starts.
void factories_then_no_descriptors_for_the_timer(Module&) {
    testing::add_widget_factory(false);
    allow_descriptors(1);
}

TEST(ServerProgram, EndsWithAFailureThatNamesTheCallWhenItsCallTimerCannotBeSetUp) {
    const ChildEnd end = run_in_child([] {
        const char* argv[] = {"korvel-test"};
        return run_server_program({"korvel-test", &factories_then_no_descriptors_for_the_timer, nullptr, nullptr}, 1,
                                  argv);
    });
    EXPECT_EQ(end.status, EXIT_FAILURE);
    EXPECT_EQ(end.error, "korvel-test: the server could not set up its call timer: timerfd_create: " +
                             kNoDescriptors + "\n");
}

}  // namespace
}  // namespace korvel::com
