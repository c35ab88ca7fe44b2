// The end of a server whose orderly end does not finish: a call that never looks at its stop flag
// holds the orderly end for ever, and the exit after the grace ends the process all the same, with
// the exit status of an orderly end; the call's client hears that the server went.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "com_env.h"
#include "platform/com/dbus_client.h"

extern char** environ;

namespace korvel::testing {
namespace {

using namespace com;
using namespace std::chrono_literals;

// Only a real fault takes this long: a server that does not end.
constexpr auto kPatience = 30s;

// The deaf-call server, its standard output and error read from a pipe.
class DeafCallServer {
public:
    DeafCallServer() {
        int out[2];
        EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
        char* argv[] = {const_cast<char*>(KORVEL_DEAF_CALL_SERVER), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        out_ = out[0];
    }
    ~DeafCallServer() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_);
    }
    DeafCallServer(const DeafCallServer&) = delete;
    DeafCallServer& operator=(const DeafCallServer&) = delete;

    void signal(int s) const { kill(pid_, s); }
    // Reads its output until `text` is in it, or until the output ends (with the process) when
    // `text` is empty. False when the patience ran out first.
    bool read_until(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (text.empty() || output.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{out_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[512];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) return text.empty();
            output.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }
    // The exit status once its output has ended; -1 when it did not exit of itself in time.
    int wait() {
        if (!read_until("")) return -1;
        int status = 0;
        if (waitpid(pid_, &status, 0) != pid_) return -1;
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string output;

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
};

TEST(ServerProgram, AnEndSignalEndsAServerWhoseOrderlyEndHangsOnceTheGraceIsOver) {
    // The test server of earlier tests gives the bus name up when its last object goes.
    ASSERT_TRUE(wait_until([] { return !bus_name_has_owner(kBusName); }, kPatience));
    DeafCallServer server;
    ASSERT_TRUE(wait_until([] { return bus_name_has_owner(kBusName); }, kPatience)) << server.output;
    auto object = create(kServedProgId);
    ASSERT_TRUE(object);
    HRESULT hr = S_OK;
    ErrorInfo error;
    std::thread caller([&] { hr = object->call(10, {}, nullptr, &error); });  // Hang
    const bool hanging = server.read_until("hanging\n");
    if (hanging) server.signal(SIGTERM);
    const int status = hanging ? server.wait() : -1;
    if (status == -1) server.signal(SIGKILL);  // the call ends with its server
    caller.join();
    ASSERT_TRUE(hanging) << server.output;

    EXPECT_EQ(status, EXIT_SUCCESS) << server.output;
    EXPECT_EQ(server.output.find("ended in order"), std::string::npos) << "the orderly end did not hang";
    EXPECT_TRUE(hr == RPC_E_CALL_FAILED || hr == RPC_E_DISCONNECTED) << std::hex << hr;
}

}  // namespace
}  // namespace korvel::testing
