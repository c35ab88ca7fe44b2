#pragma once
// A model driver on COM 7, which a private registry maps to the printer simulator's
// pseudo-terminal; the driver's log lines go to a folder of the test. Every model's driver tests
// start from DriverTest<TheDriver>.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "drivers/engine/template_driver.h"
#include "link/uErrLog.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"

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

constexpr int kComPort = 7;
constexpr Status kIdle{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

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
class DriverTest : public ::testing::Test {
protected:
    DriverTest() {
        ::setenv("KORVEL_REGISTRY_DIR", registry_.path().c_str(), 1);
        reg::write_string(reg::Root::LocalMachine, "HARDWARE\\DEVICEMAP\\SERIALCOMM", sim.start_pty(),
                          "COM" + std::to_string(kComPort));
        driver = std::make_unique<Driver>(kComPort, 115200);
        driver->LOG_FOLDER = logs.path();
        link().LOG_FOLDER = logs.path();
        if (link().Open() != 0) throw std::runtime_error("cannot open the simulator's pseudo-terminal");
    }
    ~DriverTest() override {
        driver.reset();
        sim.stop();
        ::unsetenv("KORVEL_REGISTRY_DIR");
    }

    link::TConnector& link() { return *driver->SERIAL_CONNECTION; }

    void set_switches(bool input_checks, bool autocut) {
        link().WITH_INPCHECK = input_checks;
        link().AUTOCUT_ON = autocut;
    }

    // Every command code but 74 answers with an empty data field and idle status bytes.
    void answer_everything_empty() {
        for (int cmd = 0; cmd <= 255; ++cmd) {
            if (cmd != 74) sim.on(static_cast<uint8_t>(cmd), [](const Request&) { return Reply::answer(""); });
        }
    }

    // Every command code of a method of the table answers with `answer`.
    void answer_every_method_with(const std::string& answer) {
        for (const auto& command : driver->command_table().commands()) {
            sim.on(static_cast<uint8_t>(wire_code(command.code)),
                   [answer](const Request&) { return Reply::answer(answer); });
        }
    }

    // The command code of a method of the table, as it goes on the wire.
    uint8_t code_of(const std::string& method) {
        const Command* command = driver->command_table().find(method);
        if (!command) throw std::invalid_argument("no method " + method + " in the table");
        return static_cast<uint8_t>(wire_code(command->code));
    }

    // The requests after the status command that precedes the first command.
    std::vector<Request> commands() {
        std::vector<Request> all = sim.requests();
        if (!all.empty() && all.front().cmd == 74) all.erase(all.begin());
        return all;
    }

    // Runs a method by name; the outputs are returned through `outputs`.
    int call(const std::string& method, const std::vector<std::string>& inputs, std::vector<std::string>& outputs) {
        return driver->call_method(method, inputs, outputs);
    }
    int call(const std::string& method, const std::vector<std::string>& inputs) {
        std::vector<std::string> outputs;
        return call(method, inputs, outputs);
    }

    // The texts of the driver's log lines (LOG_FOLDER), without their date and time.
    std::vector<std::string> log_texts() const {
        std::ifstream in(link::LogFileName(logs.path()), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::vector<std::string> texts;
        const std::string s = all.str();
        for (size_t begin = 0, end; (end = s.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
            const std::string line = s.substr(begin, end - begin);
            texts.push_back(line.size() >= 20 ? line.substr(20) : line);   // "dd.mm.yyyy hh:mm:ss:"
        }
        return texts;
    }

    TempDir registry_;
    TempDir logs;
    korvel::testing::PrinterSimulator sim;
    std::unique_ptr<Driver> driver;
};

}  // namespace korvel::engine::testkit
