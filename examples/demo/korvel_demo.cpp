// The demo, run on a session bus of its own: sorvik registered in a private registry, COM1
// mapped to the printer simulator's pseudo-terminal, and the example client driving
// "Sorvik.CS_BGR_Harvin_KL": a fiscal receipt, the diagnostic information, the date and time and
// the journal lines. Every frame on the printer line is shown in hex; sorvik ends by itself.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "link/secret_commands.h"
#include "platform/com/dbus_client.h"
#include "platform/registry/registry.h"
#include "testing/printer_simulator.h"
#include "testing/private_folders.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace korvel;

// Frame bytes in hex; the data of frames that carry an operator password are shown as "**".
void print_frame(char direction, const std::vector<uint8_t>& bytes) {
    const bool request = direction == '>';
    const size_t header = 4, trailer = request ? 6 : 13;   // 05 BCC 03, and 04 S0..S5 before it
    const bool secret = bytes.size() > header + trailer && bytes[0] == 0x01 &&
                        (request ? link::secret_request(bytes[3]) : link::secret_answer(bytes[3]));
    std::printf("    %s", request ? "host -> printer:" : "printer -> host:");
    for (size_t i = 0; i < bytes.size(); ++i) {
        const bool hidden = secret && i >= header && i < bytes.size() - trailer;
        if (hidden && i > header) continue;
        if (hidden) std::printf(" **");
        else std::printf(" %02X", bytes[i]);
    }
    std::printf("\n");
    std::fflush(stdout);
}

int run(const std::vector<std::string>& args) {
    std::fflush(stdout);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string today_ddmmyy() {
    const std::time_t now = std::time(nullptr);
    char text[8];
    std::strftime(text, sizeof text, "%d%m%y", std::localtime(&now));
    return text;
}

bool wait_for_server_end() {
    for (int i = 0; i < 100; ++i) {
        if (!com::bus_name_has_owner("com.korvel.Sorvik")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace

int main() {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "korvel-demo: run it on a session bus: dbus-run-session -- korvel-demo\n");
        return 1;
    }
    const fs::path world = testing::make_private_world("korvel-demo");

    testing::PrinterSimulator printer;
    const std::string device = printer.start_pty();
    printer.set_trace(print_frame);
    reg::write_string(reg::Root::LocalMachine, "\\HARDWARE\\DEVICEMAP\\SERIALCOMM", device, "COM1");
    std::printf("Printer simulator on %s, mapped to COM1; registry in %s\n", device.c_str(),
                (world / "registry").c_str());

    if (run({SORVIK_EXE, "-RegServerPerUser"}) != 0) {
        std::fprintf(stderr, "korvel-demo: sorvik -RegServerPerUser failed\n");
        return 1;
    }
    std::printf("sorvik registered for this user; the client's first call starts it on the bus\n\n");

    const std::string today = today_ddmmyy();
    const std::vector<std::vector<std::string>> calls = {
        {"INIT_Ex1", "1", "115200"},
        {"CMD_48_0_0", "1", "0000", "1"},                 // open a fiscal receipt: operator 1
        {"CMD_49_6_1", "Хляб", "Б", "1.20"},              // two sales
        {"CMD_49_6_1", "Мляко", "Б", "2.35"},
        {"CMD_51_0_0", "", ""},                          // subtotal
        {"CMD_53_0_1", "P", ""},                         // payment in cash, the rest
        {"CMD_56_0_0"},                                  // close the receipt
        {"CMD_90_0_0"},                                  // diagnostic information
        {"CMD_62_0_0"},                                  // date and time
        {"CMD_119_2_0", today, today},                   // today's journal lines
    };
    std::vector<std::string> client = {COM_CLIENT_EXE, "Sorvik.CS_BGR_Harvin_KL"};
    for (const auto& call : calls) {
        if (client.size() > 2) client.push_back("--");
        client.insert(client.end(), call.begin(), call.end());
    }
    const int status = run(client);
    printer.stop();
    if (status != 0) {
        std::fprintf(stderr, "korvel-demo: the client failed (%d)\n", status);
        return 1;
    }
    const bool ended = wait_for_server_end();
    std::printf("\nsorvik %s\n", ended ? "ended by itself after the last release" : "is still running");
    fs::remove_all(world);
    return ended ? 0 : 1;
}
