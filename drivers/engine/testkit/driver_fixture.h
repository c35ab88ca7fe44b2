#pragma once
// A model driver on COM 7, which a private registry maps to the printer simulator's
// pseudo-terminal; the driver's log lines go to a folder of the test. Every model's driver tests
// start from DriverTest<TheDriver>.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "drivers/engine/template_driver.h"
#include "testing/driver_kit.h"

namespace korvel::engine::testkit {

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/korvel_driver_test.XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        path_ = std::string(pattern) + "/";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

using korvel::testing::Reply;
using korvel::testing::Request;
using korvel::testing::Status;

using korvel::testing::kit::kComPort;
using korvel::testing::kit::kIdle;

// Idle status bytes with the given (byte, bit) pairs set.
inline Status with_bits(std::initializer_list<std::pair<int, int>> bits) {
    Status s = kIdle;
    for (auto [byte, bit] : bits) s[static_cast<size_t>(byte)] |= static_cast<uint8_t>(1u << bit);
    return s;
}

// The English texts of a failed exchange as the family composes them: the lead, then the heading
// of the status texts or the request to check the link.
inline const std::string kLead = "Unsuccessful command execution.\r\n";
inline const std::string kStatusHeading = "Some of the status bytes:\r\n";
inline const std::string kCheckLink = "Please check the link with this fiscal!";

// The byte a method's command code puts on the wire.
inline int wire_code(int code) { return code & 0xFF; }

template <class Driver>
class DriverTest : public korvel::testing::kit::DriverKit<Driver> {
protected:
    using typename korvel::testing::kit::DriverKit<Driver>::Maker;

    explicit DriverTest(Maker maker = nullptr) : korvel::testing::kit::DriverKit<Driver>("harvin", maker) {
        ::setenv("KORVEL_REGISTRY_DIR", registry_.path().c_str(), 1);
        this->make_driver();
        driver->LOG_FOLDER = logs.path();
        link().LOG_FOLDER = logs.path();
        this->open_link();
    }
    ~DriverTest() override {
        this->drop_driver();
        ::unsetenv("KORVEL_REGISTRY_DIR");
    }

    using korvel::testing::kit::DriverKit<Driver>::driver;
    using korvel::testing::kit::DriverKit<Driver>::sim;
    using korvel::testing::kit::DriverKit<Driver>::link;

    // Every command code of a method of the table answers with `answer`.
    void answer_every_method_with(const std::string& answer) {
        for (const auto& command : driver->command_table().commands()) {
            sim.on(static_cast<uint8_t>(wire_code(command.code)),
                   [answer](const Request&) { return Reply::answer(answer); });
        }
    }

    // The requests after the status command that precedes the first command.
    std::vector<Request> commands() {
        std::vector<Request> all = sim.requests();
        if (!all.empty() && all.front().cmd == 74) all.erase(all.begin());
        return all;
    }

    // The texts of the driver's log lines (LOG_FOLDER), without their date and time.
    std::vector<std::string> log_texts() const { return korvel::testing::kit::log_texts_in(logs.path()); }

    TempDir registry_;
    TempDir logs;
};

}  // namespace korvel::engine::testkit
