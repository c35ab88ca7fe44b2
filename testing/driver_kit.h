#pragma once
// What the tests of every model driver share: the driver on COM 7, which the registry in force
// maps to a pseudo-terminal of the printer simulator, called by method name, and its log lines.
// A driver's fixture derives from DriverKit and adds how its world is made.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "link/uErrLog.h"
#include "testing/com_port_map.h"
#include "testing/printer_simulator.h"

namespace korvel::testing::kit {

constexpr int kComPort = 7;
constexpr Status kIdle{0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// The texts of the log lines in a folder's log file, without their date and time.
inline std::vector<std::string> log_texts_in(const std::string& folder) {
    std::ifstream in(link::LogFileName(folder), std::ios::binary);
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

template <class Driver>
class DriverKit : public ::testing::Test {
protected:
    // What makes the driver on a port at a speed; none: Driver's own constructor.
    using Maker = std::unique_ptr<Driver> (*)(int port, int baudrate);

    explicit DriverKit(std::string_view model, Maker maker = nullptr) : sim(model), maker_(maker) {}
    ~DriverKit() override { drop_driver(); }

    // Maps COM kComPort to a new terminal of the simulator and makes the driver on it.
    void make_driver() {
        map_com_port(kComPort, sim.start_pty());
        if constexpr (std::is_constructible_v<Driver, int, int>) {
            if (!maker_) {
                driver = std::make_unique<Driver>(kComPort, 115200);
                return;
            }
        }
        driver = maker_(kComPort, 115200);
    }
    void open_link() {
        if (link().Open() != 0) throw std::runtime_error("cannot open the simulator's pseudo-terminal");
    }
    void drop_driver() {
        driver.reset();
        sim.stop();
    }

    auto& link() { return *driver->SERIAL_CONNECTION; }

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

    // The command code of a method of the table, as it goes on the wire.
    uint8_t code_of(const std::string& method) const {
        const auto* command = driver->command_table().find(method);
        if (!command) throw std::invalid_argument("no method " + method + " in the table");
        return static_cast<uint8_t>(command->code & 0xFF);
    }

    // Runs a method by name; the outputs are returned through `outputs`.
    int call(const std::string& method, const std::vector<std::string>& inputs, std::vector<std::string>& outputs) {
        return driver->call_method(method, inputs, outputs);
    }
    int call(const std::string& method, const std::vector<std::string>& inputs) {
        std::vector<std::string> outputs;
        return call(method, inputs, outputs);
    }

    PrinterSimulator sim;
    std::unique_ptr<Driver> driver;

private:
    Maker maker_;
};

}  // namespace korvel::testing::kit
