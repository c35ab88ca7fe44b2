#pragma once
// An X server of the test's own (Xvfb) for a server's tray window, and the environment that
// shows a program started meanwhile that display.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

extern char** environ;

namespace korvel::automation::test {

class VirtualDisplay {
public:
    // Xvfb tells the display it took on a descriptor once it accepts clients: the display is
    // ready when the name is read, and empty when Xvfb could not start.
    VirtualDisplay() {
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) return;
        constexpr int kReportFd = 9;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, report[1], kReportFd);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string fd = std::to_string(kReportFd);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1024x768x24",
                              nullptr};
        const int r = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(report[1]);
        if (r != 0) pid_ = -1;
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(report[0], &c, 1) == 1 && c != '\n') number += c;
        close(report[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// For its lifetime, programs started see only this X display (not a Wayland one), and Qt picks
// the platform of the display.
class ShownOn {
public:
    explicit ShownOn(const VirtualDisplay& display) {
        for (auto& [name, value] : saved_) {
            if (const char* v = std::getenv(name)) value = v;
            unsetenv(name);
        }
        setenv("DISPLAY", display.name().c_str(), 1);
    }
    ~ShownOn() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    ShownOn(const ShownOn&) = delete;
    ShownOn& operator=(const ShownOn&) = delete;

private:
    std::pair<const char*, std::optional<std::string>> saved_[3] = {
        {"DISPLAY", {}}, {"WAYLAND_DISPLAY", {}}, {"QT_QPA_PLATFORM", {}}};
};

}  // namespace korvel::automation::test
