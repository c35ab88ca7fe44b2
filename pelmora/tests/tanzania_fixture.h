#pragma once
// The Tanzania driver on COM 7, which a private registry maps to the printer simulator's
// pseudo-terminal, in a private world of folders (registry, XDG folders) of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/uErrLog.h"
#include "pelmora/u_FP_TANSANIA.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"
#include "testing/private_folders.h"

namespace korvel::pelmora::tests {

using korvel::testing::Reply;
using korvel::testing::Request;
using korvel::testing::Status;

constexpr int kComPort = 7;
constexpr Status kIdle{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

class TanzaniaTest : public ::testing::Test {
protected:
    TanzaniaTest() : world_(korvel::testing::make_private_world("korvel_tanzania")) {
        reg::write_string(reg::Root::LocalMachine, "HARDWARE\\DEVICEMAP\\SERIALCOMM", sim.start_pty(),
                          "COM" + std::to_string(kComPort));
        driver = std::make_unique<THarvin_TAN_100>(kComPort, 115200);
        if (driver->SET_LOG_FOLDER(logs()) != 0) throw std::runtime_error("cannot set the log folder");
        if (link().Open() != 0) throw std::runtime_error("cannot open the simulator's pseudo-terminal");
    }
    ~TanzaniaTest() override {
        driver.reset();
        sim.stop();
        std::error_code ec;
        std::filesystem::remove_all(world_, ec);
    }

    TConnector& link() { return *driver->SERIAL_CONNECTION; }
    std::string logs() const { return (world_ / "logs/").string(); }
    const std::filesystem::path& world() const { return world_; }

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

    // The requests without the status command that goes before every command.
    std::vector<Request> commands() const {
        std::vector<Request> result;
        for (const Request& r : sim.requests()) {
            if (!(r.cmd == 74 && r.data.empty())) result.push_back(r);
        }
        return result;
    }

    uint8_t code_of(const std::string& method) const {
        const engine::Command* command = THarvin_TAN_100::command_table().find(method);
        if (!command) throw std::invalid_argument("no method " + method);
        return static_cast<uint8_t>(command->code & 0xFF);
    }

    int call(const std::string& method, const std::vector<std::string>& inputs, std::vector<std::string>& outputs) {
        return driver->call_method(method, inputs, outputs);
    }
    int call(const std::string& method, const std::vector<std::string>& inputs) {
        std::vector<std::string> outputs;
        return call(method, inputs, outputs);
    }

    // The texts of the driver's log lines, without their date and time.
    std::vector<std::string> log_texts() const {
        std::ifstream in(link::LogFileName(logs()), std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::vector<std::string> texts;
        const std::string s = all.str();
        for (size_t begin = 0, end; (end = s.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
            const std::string line = s.substr(begin, end - begin);
            texts.push_back(line.size() >= 20 ? line.substr(20) : line);  // "dd.mm.yyyy hh:mm:ss:"
        }
        return texts;
    }

private:
    std::filesystem::path world_;

protected:
    korvel::testing::PrinterSimulator sim{"tanzania"};
    std::unique_ptr<THarvin_TAN_100> driver;
};

}  // namespace korvel::pelmora::tests
