#include "platform/ui/shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/rtl/codepage.h"
#include "platform/rtl/paths.h"
#include "platform/ui/message_box.h"

extern char** environ;

namespace korvel::ui {

namespace {

// "https:", "mailto:": a URL scheme (a letter, then letters, digits, '+', '-' or '.') before the
// first ':'. Anything else is a file or folder.
bool is_url(const std::string& target) {
    const auto colon = target.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(target[0])))
        return false;
    return std::all_of(target.begin(), target.begin() + static_cast<std::ptrdiff_t>(colon), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

void tell_not_opened(const std::string& target, const std::string& why) {
    const BoxRequest box{BoxKind::Warning, rtl::utf8_to_utf16("\"" + target + "\" could not be opened.\n" + why),
                         rtl::utf8_to_utf16(rtl::program_file_name()), {Button::Ok}, Button::Ok};
    message_boxes().show(box);
}

}  // namespace

bool shell_open(const std::string& target) {
    if (target.empty()) return false;
    if (!is_url(target) && !rtl::file_exists(target) && !rtl::directory_exists(target)) {
        tell_not_opened(target, "There is no such file or folder.");
        return false;
    }
    // A leading '-' would be read by xdg-open as an option; as a relative path it means the same file.
    const std::string argument = target.front() == '-' ? "./" + target : target;
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(argument.c_str()), nullptr};
    // A server takes its end signals from a descriptor with them blocked: the opener gets them back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        tell_not_opened(target, "The desktop's opener (xdg-open) could not be started.");
        return false;
    }
    // The handler runs on its own; reap xdg-open without making the caller wait.
    std::thread([pid, target] {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
        const std::string code = WIFEXITED(status) ? "code " + std::to_string(WEXITSTATUS(status))
                                                   : "signal " + std::to_string(WTERMSIG(status));
        tell_not_opened(target, "The desktop's opener (xdg-open) ended with " + code + ".");
    }).detach();
    return true;
}

}  // namespace korvel::ui
