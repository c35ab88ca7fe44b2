#pragma once
// The world of the server tests: private registry, user folders and D-Bus service folders, the
// printer simulator on a pseudo-terminal mapped to COM1, and the sorvik program. The test
// program runs under a session bus of its own (dbus-run-session).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <systemd/sd-bus.h>

#include <filesystem>
#include <string>

#include "child_process.h"
#include "platform/com/activation.h"
#include "platform/com/dbus_client.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"

namespace korvel::automation::test {

namespace fs = std::filesystem;

inline constexpr char kSorvik[] = SORVIK_EXE;
inline constexpr char kComClient[] = COM_CLIENT_EXE;
inline constexpr char kProgId[] = "Sorvik.CS_BGR_Harvin_KL";
inline constexpr char kBusName[] = "com.korvel.Sorvik";

// The process that owns the server's bus name, 0 when none does.
inline pid_t bus_name_owner() {
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return 0;
    sd_bus_creds* creds = nullptr;
    pid_t pid = 0;
    if (sd_bus_get_name_creds(bus, kBusName, SD_BUS_CREDS_PID, &creds) >= 0) sd_bus_creds_get_pid(creds, &pid);
    sd_bus_creds_unref(creds);
    sd_bus_flush_close_unref(bus);
    return pid;
}

class SorvikWorld : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sorvik_world.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        for (const char* sub : {"registry", "data", "machine-data", "config", "state"}) fs::create_directories(dir / sub);
        ::setenv("KORVEL_REGISTRY_DIR", (dir / "registry").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (dir / "machine-data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        ::setenv("HOME", dir.c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    void TearDown() override {
        // No server of this test may serve the next one.
        EXPECT_TRUE(wait_until([] { return !com::bus_name_has_owner(kBusName); }));
        simulator.stop();
        fs::remove_all(dir);
    }
    int sorvik(const std::string& switch_text) { return run(kSorvik, {switch_text}, dir.string()); }
    // Registers the server for the user and maps COM1 to the simulator.
    void register_with_printer() {
        ASSERT_EQ(sorvik("-RegServerPerUser"), 0);
        reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", simulator.start_pty(), "COM1");
    }
    static com::ComPtr<com::IDispatch> create() {
        com::ComPtr<com::IDispatch> object;
        EXPECT_EQ(com::create_object(kProgId, object), com::S_OK);
        return object;
    }

    fs::path dir;
    testing::PrinterSimulator simulator;
};

}  // namespace korvel::automation::test
