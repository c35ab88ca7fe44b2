// The demo, run on a session bus of its own: sorvik registered in a private registry, COM1
// mapped to the printer simulator's pseudo-terminal, and the example client driving
// "Sorvik.CS_BGR_Harvin_KL": a fiscal receipt, the diagnostic information, the date and time and
// the journal lines of the receipt just printed. Every frame on the printer line is shown in hex;
// sorvik ends by itself.
// The driver hands the journal lines over in the printer's own letters, as it must; the demo
// shifts them for display and says so.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "link/KStrParser.h"
#include "link/secret_commands.h"
#include "platform/com/dbus_client.h"
#include "platform/registry/registry.h"
#include "platform/rtl/codepage.h"
#include "testing/printer_simulator.h"
#include "testing/private_folders.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace korvel;

// Frame bytes in hex; the data of frames that carry an operator password are shown as "**".
// One write per frame, so that the line does not mix with the client's output.
void print_frame(char direction, const std::vector<uint8_t>& bytes) {
    const bool request = direction == '>';
    const size_t header = 4, trailer = request ? 6 : 13;   // 05 BCC 03, and 04 S0..S5 before it
    const bool secret = bytes.size() > header + trailer && bytes[0] == 0x01 &&
                        (request ? link::secret_request(bytes[3]) : link::secret_answer(bytes[3]));
    std::string line = request ? "    host -> printer:" : "    printer -> host:";
    char hex[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        const bool hidden = secret && i >= header && i < bytes.size() - trailer;
        if (hidden && i > header) continue;
        if (hidden) {
            line += " **";
        } else {
            std::snprintf(hex, sizeof hex, " %02X", bytes[i]);
            line += hex;
        }
    }
    line += '\n';
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

using LineSink = std::function<void(const std::string&)>;

// Gives the complete lines of `bytes` to `on_line` (without the line feed); keeps the rest.
void take_lines(std::string& bytes, const LineSink& on_line) {
    for (size_t end; (end = bytes.find('\n')) != std::string::npos; bytes.erase(0, end + 1))
        on_line(bytes.substr(0, end));
}

// Passes what the program writes on `fd` to `on_line`, line by line, until the program has
// ended. The end of the pipe cannot tell: a server the program started keeps its copy of it.
int relay_until_exit(pid_t pid, int fd, const LineSink& on_line) {
    std::string bytes;
    char buffer[4096];
    int status = 0;
    bool ended = false;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ended ? 0 : 100) > 0) {   // once ended: only what is still in the pipe
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, static_cast<size_t>(n));
                take_lines(bytes, on_line);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
        } else if (!ended) {
            ended = ::waitpid(pid, &status, WNOHANG) == pid;
            continue;
        }
        break;
    }
    if (!ended) ::waitpid(pid, &status, 0);
    if (!bytes.empty()) on_line(bytes);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program to its end; with `on_line`, its standard output goes there line by line. The
// exit status, -1 when it did not start or did not exit.
int run(const std::vector<std::string>& args, const LineSink& on_line = {}) {
    std::fflush(stdout);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2] = {-1, -1};
    if (on_line && ::pipe2(out, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (on_line) posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid;
    const bool started = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!on_line) {
        int status = 0;
        if (started) ::waitpid(pid, &status, 0);
        return started && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(out[1]);
    const int status = started ? relay_until_exit(pid, out[0], on_line) : -1;
    ::close(out[0]);
    return status;
}

// A journal line as the client shows it (the printer's Cyrillic letters 0x80..0xBF read as code
// page 1251) with the letters shifted to where code page 1251 has them.
std::string readable(const std::string& line) {
    namespace k = link::KStrParser;
    const std::string printer_bytes = k::WideStringToAnsiString(rtl::utf8_to_utf16(line), 1251);
    return rtl::utf16_to_utf8(k::AnsiStringToWideString(k::PrinterCharsToCP1251(printer_bytes), 1251));
}

// Passes the client's output on; the journal text, from its THE_TEXT line to the end of the
// output (the journal read is the last call), is shown readable and indented, blank lines left out.
class ClientOutput {
public:
    void line(const std::string& text) {
        static const std::string kJournalText = "  THE_TEXT = ";
        if (!in_journal_ && text.rfind(kJournalText, 0) == 0) {
            in_journal_ = true;
            std::printf("  THE_TEXT (the journal lines in the printer's own letters, shifted here for display):\n");
            journal_line(text.substr(kJournalText.size()));
        } else if (in_journal_) {
            journal_line(text);
        } else {
            std::printf("%s\n", text.c_str());
        }
        std::fflush(stdout);
    }

private:
    void journal_line(const std::string& text) {
        if (text.empty()) return;
        std::printf("    | %s\n", readable(text).c_str());
    }

    bool in_journal_ = false;
};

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
    std::printf("The client's first call starts sorvik on the bus\n\n");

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
        {"CMD_119_2_0", today, today},                   // today's journal lines, last
    };
    std::vector<std::string> client = {COM_CLIENT_EXE, "Sorvik.CS_BGR_Harvin_KL"};
    for (const auto& call : calls) {
        if (client.size() > 2) client.push_back("--");
        client.insert(client.end(), call.begin(), call.end());
    }
    ClientOutput output;
    const int status = run(client, [&](const std::string& line) { output.line(line); });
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
