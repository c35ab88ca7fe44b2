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
    std::string address;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') address += c;
    close(fds[0]);
    if (address.empty()) return -1;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return pid;
}

// Ends a bus that start_private_bus started; nothing for -1.
inline void stop_private_bus(pid_t daemon) {
    if (daemon <= 0) return;
    kill(daemon, SIGTERM);
    waitpid(daemon, nullptr, 0);
}

}  // namespace korvel::bench
