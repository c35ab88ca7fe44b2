#pragma once
// Private folders and environment for programs of the suite run by tests and the demo: the
// registry, the user's folders and home in a fresh folder under /tmp, so that nothing written
// reaches the real user, and nothing of the real user's reaches the run.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace korvel::testing {

// Points the registry and the user's data, configuration and home folders into `dir`.
inline void use_private_user_folders(const std::filesystem::path& dir) {
    ::setenv("KORVEL_REGISTRY_DIR", (dir / "registry").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("HOME", dir.c_str(), 1);
}

// Whether the world also has a runtime folder of its own (XDG_RUNTIME_DIR).
enum class RuntimeFolder { Inherited, Private };

// A fresh /tmp/<prefix>.XXXXXX with the registry and all of the user's folders made, the
// environment pointing at them, and no display, so that programs run headless. Throws
// std::runtime_error when the folder cannot be made.
inline std::filesystem::path make_private_world(const std::string& prefix,
                                                RuntimeFolder runtime = RuntimeFolder::Inherited) {
    std::string pattern = "/tmp/" + prefix + ".XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    const std::filesystem::path dir = pattern;
    for (const char* sub : {"registry", "data", "machine-data", "config", "state"})
        std::filesystem::create_directories(dir / sub);
    use_private_user_folders(dir);
    ::setenv("XDG_DATA_DIRS", (dir / "machine-data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    if (runtime == RuntimeFolder::Private) {
        std::filesystem::create_directories(dir / "run");
        std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    }
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    return dir;
}

}  // namespace korvel::testing
