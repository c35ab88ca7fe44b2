#include "platform/ui/shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace korvel::ui {

bool shell_open(const std::string& target) {
    if (target.empty()) return false;
    // A leading '-' would be read by xdg-open as an option; as a relative path it means the same file.
    const std::string argument = target.front() == '-' ? "./" + target : target;
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
    // The handler runs on its own; reap xdg-open without making the caller wait.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace korvel::ui
