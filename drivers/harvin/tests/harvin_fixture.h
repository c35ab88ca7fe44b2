#pragma once
// A Harvin driver on COM 7, which a private registry maps to the printer simulator's
// pseudo-terminal. The driver's log lines go to a folder of the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "drivers/harvin/u_Harvin_BGR_KL.h"
#include "link/uErrLog.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"

namespace korvel::harvin::test {

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/korvel_harvin_test.XXXXXX";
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

class HarvinTest : public ::testing::Test {
protected:
    HarvinTest() {
        ::setenv("KORVEL_REGISTRY_DIR", registry_.path().c_str(), 1);
        reg::write_string(reg::Root::LocalMachine, "HARDWARE\\DEVICEMAP\\SERIALCOMM", sim.start_pty(),
                          "COM" + std::to_string(kComPort));
        driver = std::make_unique<THarvin_BGR_KL>(kComPort, 115200);
        driver->LOG_FOLDER = logs.path();
        link().LOG_FOLDER = logs.path();
        if (link().Open() != 0) throw std::runtime_error("cannot open the simulator's pseudo-terminal");
    }
    ~HarvinTest() override {
        driver.reset();
        sim.stop();
        ::unsetenv("KORVEL_REGISTRY_DIR");
    }

    link::TConnector& link() { return *driver->SERIAL_CONNECTION; }

    void set_switches(bool input_checks, bool autocut) {
        link().WITH_INPCHECK = input_checks;
        link().AUTOCUT_ON = autocut;
    }

    // Every command code answers with an empty data field and idle status bytes.
    void answer_everything_empty() {
        for (int cmd = 33; cmd <= 124; ++cmd) {
            if (cmd != 74) sim.on(static_cast<uint8_t>(cmd), [](const Request&) { return Reply::answer(""); });
        }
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

    // The texts of the driver's log lines, without their date and time.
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
    std::unique_ptr<THarvin_BGR_KL> driver;
};

}  // namespace korvel::harvin::test
