// The demo: the printer simulator on a pseudo-terminal mapped to COM1 in a private registry,
// and a few framed commands sent through the driver base, with every frame shown in hex.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/u_FP_BASE.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"

namespace {

void print_frame(char direction, const std::vector<uint8_t>& bytes) {
    std::printf("  %s ", direction == '>' ? "host -> printer:" : "printer -> host:");
    for (uint8_t b : bytes) std::printf("%02X ", b);
    std::printf("\n");
}

std::string private_registry() {
    char pattern[] = "/tmp/korvel-demo-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    setenv("KORVEL_REGISTRY_DIR", dir, 1);
    return dir;
}

}  // namespace

int main() {
    using namespace korvel;
    const std::string registry_dir = private_registry();

    testing::PrinterSimulator printer;
    const std::string device = printer.start_pty();
    printer.set_trace(print_frame);
    reg::write_string(reg::Root::LocalMachine, "HARDWARE\\DEVICEMAP\\SERIALCOMM", device, "COM1");
    std::printf("Printer simulator on %s, mapped to COM1 (registry in %s)\n\n", device.c_str(),
                registry_dir.c_str());

    link::TFP_BASE driver(1, 115200);
    if (int rc = driver.SERIAL_CONNECTION->Open(); rc != 0) {
        std::printf("Open COM1 failed: %d\n", rc);
        return 1;
    }
    struct Step {
        const char* what;
        int cmd;
        std::string data;
    };
    const std::vector<Step> steps = {
        {"date and time (command 62, preceded once by the status command 74)", 62, ""},
        {"diagnostic information (command 90)", 90, "1"},
        {"open a non-fiscal receipt (command 38)", 38, ""},
        {"print a text line (command 42)", 42, "Korvel demo"},
        {"close the non-fiscal receipt (command 39)", 39, ""},
    };
    int failures = 0;
    for (const Step& step : steps) {
        std::printf("%s\n", step.what);
        std::string input = step.data, output;
        const bool ok = driver.CUSTOM_CMD_1(step.cmd, input, output);
        std::printf("  result: %s, answer: \"%s\"\n\n", ok ? "ok" : "FAILED", output.c_str());
        failures += ok ? 0 : 1;
    }
    driver.SERIAL_CONNECTION->Close();
    return failures == 0 ? 0 : 1;
}
