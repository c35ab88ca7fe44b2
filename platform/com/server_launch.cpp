/*
 * Starts a program detached from its caller by forking twice, and learns over a pipe whether it
 * really started. The middle process opens a session, forks the server, sends its pid and exits,
 * so the caller reaps it at once and never has the server as a child to wait for. The server
 * process writes to the pipe only if execv fails.
 */
#include "platform/com/server_launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace korvel::com {

namespace {
struct Report {
    pid_t pid;
    int error;
};

void write_all(int fd, const Report& r) {
    ssize_t unused = write(fd, &r, sizeof r);
    (void)unused;
}

// In the grandchild: the server itself.
[[noreturn]] void exec_server(const std::string& executable, int report_fd) {
    int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0) dup2(null, STDIN_FILENO);
    // Keep the descriptors of the client from leaking into the server.
    if (report_fd > 3) close_range(3, static_cast<unsigned>(report_fd - 1), 0);
    close_range(static_cast<unsigned>(report_fd + 1), UINT_MAX, 0);
    const char* argv[] = {executable.c_str(), "-Embedding", nullptr};
    execv(executable.c_str(), const_cast<char* const*>(argv));
    write_all(report_fd, {0, errno});
    _exit(127);
}
}  // namespace

pid_t launch_server(const std::string& executable) {
    int fds[2];
    // O_CLOEXEC makes a successful execv close the write end, which the caller sees as end of
    // file.
    if (pipe2(fds, O_CLOEXEC) != 0) return -errno;
    pid_t middle = fork();
    if (middle < 0) {
        int e = errno;
        close(fds[0]);
        close(fds[1]);
        return -e;
    }
    if (middle == 0) {
        close(fds[0]);
        setsid();
        pid_t server = fork();
        if (server == 0) exec_server(executable, fds[1]);
        write_all(fds[1], {server, server < 0 ? errno : 0});
        _exit(0);
    }
    // The caller's own write end must go first, or the second read would never see the pipe end.
    close(fds[1]);
    waitpid(middle, nullptr, 0);
    Report first{-1, EIO}, second{0, 0};
    ssize_t n = read(fds[0], &first, sizeof first);
    // A second report comes only from a failed exec; a successful one closes the pipe.
    ssize_t m = n == sizeof first && first.pid > 0 ? read(fds[0], &second, sizeof second) : 0;
    close(fds[0]);
    // A failed exec may report before the middle process does: {0, ENOENT} read first gives
    // -ENOENT.
    if (n != sizeof first || first.pid <= 0) return -(first.error ? first.error : EIO);
    if (m == sizeof second) return -(second.error ? second.error : EIO);
    return first.pid;
}

}  // namespace korvel::com
