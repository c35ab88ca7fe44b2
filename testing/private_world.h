#pragma once
// Private folders and environment for tests that run the programs of the suite: the registry,
// the user's folders and home in a fresh folder under /tmp, so that nothing a test or a program
// it starts writes reaches the real user, and nothing of the real user's reaches the test.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <systemd/sd-bus.h>

#include <filesystem>
#include <string>
#include <utility>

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

// The world of an end-to-end test: a fresh /tmp/<prefix>.XXXXXX with the registry and all of
// the user's folders made, the environment pointing at them, and no display, so that programs
// run headless. The folder goes at the end of each test.
class PrivateWorld : public ::testing::Test {
protected:
    explicit PrivateWorld(std::string folder_prefix, RuntimeFolder runtime = RuntimeFolder::Inherited)
        : folder_prefix_(std::move(folder_prefix)), runtime_(runtime) {}

    void SetUp() override {
        std::string pattern = "/tmp/" + folder_prefix_ + ".XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        for (const char* sub : {"registry", "data", "machine-data", "config", "state"})
            std::filesystem::create_directories(dir / sub);
        use_private_user_folders(dir);
        ::setenv("XDG_DATA_DIRS", (dir / "machine-data").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        if (runtime_ == RuntimeFolder::Private) {
            std::filesystem::create_directories(dir / "run");
            std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all);
            ::setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
        }
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;

private:
    std::string folder_prefix_;
    RuntimeFolder runtime_;
};

// The process that owns `name` on the session bus, 0 when none does.
inline pid_t bus_name_owner(const char* name) {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return 0;
    sd_bus_creds* creds = nullptr;
    pid_t pid = 0;
    if (sd_bus_get_name_creds(bus, name, SD_BUS_CREDS_PID, &creds) >= 0) sd_bus_creds_get_pid(creds, &pid);
    sd_bus_creds_unref(creds);
    sd_bus_flush_close_unref(bus);
    return pid;
}

}  // namespace korvel::testing
