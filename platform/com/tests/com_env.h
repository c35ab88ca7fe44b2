#pragma once
// The tests' world: a private registry folder and data folders, the test server registered
// for the user and the test library for the machine (both in that folder). The program runs
// under its own session bus (dbus-run-session).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "fixture/test_class.h"
#include "platform/com/activation.h"

namespace korvel::testing {

std::string test_root();  // the private folder
int run_program(const std::string& path, const std::string& argument);  // exit status
std::string run_output(const std::string& command);                      // stdout of a fixed command
// Polls until pred holds or the time is up; the result of the last check.
bool wait_until(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(5));

com::ComPtr<com::IDispatch> create(const char* prog_id);

}  // namespace korvel::testing
