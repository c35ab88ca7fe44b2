#pragma once
// The private world of the end-to-end tests (testing/private_folders.h) as a test fixture.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <systemd/sd-bus.h>

#include <filesystem>
#include <string>
#include <utility>

#include "testing/private_folders.h"

namespace korvel::testing {

// The world of an end-to-end test, made before and removed after each test.
class PrivateWorld : public ::testing::Test {
protected:
    explicit PrivateWorld(std::string folder_prefix, RuntimeFolder runtime = RuntimeFolder::Inherited)
        : folder_prefix_(std::move(folder_prefix)), runtime_(runtime) {}

    void SetUp() override {
        ASSERT_NO_THROW(dir = make_private_world(folder_prefix_, runtime_));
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
