/*
 * Finds the running executable and the user's folders, and offers a few file and folder checks.
 * Each user folder comes from an environment variable when that holds an absolute path, and
 * otherwise from a default below home_dir(); the documents folder also tries user-dirs.dirs in
 * between. The folder getters pass their result through with_slash, so callers can append a file
 * name directly.
 */
#include "platform/rtl/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace korvel::rtl {
namespace {

std::string with_slash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// An XDG variable counts only when it holds an absolute path; otherwise the default applies.
std::string xdg_dir(const char* variable, const std::string& fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return with_slash(value);
    return with_slash(home_dir() + fallback);
}

// The line XDG_DOCUMENTS_DIR="$HOME/Documents" of user-dirs.dirs, as xdg-user-dirs writes it.
std::string documents_from_user_dirs() {
    std::ifstream file(config_dir() + "user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(file, line);) {
        if (line.compare(0, key.size(), key) != 0) continue;
        const auto end = line.rfind('"');
        // The key ends in a quote itself: with no closing quote rfind stops on that one, and an
        // empty value puts `end` at key.size(). Both return here, so value[0] below exists.
        if (end <= key.size()) return {};
        std::string value = line.substr(key.size(), end - key.size());
        if (value.compare(0, 5, "$HOME") == 0) return home_dir() + value.substr(5);
        return value[0] == '/' ? value : std::string{};
    }
    return {};
}

}  // namespace

std::string program_path() {
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        // readlink cuts a long path silently and adds no terminator, so a completely filled buffer
        // may hold only part of it and is doubled for another try.
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), n);
        buf.resize(buf.size() * 2);
    }
}

std::string program_dir() {
    const std::string path = program_path();
    // Without a path, rfind gives npos and npos + 1 is 0, so the result is empty.
    return path.substr(0, path.rfind('/') + 1);
}

std::string program_file_name() {
    const std::string path = program_path();
    return path.substr(path.rfind('/') + 1);
}

std::string change_file_ext(const std::string& name, const std::string& new_ext) {
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "/etc/app.d/tool" has no extension and gets
    // new_ext appended.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + new_ext;
    return name.substr(0, dot) + new_ext;
}

std::string home_dir() {
    if (const char* home = std::getenv("HOME"); home && home[0]) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string config_dir() { return xdg_dir("XDG_CONFIG_HOME", "/.config"); }

std::string state_dir() { return xdg_dir("XDG_STATE_HOME", "/.local/state") + "korvel/"; }

std::string app_data_dir() { return xdg_dir("XDG_DATA_HOME", "/.local/share"); }

std::string documents_dir() {
    if (const char* value = std::getenv("XDG_DOCUMENTS_DIR"); value && value[0] == '/') return with_slash(value);
    if (std::string dir = documents_from_user_dirs(); !dir.empty()) return with_slash(dir);
    return with_slash(home_dir() + "/Documents");
}

bool force_directories(const std::string& path) {
    if (path.empty()) return false;
    // Each prefix in turn; a failure shows in the final check (an existing parent may refuse mkdir).
    for (size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
        // For "/a/b" this makes "/a" and then, with pos at npos, the whole path. The search starts
        // at 1 to skip the root slash.
        mkdir(path.substr(0, pos).c_str(), 0700);
        if (pos == std::string::npos) break;
    }
    return directory_exists(path);
}

bool file_exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directory_exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace korvel::rtl
