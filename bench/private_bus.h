#pragma once
// A session bus of the benchmark's own: a dbus-daemon that this process starts and ends, its
// address in DBUS_SESSION_BUS_ADDRESS for this process and the programs it starts.
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace korvel::bench {

// The first line a child writes to `fd`, without its end; empty when it wrote none.
inline std::string read_line(int fd) {
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

// Starts the bus and points DBUS_SESSION_BUS_ADDRESS at it; the daemon's process id, -1 when
// it did not start. Call it from the main thread: the daemon ends when the thread that
// started it does, also when the benchmark aborts.
inline pid_t start_private_bus() {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const std::string address = read_line(fds[0]);
    close(fds[0]);
    if (address.empty()) return -1;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return pid;
}

// Ends a process that this program started (the bus, a bare server, a simulator) and waits for
// it; nothing for -1.
inline void stop_child(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

}  // namespace korvel::bench
