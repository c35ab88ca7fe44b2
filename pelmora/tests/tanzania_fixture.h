#pragma once
// The Tanzania driver on COM 7, which a private registry maps to the printer simulator's
// pseudo-terminal, in a private world of folders (registry, XDG folders) of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "pelmora/u_FP_TANSANIA.h"
#include "testing/driver_kit.h"
#include "testing/private_folders.h"

namespace korvel::pelmora::tests {

using korvel::testing::Reply;
using korvel::testing::Request;
using korvel::testing::Status;
using korvel::testing::kit::kComPort;
using korvel::testing::kit::kIdle;

class TanzaniaTest : public korvel::testing::kit::DriverKit<THarvin_TAN_100> {
protected:
    TanzaniaTest() : DriverKit("tanzania"), world_(korvel::testing::make_private_world("korvel_tanzania")) {
        make_driver();
        if (driver->SET_LOG_FOLDER(logs()) != 0) throw std::runtime_error("cannot set the log folder");
        open_link();
    }
    ~TanzaniaTest() override {
        drop_driver();
        std::error_code ec;
        std::filesystem::remove_all(world_, ec);
    }

    std::string logs() const { return (world_ / "logs/").string(); }
    const std::filesystem::path& world() const { return world_; }

    // The requests without the status command that goes before every command.
    std::vector<Request> commands() const {
        std::vector<Request> result;
        for (const Request& r : sim.requests()) {
            if (!(r.cmd == 74 && r.data.empty())) result.push_back(r);
        }
        return result;
    }

    // The texts of the driver's log lines, without their date and time.
    std::vector<std::string> log_texts() const { return korvel::testing::kit::log_texts_in(logs()); }

private:
    std::filesystem::path world_;
};

}  // namespace korvel::pelmora::tests
